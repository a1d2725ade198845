#!/usr/bin/env bash
# The check run of an older checker ("before") against this working tree's ("after"), on
# every long shape at 1,000,000 characters and on typical equations, each the median of
# $BRIMT_BENCH_REPETITIONS (5) repetitions, the two builds taking turns so that a busy
# machine weighs on both alike. By default "before" is the checker from before verdicts
# carried places (55dd1a4), so the figures say what the places cost.
#   BRIMT_BENCH_BASELINE (55dd1a4)        the commit to compare against
#   BRIMT_BENCH_BUILD_DIR (build-bench)   this checker's Release build; the older one is
#                                         cloned into build-bench-before/src and built in
#                                         build-bench-before/build
# The older checker is built from a clone of this repository, which the script leaves as
# it was.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/bench.sh"
build=${BRIMT_BENCH_BUILD_DIR:-$root/build-bench}
base=$build-before
repetitions=${BRIMT_BENCH_REPETITIONS:-5}
baseline=${BRIMT_BENCH_BASELINE:-55dd1a4}

bash "$root/scripts/setup.sh" --test
[ -d "$base/src/.git" ] || git clone --quiet --no-checkout "$root" "$base/src"
# A clone made earlier learns of commits made since.
git -C "$base/src" fetch --quiet "$root" '+refs/heads/*:refs/remotes/origin/*' 2>/dev/null || true
if ! before=$(git -C "$base/src" rev-parse --verify --quiet "$baseline^{commit}"); then
  echo "bench-places: the commit '$baseline' is not in this repository's history (a shallow" >&2
  echo "clone, or another repository?): fetch it, or name another with BRIMT_BENCH_BASELINE." >&2
  exit 1
fi
git -C "$base/src" checkout --quiet --detach --force "$before"
before_name=$(git -C "$base/src" log -1 --format=%h "$before")
after_name="$(git -C "$root" log -1 --format=%h HEAD 2>/dev/null || echo '?')"
[ -z "$(git -C "$root" status --porcelain --untracked-files=no 2>/dev/null)" ] ||
  after_name="$after_name with uncommitted changes"

echo "== building checker_bench (Release): before = $before_name, after = $after_name"
bench_release_build "$root" "$build" checker_bench
bench_release_build "$base/src" "$base/build" checker_bench

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {  # build dir, csv
  "$1/bench/checker/checker_bench" --sizes=1000000 --reference_sizes= \
    --benchmark_filter='^(typical/check_run|check_run/)' \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.2 --benchmark_out="$2" --benchmark_out_format=csv >/dev/null
}
bench_load
run "$base/build" "$work/before1.csv"
run "$build" "$work/after1.csv"
run "$base/build" "$work/before2.csv"
run "$build" "$work/after2.csv"

echo "before: $before_name $(git -C "$base/src" log -1 --format=%s "$before" | cut -c1-60)"
echo "after:  $after_name"
printf '%-28s %14s %14s %8s\n' "at 1,000,000 characters" "before" "after" "ratio"
while read -r name; do
  # The mean of both turns' medians.
  before_ms=$(bench_median_ms "$name" "$work/before1.csv" "$work/before2.csv")
  after_ms=$(bench_median_ms "$name" "$work/after1.csv" "$work/after2.csv")
  [[ $before_ms =~ ^[0-9] && $after_ms =~ ^[0-9] ]] || continue
  label=${name#check_run/}
  label=${label%/1000000}
  printf '%-28s %11.4g ms %11.4g ms %8s\n' "$label" "$before_ms" "$after_ms" "$(bench_ratio "$before_ms" "$after_ms")"
done < <(awk -F, 'NR > 1 { gsub(/"/, "", $1) } $1 ~ /^check_run\// && $1 !~ /_(mean|stddev|cv)$/ { sub(/_median$/, "", $1); print $1 }' "$work/after1.csv" | sort -u)

# Check runs per second on typical equations: the slower of the two turns.
typical_rate() {
  local csv
  for csv; do bench_items_per_s typical/check_run "$csv"; done | sort -n | sed -n 1p
}
before_typical=$(typical_rate "$work/before1.csv" "$work/before2.csv")
after_typical=$(typical_rate "$work/after1.csv" "$work/after2.csv")
printf '%-28s %14.0f %14.0f %8s  (check runs per second, the slower turn)\n' "typical equations" \
  "$before_typical" "$after_typical" "$(bench_ratio "$after_typical" "$before_typical")"
