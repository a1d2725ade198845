#!/usr/bin/env bash
# Installs, with apt-get, every Debian package that building, running and testing Brimt
# needs. Installs only what is missing, so running it again is cheap and safe.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config git
  # the window program
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-svg-dev libqt6svg6
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev time hyperfine
  # the window tests and screenshots: a headless X server and the fonts the windows ask for
  xvfb xauth x11-utils imagemagick fonts-wine fonts-dejavu-core
  # fuzzing and sanitizers
  clang libclang-rt-14-dev
  # the formatting check
  clang-format
  # packaging checks
  dpkg-dev file desktop-file-utils appstream man-db
  # the browser page: Emscripten (it brings node), and headless Chromium driven by Selenium
  emscripten chromium chromium-driver python3-selenium
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
