#!/usr/bin/env bash
# Builds the browser site: the checker as WebAssembly inside brimt-checker.js (Emscripten
# from Debian; web/pack-checker.js puts its two builds into the one script) and the page
# from web/, together in OUTDIR (build-web/site), and the rules page reglar.html written from
# the checker's rule book.
#   BRIMT_WEB_BUILD_DIR (build-web)  where CMake builds, and Emscripten's cache lives
# Emscripten's first run builds its C and C++ libraries into that cache, which takes some
# minutes; later builds reuse it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMT_WEB_BUILD_DIR:-$root/build-web}
mkdir -p "$build"
build=$(cd "$build" && pwd)
out=${1:-$build/site}

bash "$root/scripts/setup.sh" --web

# Debian's Emscripten runs its helpers with the machine's node, which finds Debian's node
# modules (acorn) only through NODE_PATH; its Python scripts want Debian's python3.
for dir in /usr/share/nodejs /usr/lib/nodejs; do
  [ -d "$dir/acorn" ] && export NODE_PATH=$dir${NODE_PATH:+:$NODE_PATH}
done
export EMSDK_PYTHON=/usr/bin/python3
# The package's own cache is read-only and frozen; ours is private to this build.
export EM_CACHE=$build/em-cache
export EM_FROZEN_CACHE=

# Two builds of the module, with WebAssembly SIMD and without, for the browsers that lack it.
for variant in simd plain; do
  simd=ON
  [ "$variant" = plain ] && simd=OFF
  emcmake cmake -S "$root" -B "$build/cmake-$variant" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DBRIMT_BUILD_GUI=OFF -DBRIMT_BUILD_TESTS=OFF -DBRIMT_BUILD_BENCH=OFF -DBRIMT_WEB_SIMD=$simd \
    >"$build/configure-$variant.log" 2>&1 || { cat "$build/configure-$variant.log"; exit 1; }
  cmake --build "$build/cmake-$variant" --parallel 2 --target brimt_checker_web
done

mkdir -p "$out"
node "$root/web/pack-checker.js" "$build/cmake-simd/web/brimt-checker.js" \
  "$build/cmake-simd/web/brimt-checker.wasm" "$build/cmake-plain/web/brimt-checker.js" \
  "$build/cmake-plain/web/brimt-checker.wasm" "$root/web/inflate.js" "$out/brimt-checker.js"
cp "$root/web/brimt-shared.css" "$root/web/brimt-shared.js" \
  "$root/web/index.html" "$root/web/brimt.css" "$root/web/brimt.js" "$root/web/brimt-sjekk.js" \
  "$root/web/dome-element.html" "$root/web/dome-iframe.html" \
  "$root/web/klasse.html" "$root/web/klasse.css" "$root/web/klasse.js" "$root/web/klasse-worker.js" \
  "$root/web/klasse-fil.js" "$root/web/inflate.js" \
  "$root/web/brimt.webmanifest" "$root/web/sw.js" "$out/"
cp "$root/packaging/no.brimt.Brimt.svg" "$out/brimt.svg"
# The rules page is static, filled from the checker's own rule book, so that it prints
# and deep-links without script; the accessibility statement and the class page's privacy
# page share its sheet.
cp "$root/web/reglar.css" "$root/web/tilgjengelegheit.html" "$root/web/personvern.html" "$out/"
node "$root/web/make-reglar.js" "$out/brimt-checker.js" "$root/web/reglar.in.html" "$out/reglar.html"
# The page's own files without their comments and indentation, which only the sources need.
(cd "$out" && node "$root/web/shrink.js" brimt-shared.css index.html brimt.css dome-element.html \
  dome-iframe.html klasse.html klasse.css reglar.css reglar.html tilgjengelegheit.html personvern.html \
  sw.js)
# The scripts minified by Debian's terser, as the site is held to a size; sw.js keeps its
# lines, which make-sw.js fills.
(cd "$out" && for script in brimt-checker.js brimt-shared.js brimt.js brimt-sjekk.js klasse.js \
    klasse-worker.js klasse-fil.js inflate.js; do
  terser "$script" --compress --mangle --output "$script"
done)
# Last: the service worker lists and hashes the site's files as they are served.
node "$root/web/make-sw.js" "$out"
echo "build-web: site in $out ($(du -cb "$out"/* | tail -n 1 | cut -f1) bytes)"
