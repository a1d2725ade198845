#!/usr/bin/env bash
# The browser page and its checker: builds the site (scripts/build-web.sh), then
#   - the inflater that unpacks the checker's WebAssembly against zlib (Node);
#   - both builds of the WebAssembly checker (with SIMD and without) against the native one
#     on 120,000 generated texts, on every long shape at a million characters and on texts
#     with lone surrogates (Node);
#   - the page in headless Chromium through Selenium: the checker against the native one on
#     generated texts, lone surrogates and million-unit texts among them; keypad, Enter,
#     check button, notice and what a screen reader hears of it, about box, touch and phone
#     width, a browser that cannot check, and loading from disk and from 127.0.0.1 with no
#     other host;
#   - reglar.html: every rule notice, explanation and example against brimt-check,
#     the introduction and the glossary against the checker's own, symbols in backticks
#     shown as code, and each example for teachers against the stage it is given;
#   - klasse.html with 1,000 generated lines against brimt-check, its export and copy, sorting,
#     search, the chart's toggles, blank answers, 100,000 lines, files, its worker, and its
#     privacy page;
#   - klasse.html with a teacher's files (quiz and form reports as CSV, .xlsx and .ods, made
#     by tests/web/make_class_files.py; with LibreOffice, where installed, its own too): the
#     cells, the columns proposed and kept, every answer against brimt-check, and the files
#     it must refuse;
#   - klasse.html with a quiz's report that names pupils and questions: both in the table, a
#     pupil's view, the chart by question, the summary by question, the export and copy, the
#     switch that leaves no name in the page, its export, copy or printed PDF (pdftotext),
#     the printed report (A4, every wrong line, a page per pupil), and no request but the
#     site's own files;
#   - the site from a server without a network: installable, every page opened and checking
#     from the service worker's cache after one visit, a new build at the next visit, and
#     from disk no worker;
#   - the checker in other pages: the link index.html?brimt=... with hostile texts, the
#     element <brimt-sjekk> (its check against brimt-check, two on a page, a hostile page's
#     CSS, colours in light and dark, loaded from another folder and another origin), and
#     the page in a frame posting to the origin it names only (local servers on three ports);
#   - every page and state against WCAG 2.1 A and AA with axe-core (from npm, tests/web's
#     package-lock.json, installed here with npm ci), light and dark, laptop and phone width;
#     the edges of controls and the focus at 3:1; each page used with the keyboard alone.
# The tests of the page, reglar.html, klasse.html (lines, files, pupils) and accessibility run
# twice: on the site opened from disk, and served from 127.0.0.1 (tests/web/serve_site.py).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMT_BUILD_DIR:-$root/build}
site=${BRIMT_WEB_BUILD_DIR:-$root/build-web}/site

bash "$root/scripts/setup.sh" --test
echo "== axe-core for the accessibility test"
(cd "$root/tests/web" && npm ci --no-audit --no-fund --ignore-scripts --prefer-offline)
echo "== building the site"
start=$SECONDS
bash "$root/scripts/build-web.sh" "$site"
echo "   ($((SECONDS - start)) s)"
[ -f "$build/CMakeCache.txt" ] || BRIMT_BUILD_DIR=$build bash "$root/scripts/build.sh"
cmake --build "$build" --parallel 2 --target brimt_web_verdicts brimt-check brimt_textgen >/dev/null

echo "== WebAssembly against native, both builds of the module"
node "$root/tests/web/inflate_test.js" "$root/web/inflate.js" "${BRIMT_WEB_BUILD_DIR:-$root/build-web}"
for module in simd plain; do
  "$build/tests/web/brimt_web_verdicts" 100000 20261215 |
    node "$root/tests/web/differential.js" "$site/brimt-checker.js" "$module"
  node "$root/tests/web/long_texts.js" "$site/brimt-checker.js" "$module" \
    "$build/bench/checker/brimt_textgen" "$build/cli/brimt-check"
done

# The page tests, the rules page's and the class page's, and the accessibility test: from
# disk, and then from a server on 127.0.0.1 without the service worker, whose cache would
# answer for the network that some tests take away (offline_test.py tests the worker).
page_tests() {  # how the site is opened, then BRIMT_SITE_URL's value ('' for disk)
  echo "== the page in headless Chromium, $1"
  # Debian's Selenium belongs to Debian's python3, which need not come first on the path.
  BRIMT_SITE=$site BRIMT_SITE_URL=$2 BRIMT_CHECK=$build/cli/brimt-check \
    BRIMT_VERDICTS=$build/tests/web/brimt_web_verdicts /usr/bin/python3 "$root/tests/web/page_test.py"
  echo "== klasse.html in headless Chromium, $1"
  BRIMT_SITE=$site BRIMT_SITE_URL=$2 BRIMT_CHECK=$build/cli/brimt-check \
    BRIMT_VERDICTS=$build/tests/web/brimt_web_verdicts /usr/bin/python3 "$root/tests/web/class_page_test.py"
  echo "== klasse.html with a teacher's files in headless Chromium, $1"
  BRIMT_SITE=$site BRIMT_SITE_URL=$2 BRIMT_CHECK=$build/cli/brimt-check \
    BRIMT_VERDICTS=$build/tests/web/brimt_web_verdicts /usr/bin/python3 "$root/tests/web/class_files_test.py"
  echo "== klasse.html with pupils and questions, and its print, in headless Chromium, $1"
  BRIMT_SITE=$site BRIMT_SITE_URL=$2 BRIMT_CHECK=$build/cli/brimt-check \
    BRIMT_VERDICTS=$build/tests/web/brimt_web_verdicts /usr/bin/python3 "$root/tests/web/class_pupils_test.py"
  echo "== accessibility of every page in headless Chromium, $1"
  BRIMT_SITE=$site BRIMT_SITE_URL=$2 BRIMT_CHECK=$build/cli/brimt-check \
    BRIMT_VERDICTS=$build/tests/web/brimt_web_verdicts /usr/bin/python3 "$root/tests/web/accessibility_test.py"
}
page_tests "from disk" ""
served=$(mktemp)
/usr/bin/python3 "$root/tests/web/serve_site.py" "$site" >"$served" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$served"' EXIT
for _ in $(seq 50); do [ -s "$served" ] && break; sleep 0.1; done
[ -s "$served" ] || { echo "test-web: the site's server did not start" >&2; exit 1; }
page_tests "from $(head -n 1 "$served")" "$(head -n 1 "$served")"

echo "== the site without a network in headless Chromium"
BRIMT_SITE=$site BRIMT_CHECK=$build/cli/brimt-check BRIMT_VERDICTS=$build/tests/web/brimt_web_verdicts \
  /usr/bin/python3 "$root/tests/web/offline_test.py"

echo "== the checker in other pages, in headless Chromium"
BRIMT_SITE=$site BRIMT_CHECK=$build/cli/brimt-check \
  /usr/bin/python3 "$root/tests/web/embed_test.py"

