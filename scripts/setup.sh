#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that Brimt needs: by default what building and
# running both programs needs (the run command); with --web also what building the browser
# site needs; with --test also the tests, benchmarks, fuzzing, sanitizers, packaging checks
# and the browser tests (the test command). Installs only what is
# missing, so running it again is cheap and safe. Works as root and through sudo.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config git
  # the window program: Qt, its SVG icon engine, its Nynorsk texts, its Wayland platform
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-svg-dev libqt6svg6 qt6-translations-l10n
  qt6-wayland
  # the fonts the windows ask for
  fonts-wine fonts-dejavu-core
)
case "${1:-}" in
  --test)
    packages+=(
      # tests and benchmarks
      libgtest-dev libgmock-dev libbenchmark-dev time hyperfine
      # the window tests and screenshots: a headless X server, a window manager, input and
      # window tools, and a headless Wayland compositor
      xvfb xauth x11-utils x11-apps xdotool openbox weston imagemagick
      # fuzzing and sanitizers
      clang libclang-rt-14-dev
      # the formatting check
      clang-format
      # packaging checks
      dpkg-dev file desktop-file-utils appstream man-db
      # the browser page: Emscripten (it brings node), and headless Chromium driven by Selenium
      emscripten chromium chromium-driver python3-selenium
    )
    ;;
  --web)
    # building the browser site: Emscripten, which brings node
    packages+=(emscripten)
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

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "setup: run as root or install sudo" >&2; exit 1; }
  sudo="sudo"
fi
# env, since sudo drops the caller's environment.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq </dev/null
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" </dev/null >/dev/null
