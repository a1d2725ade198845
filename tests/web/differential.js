// The browser checker against the native one: reads [text, stage, notice, place] lines
// written by brimt_web_verdicts from standard input, checks each text with brimt-checker.js
// and requires the same stage, notice and place. Every stage with a notice, and stage 0,
// must occur, and so must verdicts with and without a place. BUILD is the checker's build
// to test: simd or plain (load_checker.js).
//
//   brimt_web_verdicts COUNT SEED | node differential.js path/to/brimt-checker.js BUILD
'use strict';
const readline = require('readline');
const loadChecker = require('./load_checker.js');

const [checkerJs, build] = process.argv.slice(2);
const kStages = [0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 18];
const kMaxReported = 20;

async function main() {
  const checker = await loadChecker(checkerJs, build);
  const perStage = new Map();
  let count = 0;
  let mismatches = 0;
  let placed = 0;
  const lines = readline.createInterface({ input: process.stdin, crlfDelay: Infinity });
  for await (const line of lines) {
    if (line === '') continue;
    const [text, stage, notice, where] = JSON.parse(line);
    const place = where && { start: where[0], end: where[1] };
    const got = checker.check(text);
    ++count;
    perStage.set(stage, (perStage.get(stage) || 0) + 1);
    if (place) ++placed;
    if (got.stage !== stage || got.notice !== notice ||
        JSON.stringify(got.place) !== JSON.stringify(place)) {
      if (++mismatches <= kMaxReported) {
        const shown = text.length > 200 ? JSON.stringify(text.slice(0, 200)) + '...' : JSON.stringify(text);
        console.error(`text #${count} ${shown} (${text.length} characters)\n` +
          `  native: ${stage} ${JSON.stringify(notice)} ${JSON.stringify(place)}\n` +
          `  wasm:   ${got.stage} ${JSON.stringify(got.notice)} ${JSON.stringify(got.place)}`);
      }
    }
  }
  console.log(`differential (${build}): ${count} texts, ${placed} with a place; per stage: ` +
    [...perStage.entries()].sort((a, b) => a[0] - b[0]).map(([s, n]) => `${s}:${n}`).join(' '));
  const missing = kStages.filter((s) => !perStage.has(s));
  let failed = false;
  if (missing.length > 0) {
    console.error(`differential: no text ended at stage ${missing.join(', ')}`);
    failed = true;
  }
  if (placed === 0 || placed === count) {
    console.error('differential: the texts do not have both verdicts with and without a place');
    failed = true;
  }
  if (count < 100000) {
    console.error(`differential: only ${count} texts, fewer than 100000`);
    failed = true;
  }
  if (mismatches > 0) {
    console.error(`differential: ${mismatches} texts got another verdict in WebAssembly`);
    failed = true;
  }
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
