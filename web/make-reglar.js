// Writes the rules page: the template with the checker's own rule book filled in, so the
// page needs no script to be read, printed or linked into.
//   node make-reglar.js CHECKER.js TEMPLATE.html OUT.html
'use strict';
const fs = require('fs');
const path = require('path');
const shared = require('./brimt-shared.js');

const [checkerFile, templateFile, outFile] = process.argv.slice(2);
if (!outFile) {
  console.error('usage: node make-reglar.js CHECKER.js TEMPLATE.html OUT.html');
  process.exit(2);
}

function escape(text) {
  return text.replace(/[&<>"]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]);
}

// A text for people: what stands between two backticks is a symbol or a formula, shown as
// code without the backticks. Every part escaped, so nothing in the text becomes markup.
function quoted(text) {
  return shared.quotedParts(text).map((part, i) => (i % 2 ? `<code>${escape(part)}</code>` : escape(part)))
    .join('');
}

// Each character a glossary word names, as its own symbol; none for a word that names none.
function symbols(text) {
  return Array.from(text, (c) => `<code>${escape(c)}</code>`).join(' ');
}

function glossaryRow(entry) {
  return `          <tr><td>${escape(entry.word)}</td><td>${symbols(entry.symbols)}</td>` +
    `<td>${quoted(entry.school)}</td><td>${quoted(entry.example)}</td></tr>`;
}

// An example as the field shows it: the place that breaks the rule in a <mark>.
function example(text, place) {
  const pieces = shared.markedPieces(text, place ? place.start : -1, place ? place.end : -1);
  if (pieces.marked === null) return escape(pieces.before);
  return `${escape(pieces.before)}<mark>${escape(pieces.marked)}</mark>${escape(pieces.after)}`;
}

// Each rule takes the focus from a link to it (tabindex -1), so that the keyboard goes on
// from there and a screen reader names it by its notice.
function ruleArticle(r) {
  const id = escape(r.anchor);
  const lines = [
    `      <article class="rule" id="${id}" tabindex="-1" aria-labelledby="${id}-tittel">`,
    `        <h3 class="notice" id="${id}-tittel">${quoted(r.notice)}</h3>`,
    `        <p>${quoted(r.explanation)}</p>`,
  ];
  if (r.wrong || r.right) {
    lines.push('        <dl class="examples">');
    if (r.wrong) {
      lines.push(`          <dt>Galt</dt><dd><code class="wrong">${example(r.wrong, r.place)}</code></dd>`);
    }
    if (r.right) lines.push(`          <dt>Rett</dt><dd><code class="right">${escape(r.right)}</code></dd>`);
    lines.push('        </dl>');
  }
  lines.push('      </article>');
  return lines.join('\n');
}

require(path.resolve(checkerFile))().then((checker) => {
  const stages = [];
  for (const r of checker.rules()) {
    if (!stages.length || stages[stages.length - 1].stage !== r.stage) {
      stages.push({ stage: r.stage, rule: r.rule, rules: [] });
    }
    stages[stages.length - 1].rules.push(r);
  }
  const contents = stages.map((s) =>
    `        <li><a href="#${escape(s.rules[0].anchor)}">Regel ${s.stage}: ${quoted(s.rule)}</a></li>`);
  const sections = stages.map((s) => [
    `    <section class="stage" aria-labelledby="steg-${s.stage}">`,
    `      <h2 id="steg-${s.stage}">Regel ${s.stage}: ${quoted(s.rule)}</h2>`,
    ...s.rules.map(ruleArticle),
    '    </section>',
  ].join('\n'));
  const parts = {
    introduction: quoted(checker.rulesIntroduction()),
    contents: contents.join('\n'),
    glossary: checker.glossary().map(glossaryRow).join('\n'),
    rules: sections.join('\n'),
  };
  let page = fs.readFileSync(templateFile, 'utf8');
  for (const [name, text] of Object.entries(parts)) {
    const slot = `<!-- ${name} -->`;
    // A template without the slot would leave its part out of the page without a word.
    if (!page.includes(slot)) throw new Error(`${templateFile} has no ${slot}`);
    page = page.replace(slot, () => text);
  }
  fs.writeFileSync(outFile, page);
}).catch((error) => {
  console.error('make-reglar: ' + error);
  process.exit(1);
});
