#!/usr/bin/env bash
# What the place of a broken rule costs the check run: the checker before verdicts carried
# places (commit 55dd1a4) against this one, on every long shape at 1,000,000 characters
# and on typical equations, each the median of $BRIMT_BENCH_REPETITIONS (5) repetitions,
# the two builds taking turns so that a busy machine weighs on both alike.
#   BRIMT_BENCH_BUILD_DIR (build-bench)   this checker's Release build; the older one is
#                                         checked out and built beside it, in
#                                         build-bench-noplaces
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMT_BENCH_BUILD_DIR:-$root/build-bench}
base=$build-noplaces
repetitions=${BRIMT_BENCH_REPETITIONS:-5}
before=55dd1a4

bash "$root/scripts/setup.sh" --test
build_bench() {  # source dir, build dir
  mkdir -p "$2"
  if ! { cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIMT_BUILD_GUI=OFF \
      -DBRIMT_BUILD_TESTS=OFF && cmake --build "$2" --parallel 2 --target checker_bench; } \
      >"$2/bench-build.log" 2>&1; then
    cat "$2/bench-build.log"
    exit 1
  fi
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
git -C "$root" worktree prune
[ -d "$base/src" ] || git -C "$root" worktree add --detach "$base/src" "$before" >/dev/null
echo "== building checker_bench (Release): this checker, and the one of $before without places"
build_bench "$root" "$build"
build_bench "$base/src" "$base/build"

run() {  # build dir, csv
  "$1/bench/checker/checker_bench" --sizes=1000000 --reference_sizes= \
    --benchmark_filter='^(typical/check_run|check_run/)' \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 --benchmark_out="$2" --benchmark_out_format=csv >/dev/null
}
echo "== load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
run "$base/build" "$work/without1.csv"
run "$build" "$work/with1.csv"
run "$base/build" "$work/without2.csv"
run "$build" "$work/with2.csv"

# The median CPU time in ms over both turns of one benchmark.
median_ms() {
  cat "$@" | awk -F, -v name="$name" '
    function ms(t, unit) { return unit == "ns" ? t / 1e6 : unit == "us" ? t / 1e3 : unit == "s" ? t * 1e3 : t }
    { gsub(/"/, "", $1) }
    $1 == name "_median" { t[n++] = ms($4, $5) }
    END { if (n == 2) printf "%.4g\n", (t[0] + t[1]) / 2; else if (n == 1) printf "%.4g\n", t[0] }'
}

printf '%-28s %14s %14s %8s\n' "at 1,000,000 characters" "without places" "with places" "ratio"
total_without=0 total_with=0
while read -r name; do
  without=$(median_ms "$work/without1.csv" "$work/without2.csv")
  with=$(median_ms "$work/with1.csv" "$work/with2.csv")
  [ -n "$without" ] && [ -n "$with" ] || continue
  label=${name#check_run/}
  label=${label%/1000000}
  printf '%-28s %11s ms %11s ms %8s\n' "$label" "$without" "$with" \
    "$(awk -v a="$without" -v b="$with" 'BEGIN { printf "%.2f", b / a }')"
done < <(awk -F, 'NR > 1 { gsub(/"/, "", $1); sub(/_median$/, "", $1) } $1 ~ /^check_run\// { print $1 }' "$work/with1.csv" | sort -u)

# Check runs per second on typical equations: the slower of the two turns.
typical_rate() {
  awk -F, '{ gsub(/"/, "", $1) } $1 == "typical/check_run_median" { print $7 }' "$@" | sort -n | sed -n 1p
}
without_typical=$(typical_rate "$work/without1.csv" "$work/without2.csv")
with_typical=$(typical_rate "$work/with1.csv" "$work/with2.csv")
printf '%-28s %14.0f %14.0f %8s  (check runs per second, the slower turn)\n' "typical equations" \
  "$without_typical" "$with_typical" \
  "$(awk -v a="$without_typical" -v b="$with_typical" 'BEGIN { printf "%.2f", a / b }')"
