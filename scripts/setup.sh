#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that Brimt needs: by default what building and
# running both programs needs (the run command); with --web also what building the browser
# site needs; with --test also the tests, benchmarks, fuzzing, sanitizers, packaging checks
# and the browser tests (the test command). Debian 12 (bookworm) and 13 (trixie); where the
# two name a package differently, the release in /etc/os-release chooses. Installs only
# what is missing, so running it again is cheap and safe. Works as root and through sudo.
set -euo pipefail

codename=$( (. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}") || true)
case $codename in
  bookworm)
    # Qt's SVG image and icon plugins are still part of the library package.
    svg_plugins=libqt6svg6
    # The tree is formatted with clang-format 14, the release's own.
    clang_format=(clang-format clang-format-14)
    ;;
  *)
    # Debian 13 and later: the plugins have a package of their own, and there is no
    # clang-format 14 (scripts/test-format.sh then says the check is skipped).
    [ "$codename" = trixie ] ||
      echo "setup: Debian '${codename:-unknown}' is untried; choosing the package names of Debian 13"
    svg_plugins=qt6-svg-plugins
    clang_format=()
    ;;
esac

packages=(
  # build
  g++ cmake ninja-build pkg-config git
  # the window program: Qt, its SVG icon plugins, its Nynorsk texts, its Wayland platform
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-svg-dev libqt6svg6 "$svg_plugins"
  qt6-translations-l10n qt6-wayland
  # the fonts the windows ask for
  fonts-wine fonts-dejavu-core
)
case "${1:-}" in
  --test)
    packages+=(
      # tests and benchmarks, profiling them, and the stages' complexity (pmccabe)
      libgtest-dev libgmock-dev libbenchmark-dev time hyperfine linux-perf pmccabe
      # the window tests and screenshots: a headless X server, a window manager and a tool
      # that sees it take over, input and window tools, and a headless Wayland compositor
      xvfb xauth x11-utils x11-apps xdotool wmctrl openbox weston imagemagick
      # fuzzing and sanitizers: clang and the runtime libraries of the clang it brings
      clang libclang-rt-dev
      # the formatting check; the spelling of the Nynorsk texts
      "${clang_format[@]}" hunspell hunspell-no
      # packaging checks
      dpkg-dev file desktop-file-utils appstream man-db
      # the browser page: Emscripten (it brings node), terser and zopfli, and headless
      # Chromium driven by Selenium
      emscripten terser zopfli chromium chromium-driver python3-selenium
      # the rules page printed to PDF, its first page as a picture (scripts/rules-pdf.sh)
      poppler-utils
    )
    # npm, for the page tests' axe-core (scripts/test-web.sh runs npm ci); Debian packs it
    # apart from node, where a node from elsewhere may bring its own.
    command -v npm >/dev/null || packages+=(npm)
    ;;
  --web)
    # building the browser site: Emscripten, which brings node, terser and zopfli
    packages+=(emscripten terser zopfli)
    ;;
  "") ;;
  *)
    echo "usage: setup.sh [--test | --web]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: run as root or install sudo" >&2; exit 1; }
  sudo="sudo"
fi
echo "setup: installing ${#missing[@]} packages and what they need (Debian ${codename:-unknown}):"
echo "${missing[*]}" | fold -s -w 94 | sed 's/ *$//; s/^/  /'
echo "setup: on a new machine this downloads some hundred megabytes; apt-get reports as it goes"
# env, since sudo drops the caller's environment.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update </dev/null
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
  -o Dpkg::Progress-Fancy=0 "${missing[@]}" </dev/null
echo "setup: done"
