#!/usr/bin/env bash
# Starts brimt on a private virtual X display, photographs its main window and writes
# docs/screenshot.png. Builds first when the program is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/xvfb.sh"
build=${BRIMT_BUILD_DIR:-$root/build}
out=${1:-$root/docs/screenshot.png}

# Xvfb, xwd and ImageMagick come with the test set.
bash "$root/scripts/setup.sh" --test
if [ ! -x "$build/app/brimt" ]; then
  BRIMT_BUILD_DIR=$build bash "$root/scripts/build.sh"
fi

work=$(mktemp -d)
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

xvfb_start 1024x200
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work

"$build/app/brimt" &
app_pid=$!

window=""
for _ in $(seq 100); do
  window=$(xwininfo -root -tree 2>/dev/null |
           awk '/"Brimt - tilsyn av skrivereglar"/ {print $1; exit}')
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "screenshot: the main window did not appear" >&2; exit 1; }
sleep 1  # let the first frame be painted

{
  xprop -id "$window" WM_NAME WM_CLASS
  # Not head: it would close the pipe early, and under pipefail xprop's SIGPIPE ends the
  # script without a word.
  xprop -id "$window" _NET_WM_ICON | sed -n 1,2p
} >"$work/props" 2>/dev/null
xwd -silent -id "$window" -out "$work/window.xwd"
mkdir -p "$(dirname "$out")"
convert "$work/window.xwd" -strip -define png:exclude-chunks=date,time "$out"
sed 's/^/screenshot: /' "$work/props"
# The application name must not find its way into the caption.
grep -qx 'WM_NAME(STRING) = "Brimt - tilsyn av skrivereglar"' "$work/props" ||
  { echo "screenshot: unexpected window title" >&2; exit 1; }
echo "screenshot: wrote $out"
