#!/usr/bin/env bash
# The window program on real display servers, as a user meets it: under Xvfb with a window
# manager (openbox), and under a headless Wayland compositor (weston). Checks that the main
# window appears, that a check shows its notice beside the main window with the mark of a
# long text in view, and that an about window is a dialog transient for the main window,
# with no taskbar entry of its own; takes the screenshot.
# Needs no display of its own and no input; uses the build in build/ (or $BRIMT_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/xvfb.sh"
build=${BRIMT_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh" --test
if [ ! -x "$build/tests/gui/desktop_smoke" ] || [ ! -x "$build/app/brimt" ]; then
  BRIMT_BUILD_DIR=$build bash "$root/scripts/build.sh"
fi

failures=0
fail() { echo "test-desktop: FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "test-desktop: ok: $*"; }

work=$(mktemp -d)
chmod 700 "$work"  # a Wayland runtime directory must be private
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # Only these: Xvfb is still running, and ends after this.
  [ ${#pids[@]} = 0 ] || wait "${pids[@]}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export XDG_RUNTIME_DIR=$work

# Waits up to 10 s for a command to succeed.
await() {
  for _ in $(seq 100); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
  return 1
}
# The id of the one window with exactly this name, if there is one.
window_named() { xdotool search --name "^$1\$" 2>/dev/null | head -n 1; }
shown() { [ -n "$(window_named "$1")" ]; }
# A window's frame on the screen as "left top right bottom" (right and bottom exclusive):
# its inside widened by the frame the window manager reports.
frame_of() {
  local info x y w h l r t b
  info=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  w=$(awk '/Width:/ {print $2}' <<<"$info")
  h=$(awk '/Height:/ {print $2}' <<<"$info")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  echo "$((x - ${l:-0})) $((y - ${t:-0})) $((x + w + ${r:-0})) $((y + h + ${b:-0}))"
}

echo "== X11: Xvfb with openbox"
xvfb_start 1024x600 || { fail "Xvfb did not start"; exit 1; }
openbox >"$work/openbox.log" 2>&1 </dev/null &
pids+=($!)
await wmctrl -m || fail "openbox did not take over the display"

if QT_QPA_PLATFORM=xcb "$build/tests/gui/desktop_smoke" >"$work/x11.log" 2>&1 </dev/null; then
  pass "X11: windows, notice, about and rules window ($(grep -o 'platform: .*' "$work/x11.log"))"
else
  cat "$work/x11.log" >&2
  fail "X11: desktop_smoke"
fi

# The program itself, driven from outside as a user would.
QT_QPA_PLATFORM=xcb "$build/app/brimt" >"$work/brimt-x11.log" 2>&1 </dev/null &
app=$!
pids+=("$app")
if await shown "Brimt - tilsyn av skrivereglar"; then
  main=$(window_named "Brimt - tilsyn av skrivereglar")
  pass "X11: the main window appears"
  xdotool windowactivate --sync "$main" 2>/dev/null || true
  # Longer than the field: the caret at the end shows the end, and the fault is at the start.
  xdotool type --delay 2 "x = 3 = 4$(printf ' + 1%.0s' $(seq 60))"
  xdotool key Return
  if await shown Feilmelding; then
    pass "X11: a check shows its notice"
    sleep 0.5  # the window manager frames the notice
    read -r ml mt mr mb < <(frame_of "$main")
    read -r nl nt nr nb < <(frame_of "$(window_named Feilmelding)")
    if [ "$nt" -ge "$mb" ] || [ "$nb" -le "$mt" ] || [ "$nl" -ge "$mr" ] || [ "$nr" -le "$ml" ]; then
      pass "X11: the notice hides nothing of the main window"
    else
      fail "X11: the notice ($nl,$nt to $nr,$nb) lies over the main window ($ml,$mt to $mr,$mb)"
    fi
    # The mark's light red in the field (835 by 21 at 8,8) while the notice is open.
    xwd -silent -id "$main" -out "$work/marked.xwd"
    marked=$(convert "$work/marked.xwd" -crop 835x21+8+8 +repage -fill white -fuzz 4% \
      +opaque 'rgb(255,205,205)' -fill black -opaque 'rgb(255,205,205)' -negate \
      -format '%[fx:round(mean*w*h)]' info:)
    if [ "$marked" -gt 0 ]; then
      pass "X11: the mark at the start of a long text is in view ($marked pixels)"
    else
      fail "X11: no mark in view in the field"
    fi
    xdotool key Return
    await bash -c "[ -z \"\$(xdotool search --name '^Feilmelding\$')\" ]" ||
      fail "X11: Return did not close the notice"
  else
    fail "X11: no notice after Return"
  fi

  # "Om" stands at 809..843 x 36..57 in the main window's client area.
  xdotool mousemove --window "$main" 826 46 click 1
  if await shown Om; then
    about=$(window_named Om)
    props=$(xprop -id "$about" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE _NET_WM_STATE)
    echo "$props" | sed 's/^/  /'
    # A dialog transient for the main window is left off the taskbar (EWMH); an explicit
    # skip-taskbar state says the same.
    # The owner is known by its title: the id that xdotool found first need not be the
    # one Qt names.
    owner=$(echo "$props" | sed -n 's/^WM_TRANSIENT_FOR(WINDOW): window id # //p')
    if [ -n "$owner" ] &&
       xprop -id "$owner" WM_NAME 2>/dev/null | grep -qF '"Brimt - tilsyn av skrivereglar"' &&
       echo "$props" | grep -q '_NET_WM_WINDOW_TYPE_DIALOG'; then
      pass "X11: the about window is a dialog transient for the main window"
    elif echo "$props" | grep -q '_NET_WM_STATE_SKIP_TASKBAR'; then
      pass "X11: the about window skips the taskbar"
    else
      fail "X11: the about window's hints give it a taskbar entry of its own"
    fi
    xprop -id "$main" WM_TRANSIENT_FOR | grep -q 'not found' ||
      fail "X11: the main window must carry the taskbar entry, not be transient"
    xdotool key Escape
    await bash -c "[ -z \"\$(xdotool search --name '^Om\$')\" ]" ||
      fail "X11: Escape did not close the about window"
  else
    fail "X11: no about window after a click on \"Om\""
  fi
else
  cat "$work/brimt-x11.log" >&2
  fail "X11: the main window did not appear"
fi
kill "$app" 2>/dev/null || true

# The README's screenshot, taken the same way on a display of its own.
if BRIMT_BUILD_DIR=$build bash "$root/scripts/screenshot.sh" "$work/shot.png" >"$work/shot.log" 2>&1; then
  size=$(identify -format '%wx%h' "$work/shot.png")
  if [ "$size" = 851x65 ]; then pass "screenshot.sh made a PNG of the main window ($size)"; else fail "screenshot is $size, not 851x65"; fi
else
  cat "$work/shot.log" >&2
  fail "screenshot.sh"
fi

echo "== Wayland: headless weston"
unset DISPLAY
socket=brimt-test
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --width=1024 \
  --height=600 >"$work/weston.log" 2>&1 </dev/null &
pids+=($!)
if await test -S "$work/$socket"; then
  export WAYLAND_DISPLAY=$socket
  # Only WAYLAND_DISPLAY is set: Qt must pick its Wayland platform by itself.
  if "$build/tests/gui/desktop_smoke" >"$work/wayland.log" 2>&1 </dev/null &&
     grep -q 'platform: wayland' "$work/wayland.log"; then
    pass "Wayland: windows, notice, about and rules window"
  else
    cat "$work/wayland.log" >&2
    fail "Wayland: desktop_smoke"
  fi
  "$build/app/brimt" >"$work/brimt-wayland.log" 2>&1 </dev/null &
  app=$!
  pids+=("$app")
  sleep 3
  if kill -0 "$app" 2>/dev/null; then
    pass "Wayland: the program starts and keeps running"
  else
    cat "$work/brimt-wayland.log" >&2
    fail "Wayland: the program ended at start-up"
  fi
  kill "$app" 2>/dev/null || true
else
  cat "$work/weston.log" >&2
  fail "weston did not start"
fi

[ $failures = 0 ] || { echo "test-desktop: $failures failed" >&2; exit 1; }
echo "test-desktop: all passed"
