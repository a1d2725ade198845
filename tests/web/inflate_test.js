// web/inflate.js against Node's zlib and zopfli: every kind of block it meets (stored, fixed and
// dynamic codes, copies that overlap what they write, the largest distance), the checker's
// own two modules, and data that is cut short, of the wrong size or not DEFLATE at all,
// which must fail rather than give bytes.
//
//   node inflate_test.js path/to/web/inflate.js path/to/build-web
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const [inflateJs, webBuild] = process.argv.slice(2);
const inflateRaw = new Function(`${fs.readFileSync(inflateJs, 'utf8')}\nreturn inflateRaw;`)();

// A generator of its own, so that the cases are the same on every run.
function bytes(length, seed, alphabet = 256) {
  const out = Buffer.alloc(length);
  let state = seed;
  for (let i = 0; i < length; ++i) {
    state = (state * 1103515245 + 12345) >>> 0;
    out[i] = (state >>> 16) % alphabet;
  }
  return out;
}

const equation = Buffer.from('2\u00b7(x-3)+1=4; x=(3+2)\u00b7x:2/3\\4; '.repeat(400));
const cases = [
  ['nothing', Buffer.alloc(0), {}],
  ['one byte', Buffer.from('x'), {}],
  ['equations, dynamic codes', equation, {}],
  ['equations, fixed codes', equation, { strategy: zlib.constants.Z_FIXED }],
  ['stored blocks, over 64 KiB', bytes(200000, 7), { level: 0 }],
  ['random bytes', bytes(100000, 11), {}],
  ['few symbols, long codes', bytes(50000, 13, 3), { strategy: zlib.constants.Z_HUFFMAN_ONLY }],
  ['a run: copies that overlap', Buffer.alloc(100000, 0x2b), {}],
  ['repeats 32 KiB apart', Buffer.concat([bytes(32768, 17), bytes(32768, 17), bytes(1000, 17)]), {}],
];
for (const file of ['cmake-simd/web/brimt-checker.wasm', 'cmake-plain/web/brimt-checker.wasm']) {
  cases.push([file, fs.readFileSync(path.join(webBuild, file)), { level: 9 }]);
}

for (const [name, data, options] of cases) {
  const packed = zlib.deflateRawSync(data, options);
  assert.deepStrictEqual(Buffer.from(inflateRaw(packed, data.length)), data, name);
}
// zopfli, which packs the checker's modules, splits its blocks and chooses its codes
// otherwise than zlib.
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'inflate-test-'));
try {
  for (const [name, data] of cases.filter(([name]) => /wasm|equations, dynamic|random/.test(name))) {
    const file = path.join(work, 'data');
    fs.writeFileSync(file, data);
    const packed = execFileSync('zopfli', ['--deflate', '-c', file], { maxBuffer: 1 << 26 });
    assert.deepStrictEqual(Buffer.from(inflateRaw(packed, data.length)), data, `zopfli: ${name}`);
  }
} finally {
  fs.rmSync(work, { recursive: true, force: true });
}

// A fixed-code block written by hand: fields lowest bit first, codes highest bit first.
function fixedBlock(codes) {
  const out = [];
  let bit = 0;
  const put = (value, count, codeOrder) => {
    for (let i = 0; i < count; ++i) {
      const b = codeOrder ? (value >> (count - 1 - i)) & 1 : (value >> i) & 1;
      if (bit % 8 === 0) out.push(0);
      out[out.length - 1] |= b << (bit % 8);
      ++bit;
    }
  };
  put(1, 1);  // the last block
  put(1, 2);  // of fixed codes
  for (const [value, count] of codes) put(value, count, true);
  return Buffer.from(out);
}
// "a", then a copy of 3 from 2 back (length code 257, distance code 1), where only 1 byte is.
const tooFarBack = fixedBlock([[0x30 + 0x61, 8], [1, 7], [1, 5], [0, 7]]);

const packed = zlib.deflateRawSync(equation);
const failures = [
  ['cut short', packed.subarray(0, packed.length >> 1), equation.length],
  ['a size too small', packed, equation.length - 1],
  ['a size too large', packed, equation.length + 1],
  ['a block of the reserved kind', Buffer.from([0x07]), 1],
  ['a stored block with a bad length', Buffer.from([0x01, 0x05, 0x00, 0x00, 0x00]), 5],
  ['a distance before the start', tooFarBack, 4],
  ['not DEFLATE', Buffer.from(equation.subarray(0, 200)), 200],
];
for (const [name, data, size] of failures) {
  assert.throws(() => inflateRaw(data, size), /^Error: inflate: /, name);
}
assert.throws(() => inflateRaw(tooFarBack, 4), /before the start/);
// The same block with the distance of 1 is sound: "aaaa".
assert.deepStrictEqual(Buffer.from(inflateRaw(fixedBlock([[0x91, 8], [1, 7], [0, 5], [0, 7]]), 4)),
  Buffer.from('aaaa'));
console.log(`inflate: ${cases.length} kinds of data unpacked, ${failures.length} bad ones refused`);
