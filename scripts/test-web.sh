#!/usr/bin/env bash
# The browser page and its checker: builds the site (scripts/build-web.sh), then
#   - the WebAssembly checker against the native one on 120,000 generated texts, on every
#     long shape at a million characters and on texts with lone surrogates (Node);
#   - the page in headless Chromium through Selenium: the checker against the native one on
#     generated texts, lone surrogates and million-unit texts among them; keypad, Enter,
#     check button, notice and what a screen reader hears of it, about box, touch and phone
#     width, a browser that cannot check, and loading from disk and from 127.0.0.1 with no
#     other host;
#   - reglar.html from disk: every rule notice, explanation and example against brimt-check,
#     the introduction and the glossary against the checker's own, symbols in backticks
#     shown as code, and each example for teachers against the stage it is given;
#   - klasse.html with 1,000 generated lines against brimt-check, files, and its worker;
#   - every page and state against WCAG 2.1 A and AA with axe-core (from npm, tests/web's
#     package-lock.json, installed here with npm ci), light and dark, laptop and phone width;
#     the edges of controls and the focus at 3:1; each page used with the keyboard alone.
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

echo "== WebAssembly against native"
"$build/tests/web/brimt_web_verdicts" 100000 20261215 |
  node "$root/tests/web/differential.js" "$site/brimt-checker.js"
node "$root/tests/web/long_texts.js" "$site/brimt-checker.js" "$build/bench/checker/brimt_textgen" \
  "$build/cli/brimt-check"

echo "== the page in headless Chromium"
# Debian's Selenium belongs to Debian's python3, which need not come first on the path.
BRIMT_SITE=$site BRIMT_CHECK=$build/cli/brimt-check BRIMT_VERDICTS=$build/tests/web/brimt_web_verdicts \
  /usr/bin/python3 "$root/tests/web/page_test.py"

echo "== klasse.html in headless Chromium"
BRIMT_SITE=$site BRIMT_CHECK=$build/cli/brimt-check BRIMT_VERDICTS=$build/tests/web/brimt_web_verdicts \
  /usr/bin/python3 "$root/tests/web/class_page_test.py"

echo "== accessibility of every page in headless Chromium"
BRIMT_SITE=$site BRIMT_CHECK=$build/cli/brimt-check BRIMT_VERDICTS=$build/tests/web/brimt_web_verdicts \
  /usr/bin/python3 "$root/tests/web/accessibility_test.py"
