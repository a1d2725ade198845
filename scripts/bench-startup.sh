#!/usr/bin/env bash
# Start-up cost of the main window: launch to first shown frame and exit, for the real
# window and for a bare Qt window with the same 23 controls, on a private virtual X
# display (offscreen when Xvfb is missing). Prints both medians and their ratio; the
# target is a ratio of at most 1.3. Run on demand; not part of the test command.
#   BRIMT_BUILD_DIR  build directory (default build/)
#   RUNS             timed runs per window (default 40)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/xvfb.sh"
build=${BRIMT_BUILD_DIR:-$root/build}
runs=${RUNS:-40}
real=$build/bench/startup/startup_real_window
bare=$build/bench/startup/startup_bare_window

if [ ! -x "$real" ] || [ ! -x "$bare" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --parallel 2 --target startup_real_window startup_bare_window
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_RUNTIME_DIR=$work

if command -v Xvfb >/dev/null; then
  xvfb_start 1024x768
  export QT_QPA_PLATFORM=xcb
else
  export QT_QPA_PLATFORM=offscreen
fi
echo "bench-startup: platform $QT_QPA_PLATFORM, $runs runs per window, load $(cut -d' ' -f1 /proc/loadavg)"

# Median of the seconds in a file, one a line, printed in milliseconds.
median_ms() {
  sort -g "$1" | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f", m * 1000 }'
}

# The machine is shared, so its load drifts: the two windows take turns in short rounds,
# in alternating order, and every round's times go into one pool per window.
: >"$work/real"
: >"$work/bare"
rounds=8
per_round=$(( (runs + rounds - 1) / rounds ))
for round in $(seq "$rounds"); do
  order="real bare"
  [ $((round % 2)) -eq 0 ] && order="bare real"
  for which in $order; do
    exe=$real
    [ "$which" = bare ] && exe=$bare
    if command -v hyperfine >/dev/null; then
      hyperfine --warmup 1 --runs "$per_round" --style none --export-json "$work/round.json" \
        "$exe" >/dev/null
      # Pull the run times out of the JSON without a JSON tool.
      tr -d ' \n' <"$work/round.json" | grep -o '"times":\[[^]]*\]' |
        sed 's/"times":\[//; s/\]//' | tr ',' '\n' >>"$work/$which"
    else
      "$exe" 2>/dev/null
      for _ in $(seq "$per_round"); do
        start=$(date +%s%N)
        "$exe" 2>/dev/null
        end=$(date +%s%N)
        awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", (e - s) / 1e9 }' >>"$work/$which"
      done
    fi
  done
done

real_ms=$(median_ms "$work/real")
bare_ms=$(median_ms "$work/bare")
ratio=$(awk -v r="$real_ms" -v b="$bare_ms" 'BEGIN { printf "%.2f", r / b }')
verdict=$(awk -v q="$ratio" 'BEGIN { print (q <= 1.3) ? "within" : "over" }')
echo "bench-startup: real window median ${real_ms} ms over $(wc -l <"$work/real") runs"
echo "bench-startup: bare window median ${bare_ms} ms over $(wc -l <"$work/bare") runs"
echo "bench-startup: ratio ${ratio} (${verdict} the 1.3 target)"
