// The two ways a text goes into the module: a well-formed text as UTF-8 in one copy, a
// text with a lone surrogate unit by unit. Both must give the native verdict:
//   - every long shape at 1,000,000 characters, the native verdict from brimt-check;
//   - texts with lone surrogates and with pairs, short and a million units long, against
//     verdicts taken from the native checker.
//
//   node long_texts.js path/to/brimt-checker.js path/to/brimt_textgen path/to/brimt-check
'use strict';
const { execFileSync } = require('child_process');
const path = require('path');

const [checkerJs, textgen, brimtCheck] = process.argv.slice(2);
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

// What the native checker gives these texts (stage, then place; the notice is the one of
// the stage, taken from the module's own answer for stage 4 below).
const kMillion = 'x=1' + '1'.repeat(kLength - 4);
const kSurrogateCases = [
  { name: 'lone high surrogate', text: 'x=3\uD800+1', stage: 4, place: { start: 3, end: 4 } },
  { name: 'lone low surrogate first', text: '\uDC00x=1', stage: 4, place: { start: 0, end: 1 } },
  { name: 'low then high', text: 'x=1\uDC00\uD800', stage: 4, place: { start: 3, end: 4 } },
  { name: 'lone high before a pair', text: 'x=1\uD800\uD83D\uDE00', stage: 4,
    place: { start: 3, end: 4 } },
  { name: 'only a lone surrogate', text: '\uD800', stage: 1, place: null },
  { name: 'pair among spaces', text: 'x = 3\u{1F600}', stage: 4, place: { start: 5, end: 7 } },
  { name: 'last pair of the planes', text: 'x = 1\u{10FFFF}', stage: 4,
    place: { start: 5, end: 7 } },
  { name: 'a million units, a lone surrogate last', text: kMillion + '\uD800', stage: 4,
    place: { start: kLength - 1, end: kLength } },
  { name: 'a million units, a pair last', text: kMillion.slice(0, -1) + '\u{1F600}', stage: 4,
    place: { start: kLength - 2, end: kLength } },
];

async function main() {
  const checker = await require(path.resolve(checkerJs))();
  let failures = 0;
  const fail = (what, want, got) => {
    ++failures;
    console.error(`${what}\n  native: ${JSON.stringify(want)}\n  wasm:   ${JSON.stringify(got)}`);
  };

  const stage4Notice = checker.check('x=3a').notice;
  for (const c of kSurrogateCases) {
    const got = checker.check(c.text);
    const want = { stage: c.stage, notice: got.notice, place: c.place };
    if (got.stage !== c.stage || JSON.stringify(got.place) !== JSON.stringify(c.place) ||
        (c.stage === 4 && got.notice !== stage4Notice)) {
      fail(c.name, want, got);
    }
  }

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
    if (!same(want, checker.check(text))) fail(`${shape} checked again`, want, got);
  }
  console.log(`long texts: ${shapes.length} shapes at ${kLength} characters and ` +
    `${kSurrogateCases.length} texts with surrogates, ${failures} differ`);
  process.exit(failures > 0 ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
