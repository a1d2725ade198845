# shellcheck shell=bash
# A private virtual X display for the scripts that show windows; sourced by
# scripts/screenshot.sh, test-desktop.sh and bench-startup.sh, not run on its own.
#   xvfb_start WIDTHxHEIGHT   starts Xvfb on a free display with one 24-bit screen of that
#                             size, waits up to 10 s for it and exports DISPLAY; Xvfb ends
#                             when the script exits, after the script's own EXIT trap (set
#                             that trap first). Says why and returns 1 if Xvfb does not start.
#   xvfb_stop                 ends it before then

xvfb_start() {
  local size=$1 previous
  xvfb_display_file=$(mktemp)
  # -displayfd picks a free display number and writes it, so parallel runs do not collide.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$xvfb_display_file" \
    2>/dev/null </dev/null &
  xvfb_pid=$!
  # The script's own clean-up first, as it may end programs that use the display; even if
  # it fails, Xvfb is ended.
  previous=$(trap -p EXIT)
  eval "set -- ${previous:-trap -- : EXIT}"
  # shellcheck disable=SC2064  # the script's trap as it stands now
  trap "{ $3"$'\n''} || true; xvfb_stop' EXIT
  for _ in $(seq 100); do
    [ -s "$xvfb_display_file" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$xvfb_display_file" ]; then
    echo "xvfb: Xvfb did not start a $size display" >&2
    return 1
  fi
  DISPLAY=":$(cat "$xvfb_display_file")"
  export DISPLAY
}

xvfb_stop() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  xvfb_pid=""
  rm -f "${xvfb_display_file:-}"
}
