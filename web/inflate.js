// Raw DEFLATE (RFC 1951) back into the `size` bytes it was made from: the checker's
// WebAssembly travels compressed inside brimt-checker.js, at a third of its size. A script of
// its own so that tests can reach it; web/pack-checker.js writes it into the checker's
// script, inside its closure, where no page sees it. klasse.html loads it as a file of the
// site too, for klasse-fil.js to unpack spreadsheets. Browsers have DecompressionStream, but
// not those old enough to lack WebAssembly SIMD, for whom the second module is there.
// Codes are read bit by bit (the slow canonical decode): the module is small, and this runs
// once per page.
function inflateRaw(input, size) {
  var out = new Uint8Array(size);
  var outAt = 0;
  var inAt = 0;
  var held = 0;   // bits read ahead, the next one lowest
  var heldCount = 0;

  function fail(why) {
    throw new Error('inflate: ' + why);
  }

  function bits(count) {
    while (heldCount < count) {
      if (inAt >= input.length) fail('the data ends too soon');
      held |= input[inAt++] << heldCount;
      heldCount += 8;
    }
    var value = held & ((1 << count) - 1);
    held >>>= count;
    heldCount -= count;
    return value;
  }

  // A canonical Huffman code from the code length of each symbol: how many codes each length
  // has, and the symbols in code order.
  function code(lengths) {
    var counts = new Uint16Array(16);
    var next = new Uint16Array(16);
    var symbols = new Uint16Array(lengths.length);
    for (var s = 0; s < lengths.length; ++s) ++counts[lengths[s]];
    for (var length = 1; length < 15; ++length) next[length + 1] = next[length] + counts[length];
    for (s = 0; s < lengths.length; ++s) {
      if (lengths[s]) symbols[next[lengths[s]]++] = s;
    }
    return { counts: counts, symbols: symbols };
  }

  function decode(huffman) {
    var value = 0;   // the bits read so far, as a code of `length` bits
    var first = 0;   // the first code of that length
    var index = 0;   // the index of that code's symbol
    for (var length = 1; length < 16; ++length) {
      value |= bits(1);
      var count = huffman.counts[length];
      if (value - first < count) return huffman.symbols[index + value - first];
      index += count;
      first = (first + count) << 1;
      value <<= 1;
    }
    return fail('a code that no table has');
  }

  // Lengths 3 to 258 and distances 1 to 32768: a base for each code and its extra bits.
  var lengthBase = [];
  var lengthExtra = [];
  var distanceBase = [];
  var distanceExtra = [];
  for (var i = 0, base = 3; i < 28; ++i) {
    lengthBase.push(base);
    lengthExtra.push(i < 8 ? 0 : (i >> 2) - 1);
    base += 1 << lengthExtra[i];
  }
  lengthBase.push(258);
  lengthExtra.push(0);
  for (i = 0, base = 1; i < 30; ++i) {
    distanceBase.push(base);
    distanceExtra.push(i < 4 ? 0 : (i >> 1) - 1);
    base += 1 << distanceExtra[i];
  }

  function copyStored() {
    held = 0;
    heldCount = 0;
    if (inAt + 4 > input.length) fail('the data ends too soon');
    var length = input[inAt] | (input[inAt + 1] << 8);
    if ((length ^ (input[inAt + 2] | (input[inAt + 3] << 8))) !== 0xffff) fail('a stored block with a bad length');
    inAt += 4;
    if (inAt + length > input.length) fail('the data ends too soon');
    if (outAt + length > size) fail('more data than its size');
    out.set(input.subarray(inAt, inAt + length), outAt);
    inAt += length;
    outAt += length;
  }

  function inflateBlock(literals, distances) {
    for (;;) {
      var symbol = decode(literals);
      if (symbol < 256) {
        if (outAt >= size) fail('more data than its size');
        out[outAt++] = symbol;
      } else if (symbol === 256) {
        return;
      } else {
        symbol -= 257;
        if (symbol >= 29) fail('a length code out of range');
        var length = lengthBase[symbol] + bits(lengthExtra[symbol]);
        var d = decode(distances);
        if (d >= 30) fail('a distance code out of range');
        var distance = distanceBase[d] + bits(distanceExtra[d]);
        if (distance > outAt) fail('a distance before the start');
        if (outAt + length > size) fail('more data than its size');
        // Byte by byte: a copy may overlap what it writes.
        for (var end = outAt + length; outAt < end; ++outAt) out[outAt] = out[outAt - distance];
      }
    }
  }

  var fixed = null;
  function fixedCodes() {
    if (!fixed) {
      var lengths = new Uint8Array(288);
      lengths.fill(8, 0, 144);
      lengths.fill(9, 144, 256);
      lengths.fill(7, 256, 280);
      lengths.fill(8, 280, 288);
      fixed = [code(lengths), code(new Uint8Array(30).fill(5))];
    }
    return fixed;
  }

  // The order in which a dynamic block gives the code lengths of its code-length code.
  var kLengthOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  function dynamicCodes() {
    var literalCount = bits(5) + 257;
    var distanceCount = bits(5) + 1;
    var lengthCount = bits(4) + 4;
    if (literalCount > 286 || distanceCount > 30) fail('too many codes');
    var lengthLengths = new Uint8Array(19);
    for (var i = 0; i < lengthCount; ++i) lengthLengths[kLengthOrder[i]] = bits(3);
    var lengthCode = code(lengthLengths);
    var lengths = new Uint8Array(literalCount + distanceCount);
    for (i = 0; i < lengths.length;) {
      var symbol = decode(lengthCode);
      if (symbol < 16) {
        lengths[i++] = symbol;
        continue;
      }
      var repeated = 0;
      var times;
      if (symbol === 16) {
        if (i === 0) fail('a repeat with nothing before it');
        repeated = lengths[i - 1];
        times = 3 + bits(2);
      } else {
        times = symbol === 17 ? 3 + bits(3) : 11 + bits(7);
      }
      if (i + times > lengths.length) fail('code lengths past the end');
      lengths.fill(repeated, i, i + times);
      i += times;
    }
    if (lengths[256] === 0) fail('no code for the end of a block');
    return [code(lengths.subarray(0, literalCount)), code(lengths.subarray(literalCount))];
  }

  for (var last = 0; !last;) {
    last = bits(1);
    var kind = bits(2);
    if (kind === 0) copyStored();
    else if (kind === 1) inflateBlock.apply(null, fixedCodes());
    else if (kind === 2) inflateBlock.apply(null, dynamicCodes());
    else fail('a block of an unknown kind');
  }
  if (outAt !== size) fail('less data than its size');
  return out;
}
