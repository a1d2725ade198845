#!/usr/bin/env bash
# Measures the browser page and prints its figures against their targets:
#   - the size of the whole site (target: under 200 KB before compression);
#   - the time from opening the page to the first possible check, median of several loads,
#     from Chromium's own clock: from disk, and from the service worker's cache after one
#     visit to the site served on 127.0.0.1 (target: under 300 ms);
#   - one check run in headless Chromium against the native one (checker_bench, Release)
#     on every long shape at 1,000,000 characters (target: within 3 times native beyond the
#     hand-over floor, the time a JavaScript loop takes to read every unit of the same text,
#     measured in the same run), and check runs per second on typical equations.
# Run on demand; it takes a few minutes.
#   BRIMT_BENCH_REPETITIONS (5)   repetitions whose median is reported
#   BRIMT_BENCH_LOADS (9)         page loads for the start-up time
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/bench.sh"
build=${BRIMT_BENCH_BUILD_DIR:-$root/build-bench}
site=${BRIMT_WEB_BUILD_DIR:-$root/build-web}/site
repetitions=${BRIMT_BENCH_REPETITIONS:-5}
loads=${BRIMT_BENCH_LOADS:-9}
length=1000000
max_site_kb=200
max_ratio=3
max_ready_sw_ms=300

bash "$root/scripts/setup.sh" --test
echo "== building the site and the native benchmark (Release, $build)"
bash "$root/scripts/build-web.sh" "$site" >/dev/null
bench_release_build "$root" "$build" checker_bench brimt_textgen
bench=$build/bench/checker/checker_bench
textgen=$build/bench/checker/brimt_textgen

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The same texts as checker_bench: seed 1 for the shapes and the typical equations.
shapes=()
while read -r name _; do
  shapes+=("$name")
  "$textgen" shape "$name" "$length" 1 >"$work/long-$name.txt"
done < <("$textgen" shapes)
"$textgen" typical 4096 1 >"$work/typical.txt"

bench_load
echo "== native: checker_bench ($repetitions repetitions)"
"$bench" --sizes=$length --reference_sizes= --benchmark_filter='^(typical/check_run|check_run/)' \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 \
  --benchmark_out="$work/native.csv" --benchmark_out_format=csv >/dev/null
echo "== browser: headless Chromium"
/usr/bin/python3 "$root/bench/web/bench_page.py" "$site" "$work" "$loads" "$repetitions" >"$work/web.txt"

echo
bytes=$(du -cb "$site"/* | tail -n 1 | cut -f1)
site_verdict=$(awk -v b="$bytes" -v max="$max_site_kb" 'BEGIN { print (b < max * 1000 ? "ok" : "MISS") }')
printf 'Site: %s bytes in %s files (target < %s KB) %s; gzip -9 of each file: %s bytes\n' "$bytes" \
  "$(find "$site" -type f | wc -l)" "$max_site_kb" "$site_verdict" \
  "$(for f in "$site"/*; do gzip -9c "$f" | wc -c; done | awk '{ s += $1 } END { print s }')"
(cd "$site" && ls -l --time-style=+ | awk 'NR > 1 { printf "  %-20s %8d\n", $6, $5 }')
[ "$site_verdict" = ok ] || bench_miss "site: $bytes bytes"
read -r _ ready all < <(grep '^ready_ms' "$work/web.txt")
echo "Opening the page from disk to the first possible check: ${ready} ms, median of $loads loads ($all)"
read -r _ ready all < <(grep '^ready_sw_ms' "$work/web.txt")
ready_verdict=$(awk -v r="$ready" -v max="$max_ready_sw_ms" 'BEGIN { print (r < max ? "ok" : "MISS") }')
echo "Opening the page from the service worker's cache to the first possible check: ${ready} ms" \
  "(target < $max_ready_sw_ms ms) $ready_verdict, median of $loads loads ($all)"
[ "$ready_verdict" = ok ] || bench_miss "page from the worker's cache: $ready ms"

echo
printf 'One check run at %s characters, median (target: browser beyond the floor within %sx native)\n' \
  "$length" "$max_ratio"
printf '  %-18s %12s %12s %12s %7s %8s\n' shape native browser floor ratio beyond
for shape in "${shapes[@]}"; do
  n=$(bench_median_ms "check_run/$shape/$length" "$work/native.csv")
  w=$(awk -v s="$shape" '$1 == "long" && $2 == s { print $3 }' "$work/web.txt")
  f=$(awk -v s="$shape" '$1 == "floor" && $2 == s { print $3 }' "$work/web.txt")
  ratio=$(bench_ratio "$n" "$w")
  beyond=$(awk -v w="$w" -v f="$f" 'BEGIN { d = w - f; printf "%.3f", (d > 0 ? d : 0) }')
  beyond_ratio=$(bench_ratio "$n" "$beyond")
  verdict=$(awk -v r="$beyond_ratio" -v max="$max_ratio" 'BEGIN { print (r != "-" && r <= max ? "ok" : "MISS") }')
  printf '  %-18s %9.3f ms %9.3f ms %9.3f ms %6sx %7sx %s\n' "$shape" "$n" "$w" "$f" "$ratio" "$beyond_ratio" \
    "$verdict"
  [ "$verdict" = ok ] || bench_miss "$shape: browser beyond the floor ${beyond_ratio}x native"
done
echo "(ratio: browser against native; beyond: browser less the floor, against native)"
native_typical=$(bench_items_per_s typical/check_run "$work/native.csv")
web_typical=$(awk '$1 == "typical" { print $2 }' "$work/web.txt")
echo
printf 'Typical equations: native %s check runs/s, browser %s/s (native/browser %s)\n' "$native_typical" \
  "$web_typical" "$(awk -v n="$native_typical" -v w="$web_typical" 'BEGIN { printf "%.2f", n / w }')"
echo "(browser timings from performance.now(), which Chromium rounds to 0.1 ms; after a warm-up of"
echo " 0.2 s, each sample of a long shape times as many checks in a row as fill about 10 ms)"

bench_report_misses
