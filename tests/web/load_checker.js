// Loads brimt-checker.js in Node as one of its two builds: "simd", the one this Node takes,
// or "plain", the one a browser without WebAssembly SIMD takes, by making this Node report
// that it has none. Fails unless the checker took the build asked for.
'use strict';
const path = require('path');

module.exports = async function loadChecker(file, build) {
  if (build !== 'simd' && build !== 'plain') throw new Error(`no build "${build}": simd or plain`);
  const validate = WebAssembly.validate;
  // Only the checker's probe asks, before it loads a module.
  if (build === 'plain') WebAssembly.validate = () => false;
  try {
    const checker = await require(path.resolve(file))();
    if (checker.simd !== (build === 'simd')) throw new Error(`the checker took the other build than ${build}`);
    return checker;
  } finally {
    WebAssembly.validate = validate;
  }
};
