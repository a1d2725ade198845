  // The checker's WebAssembly in two builds, with SIMD and without it for the browsers that
  // lack it: each as raw DEFLATE in base64 with its size ({simd: {size, data}, plain: ...}),
  // written in by web/pack-checker.js, as is inflateRaw (web/inflate.js) below.
  var kModules = BRIMT_PACKED_MODULES;
  /* web/inflate.js */

  // The smallest module that uses SIMD: a function that returns i8x16.splat(0).
  var kSimdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1,
    0, 10, 8, 1, 6, 0, 65, 0, 253, 15, 11]);

  function unpack(packed) {
    var text = atob(packed.data);
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return inflateRaw(bytes, packed.size);
  }

  function load() {
    return new Promise(function (resolve, reject) {
      var simd = WebAssembly.validate(kSimdProbe);
      var bytes = unpack(simd ? kModules.simd : kModules.plain);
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
