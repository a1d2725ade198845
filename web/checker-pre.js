// Brimt's rule checker as WebAssembly, as a classic script: it defines BrimtChecker(),
// which resolves to {check(text)} returning {stage, notice} (stage 0: "Brimtet er rett.").
var BrimtChecker = (function () {
