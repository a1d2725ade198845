// Every long shape at 1,000,000 characters through brimt-checker.js, against the verdict of
// brimt-check, and each checked twice: the second check meets the blocks that the first
// one grew. (Texts with lone surrogates, which have no UTF-8 line for brimt-check, are in
// brimt_web_verdicts' part of differential.js.) BUILD is the checker's build to test: simd
// or plain (load_checker.js).
//
//   node long_texts.js path/to/brimt-checker.js BUILD path/to/brimt_textgen path/to/brimt-check
'use strict';
const { execFileSync } = require('child_process');
const loadChecker = require('./load_checker.js');

const [checkerJs, build, textgen, brimtCheck] = process.argv.slice(2);
const kLength = 1000000;

// brimt-check --tsv --where: stage, notice, then the place's first and last column from 1
// (0 and 0 for none). The long shapes hold no pairs, so a column is a code unit.
function nativeVerdict(text) {
  let out;
  try {
    out = execFileSync(brimtCheck, ['--tsv', '--where'], { input: text + '\n', maxBuffer: 1 << 26 });
  } catch (error) {
    if (error.status !== 1) throw error;  // 1: the text breaks a rule
    out = error.stdout;
  }
  const [stage, notice, first, last] = out.toString('utf8').replace(/\n$/, '').split('\t');
  return {
    stage: Number(stage), notice,
    place: Number(first) === 0 ? null : { start: Number(first) - 1, end: Number(last) },
  };
}

function same(a, b) {
  return a.stage === b.stage && a.notice === b.notice &&
    JSON.stringify(a.place) === JSON.stringify(b.place);
}

async function main() {
  const checker = await loadChecker(checkerJs, build);
  let failures = 0;
  const fail = (what, want, got) => {
    ++failures;
    console.error(`${what}\n  native: ${JSON.stringify(want)}\n  wasm:   ${JSON.stringify(got)}`);
  };

  const shapes = execFileSync(textgen, ['shapes']).toString().trim().split('\n')
    .map((line) => line.split(' ')[0]);
  for (const shape of shapes) {
    const text = execFileSync(textgen, ['shape', shape, String(kLength)], { maxBuffer: 1 << 26 })
      .toString('utf8').replace(/\n$/, '');
    if (text.length !== kLength) throw new Error(`${shape}: ${text.length} characters`);
    const want = nativeVerdict(text);
    const got = checker.check(text);
    if (!same(want, got)) fail(`${shape} at ${kLength} characters`, want, got);
    // The same text once more, after the blocks have grown: nothing of the last check stays.
    const again = checker.check(text);
    if (!same(want, again)) fail(`${shape} checked again`, want, again);
  }
  console.log(`long texts (${build}): ${shapes.length} shapes at ${kLength} characters, ${failures} differ`);
  process.exit(failures > 0 ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
