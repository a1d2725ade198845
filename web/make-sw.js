// Fills the service worker of a built site with what it caches: every file of the site's
// folder as it stands (so that a file added to the site is cached without a list to edit),
// and a hash of them all, which names its cache. Run on the finished site, after shrinking:
// a build whose bytes differ gets a worker of its own. Running it again changes nothing.
//   node make-sw.js SITE_DIR   fills SITE_DIR/sw.js in place
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const site = process.argv[2];
if (!site) {
  console.error('usage: node make-sw.js SITE_DIR');
  process.exit(2);
}
const workerFile = path.join(site, 'sw.js');

// Relative to the site, '/' between folders, as a page asks for them.
function filesUnder(folder, prefix) {
  return fs.readdirSync(folder, { withFileTypes: true })
    .filter((entry) => !entry.name.startsWith('.'))
    .flatMap((entry) => {
      const name = prefix + entry.name;
      return entry.isDirectory() ? filesUnder(path.join(folder, entry.name), name + '/') : [name];
    });
}

// The worker is no file of the cache: the browser fetches it itself to look for a new build.
const files = filesUnder(site, '').filter((name) => name !== 'sw.js').sort();
const hash = crypto.createHash('sha256');
for (const name of files) {
  hash.update(name + '\0');
  hash.update(fs.readFileSync(path.join(site, name)));
  hash.update('\0');
}
const urls = files.map((name) => name.split('/').map(encodeURIComponent).join('/'));

let worker = fs.readFileSync(workerFile, 'utf8');
const slots = {
  kBuild: [/^var kBuild = '[0-9a-f]*';$/m, `var kBuild = '${hash.digest('hex').slice(0, 16)}';`],
  kFiles: [/^var kFiles = \[.*\];$/m, `var kFiles = ${JSON.stringify(urls)};`],
};
for (const [name, [slot, text]] of Object.entries(slots)) {
  // A worker without the slot would cache nothing, or never change, without a word.
  if (!slot.test(worker)) throw new Error(`${workerFile} has no line for ${name}`);
  worker = worker.replace(slot, () => text);
}
fs.writeFileSync(workerFile, worker);
