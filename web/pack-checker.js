// Writes brimt-checker.js: the module's JavaScript with both builds of its WebAssembly inside,
// compressed together, and the inflater that unpacks them. One file, so that the pages also
// work opened from disk, where a second file could not be fetched; compressed, because the
// site is held to a size.
//   node pack-checker.js SIMD.js SIMD.wasm PLAIN.js PLAIN.wasm INFLATE.js OUT.js
// SIMD.js and PLAIN.js are the two builds' JavaScript, which must be the same: the modules
// share one set of imports and exports.
//
// The builds go into one DEFLATE stream (made by zopfli), their sections grouped by kind
// (the small ones, then the data, then the code), so that the second of each kind finds
// what it shares with the first within DEFLATE's reach of 32 KiB: their data is nearly the
// same. Each build is a list of pieces of the unpacked stream. The stream is written 13 bits to two characters of 91
// (base64 takes 12 bits to two of 64): every printable ASCII character from "#" on but "\",
// so that none needs escaping in a string.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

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

// A module's bytes by kind: the header and every section but the code (10) and the data
// (11) in `small`, in their order, which the format fixes.
function parts(file) {
  const bytes = fs.readFileSync(file);
  const kinds = { small: [], code: [], data: [] };
  kinds.small.push(bytes.subarray(0, 8));
  for (let at = 8; at < bytes.length;) {
    const id = bytes[at];
    let size = 0;
    let shift = 0;
    let i = at + 1;
    for (;;) {
      const b = bytes[i++];
      size += (b & 0x7f) * 2 ** shift;
      shift += 7;
      if (b < 0x80) break;
    }
    const kind = id === 10 ? 'code' : id === 11 ? 'data' : 'small';
    if (kind === 'small' && (kinds.code.length || kinds.data.length)) {
      fail(`${file}: a section (${id}) after the code or the data, which the pieces do not keep`);
    }
    kinds[kind].push(bytes.subarray(at, i + size));
    at = i + size;
  }
  return kinds;
}

const builds = { simd: parts(simdWasm), plain: parts(plainWasm) };
const chunks = [];
const pieces = { simd: [], plain: [] };
let size = 0;
for (const kind of ['small', 'data', 'code']) {
  for (const build of ['simd', 'plain']) {
    const bytes = Buffer.concat(builds[build][kind]);
    chunks.push(bytes);
    pieces[build].push({ kind, from: size, to: size + bytes.length });
    size += bytes.length;
  }
}
// In each build's own order: small, code, data.
const order = { small: 0, code: 1, data: 2 };
for (const build of ['simd', 'plain']) {
  pieces[build] = pieces[build].sort((a, b) => order[a.kind] - order[b.kind]).map((p) => [p.from, p.to]);
}
// zopfli (Debian's package) finds a smaller DEFLATE than zlib's best: 45.4 against 48.6 KB.
// It reads a file, not a pipe.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pack-checker-'));
let packed;
try {
  const stream = path.join(work, 'modules');
  fs.writeFileSync(stream, Buffer.concat(chunks));
  packed = execFileSync('zopfli', ['--deflate', '-c', stream], { maxBuffer: 1 << 26 });
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}
if (packed.length === 0 || packed.length > size) fail(`zopfli gave ${packed.length} bytes for ${size}`);

let text = '';
let held = 0;
let heldBits = 0;
const digit = (d) => String.fromCharCode(d < 57 ? 0x23 + d : 0x24 + d);
for (let i = 0; i <= packed.length; ++i) {
  if (i < packed.length) {
    held |= packed[i] << heldBits;
    heldBits += 8;
  }
  while (heldBits >= 13 || (i === packed.length && heldBits > 0)) {
    const value = held & 0x1fff;
    text += digit(value % 91) + digit(Math.floor(value / 91));
    held >>>= 13;
    heldBits = Math.max(0, heldBits - 13);
  }
}

function replaceOnce(within, marker, by) {
  const split = within.split(marker);
  if (split.length !== 2) fail(`"${marker}" stands ${split.length - 1} times in ${simdJs}, not once`);
  return split[0] + by + split[1];
}

const modules = JSON.stringify({
  size, packedSize: packed.length, data: text, simd: pieces.simd, plain: pieces.plain,
});
let out = replaceOnce(script, 'BRIMT_PACKED_MODULES', modules);
out = replaceOnce(out, '/* web/inflate.js */', fs.readFileSync(inflateJs, 'utf8'));
fs.writeFileSync(outFile, out);
