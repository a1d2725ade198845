  // The checker's WebAssembly in two builds, with SIMD and without it for the browsers that
  // lack it, in one DEFLATE stream of `size` bytes: {size, packedSize, data, simd, plain},
  // data being the stream's `packedSize` bytes, 13 bits to each two characters, and simd and
  // plain the pieces [from, to) of the unpacked stream that make up each build, in order.
  // Written in by web/pack-checker.js, as is inflateRaw (web/inflate.js) below.
  var kModules = BRIMT_PACKED_MODULES;
  /* web/inflate.js */

  // The smallest module that uses SIMD: a function that returns i8x16.splat(0).
  var kSimdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1,
    0, 10, 8, 1, 6, 0, 65, 0, 253, 15, 11]);

  // One build's bytes: each two characters of 91 (from "#" on, "\" left out) give 13 bits.
  function unpack(build) {
    var data = kModules.data;
    var packed = new Uint8Array(kModules.packedSize);
    var digit = function (at) {
      var c = data.charCodeAt(at);
      return c - (c > 0x5c ? 0x24 : 0x23);
    };
    var held = 0;
    var heldBits = 0;
    var out = 0;
    for (var i = 0; i < data.length && out < packed.length; i += 2) {
      held |= (digit(i) + 91 * digit(i + 1)) << heldBits;
      heldBits += 13;
      while (heldBits >= 8 && out < packed.length) {
        packed[out++] = held & 0xff;
        held >>>= 8;
        heldBits -= 8;
      }
    }
    var stream = inflateRaw(packed, kModules.size);
    var pieces = kModules[build];
    var length = 0;
    pieces.forEach(function (piece) { length += piece[1] - piece[0]; });
    var bytes = new Uint8Array(length);
    var at = 0;
    pieces.forEach(function (piece) {
      bytes.set(stream.subarray(piece[0], piece[1]), at);
      at += piece[1] - piece[0];
    });
    return bytes;
  }

  function load() {
    return new Promise(function (resolve, reject) {
      var simd = WebAssembly.validate(kSimdProbe);
      var bytes = unpack(simd ? 'simd' : 'plain');
      createBrimtModule({
        // A failed instantiation would leave the module's own promise waiting for ever.
        instantiateWasm: function (imports, receive) {
          WebAssembly.instantiate(bytes, imports).then(function (result) {
            receive(result.instance, result.module);
          }, reject);
          return {};
        }
      }).then(function (module) {
        resolve({
          check: module['check'],
          rules: module['rules'],
          glossary: module['glossary'],
          rulesIntroduction: module['rulesIntroduction'],
          simd: simd
        });
      }, reject);
    });
  }

  var ready = null;
  // One compiled checker per page, however many callers ask for it.
  return function BrimtChecker() {
    if (!ready) {
      ready = load();
      ready.catch(function () { ready = null; });
    }
    return ready;
  };
})();
if (typeof module === 'object' && module.exports) module.exports = BrimtChecker;
