// Brimt's rule checker as WebAssembly, as a classic script: it defines BrimtChecker(),
// which resolves to {check(text)} returning {stage, notice, place} (stage 0: "Brimtet er
// rett."); place is {start, end} in the text's UTF-16 code units (string indices, end
// exclusive), or null for success and for rules without a place; and rules(), glossary()
// and rulesIntroduction(), the rule book and the words to read it (explain-api.js); simd
// tells which of its two builds the browser took (false where it lacks WebAssembly SIMD).
var BrimtChecker = (function () {
