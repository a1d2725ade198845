  var ready = null;
  // One compiled checker per page, however many callers ask for it.
  return function BrimtChecker() {
    if (!ready) {
      ready = createBrimtModule().then(function (module) {
        return {
          check: module['check'],
          rules: module['rules'],
          glossary: module['glossary'],
          rulesIntroduction: module['rulesIntroduction']
        };
      });
      ready.catch(function () { ready = null; });
    }
    return ready;
  };
})();
if (typeof module === 'object' && module.exports) module.exports = BrimtChecker;
