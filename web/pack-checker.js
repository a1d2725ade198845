// Writes brimt-checker.js: the module's JavaScript with both builds of its WebAssembly inside,
// each compressed, and the inflater that unpacks them. One file, so that the pages also work
// opened from disk, where a second file could not be fetched; compressed, because the site is
// held to a size and base64 of the bare WebAssembly is a third larger than the WebAssembly.
//   node pack-checker.js SIMD.js SIMD.wasm PLAIN.js PLAIN.wasm INFLATE.js OUT.js
// SIMD.js and PLAIN.js are the two builds' JavaScript, which must be the same: the modules
// share one set of imports and exports.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

const [simdJs, simdWasm, plainJs, plainWasm, inflateJs, outFile] = process.argv.slice(2);
if (!outFile) {
  console.error('usage: node pack-checker.js SIMD.js SIMD.wasm PLAIN.js PLAIN.wasm INFLATE.js OUT.js');
  process.exit(2);
}

function fail(why) {
  console.error(`pack-checker: ${why}`);
  process.exit(1);
}

const script = fs.readFileSync(simdJs, 'utf8');
if (fs.readFileSync(plainJs, 'utf8') !== script) {
  fail(`${simdJs} and ${plainJs} differ: the two modules do not share their JavaScript`);
}

function packed(file) {
  const bytes = fs.readFileSync(file);
  return { size: bytes.length, data: zlib.deflateRawSync(bytes, { level: 9 }).toString('base64') };
}

function replaceOnce(text, marker, by) {
  const parts = text.split(marker);
  if (parts.length !== 2) fail(`"${marker}" stands ${parts.length - 1} times in ${simdJs}, not once`);
  return parts[0] + by + parts[1];
}

const modules = JSON.stringify({ simd: packed(simdWasm), plain: packed(plainWasm) });
let out = replaceOnce(script, 'BRIMT_PACKED_MODULES', modules);
out = replaceOnce(out, '/* web/inflate.js */', fs.readFileSync(inflateJs, 'utf8'));
fs.writeFileSync(outFile, out);
