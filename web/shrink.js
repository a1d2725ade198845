// Writes the pages and style sheets into the site without what only their sources need:
// comments that stand on lines of their own, indentation, and in a sheet its spaces. The site is held to a size,
// and a browser needs neither. No page here holds text whose lines keep their leading spaces
// (no <pre>), which the tests of the built site would show. The scripts go through terser
// instead, all but the service worker, whose lines make-sw.js fills in.
//   node shrink.js FILE...   each file in place, by its extension: .js, .css or .html
'use strict';
const fs = require('fs');
const path = require('path');

const shrinkers = {
  '.js': (text) => text.replace(/^[ \t]*\/\/.*\n/gm, ''),
  // And the white space between a sheet's tokens and a block's last ";"; quoted strings
  // (a font's name) are kept as they stand.
  '.css': (text) => text.replace(/\/\*[\s\S]*?\*\//g, '').split(/("[^"]*"|'[^']*')/)
    .map((part, i) => (i % 2 ? part : part.replace(/\s+/g, ' ').replace(/ ?([{};,]) ?/g, '$1')
      .replace(/;}/g, '}')))
    .join('').trim() + '\n',
  '.html': (text) => {
    if (/<pre[\s>]/.test(text)) throw new Error('a page with <pre> keeps its indentation');
    return text.replace(/^[ \t]*<!--[\s\S]*?-->[ \t]*\n/gm, '');
  },
};

for (const file of process.argv.slice(2)) {
  const shrink = shrinkers[path.extname(file)];
  if (!shrink) {
    console.error(`shrink: no rule for ${file}`);
    process.exit(2);
  }
  const text = shrink(fs.readFileSync(file, 'utf8'))
    .replace(/^[ \t]+/gm, '')
    .replace(/\n{2,}/g, '\n');
  fs.writeFileSync(file, text);
}
