#!/usr/bin/env bash
# Measures the checker and prints the figures against their targets in one table:
#   - builds Release in build-bench (or $BRIMT_BENCH_BUILD_DIR);
#   - check runs per second on typical equations, for the check run and its literal form;
#   - each long shape at 10,000, 100,000 and 1,000,000 characters: median CPU time of one
#     check run, the growth from 100k to 1M, and the literal form beside it wherever one
#     run of it finishes within $BRIMT_BENCH_REFERENCE_SECONDS (60);
#   - brimt-check, once it is built: wall time for 1,000,000 typical lines on standard
#     input, peak memory for one line of 1,000,000 characters of each shape, and its CPU
#     time on that line against a process that reads it and stops at stage 1.
# Run on demand; it takes some minutes and keeps one core busy.
#   BRIMT_BENCH_REPETITIONS (5)   repetitions whose median is reported
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/lib/bench.sh"
build=${BRIMT_BENCH_BUILD_DIR:-$root/build-bench}
repetitions=${BRIMT_BENCH_REPETITIONS:-5}
budget=${BRIMT_BENCH_REFERENCE_SECONDS:-60}

# Targets.
max_growth=12
max_1m_ms=10
max_counting_ratio=20  # a check run at 1M against one plain counting pass over the same text
min_typical_per_s=500000
max_cli_lines_s=3
max_cli_memory_mb=64

bash "$root/scripts/setup.sh" --test
targets=(checker_bench brimt_textgen)
[ -f "$root/cli/CMakeLists.txt" ] && targets+=(brimt-check)
echo "== building ${targets[*]} (Release) in $build"
bench_release_build "$root" "$build" "${targets[@]}"

bench=$build/bench/checker/checker_bench
textgen=$build/bench/checker/brimt_textgen
cli=$build/cli/brimt-check
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# "name stage" a line; stage 0 is "Brimtet er rett.".
declare -A stage_of
shapes=()
while read -r name stage; do
  shapes+=("$name")
  stage_of[$name]=$stage
done < <("$textgen" shapes)

# GNU time puts "Command exited with non-zero status" before the figures.
timed() { tail -n 1 "$work/time"; }

# Time as text: ms below a second, s above.
show() {
  case $1 in
    "") echo "-" ;;
    error*) echo "ERROR" ;;
    *) awk -v t="$1" 'BEGIN { if (t >= 1000) printf "%.2f s\n", t / 1000; else if (t >= 1) printf "%.2f ms\n", t; else printf "%.1f us\n", t * 1000 }' ;;
  esac
}

bench_load
echo "== checker_bench: typical equations and every long shape ($repetitions repetitions)"
"$bench" --sizes=10000,100000,1000000 --reference_sizes= \
  --benchmark_filter='^(typical/|check_run/|counting_pass/|plain_count/)' \
  --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 \
  --benchmark_out="$work/fast.csv" --benchmark_out_format=csv >/dev/null

# The literal form: probe at 1,000 and 2,000 characters, then go up in size while the
# growth seen so far predicts one run within the budget.
echo "== the literal form, wherever one run finishes within $budget s"
declare -A reference
for shape in "${shapes[@]}"; do
  n_prev="" t_prev="" n_last="" t_last=""
  for n in 1000 2000 10000 100000 1000000; do
    predicted=""
    if [ -n "$t_last" ]; then
      # The growth between the last two sizes, or at least linear growth.
      predicted=$(awk -v n1="${n_prev:-0}" -v t1="${t_prev:-0}" -v n2="$n_last" -v t2="$t_last" -v n="$n" 'BEGIN {
        k = (n1 > 0 && t1 > 0 && t2 > t1) ? log(t2 / t1) / log(n2 / n1) : 1; if (k < 1) k = 1; if (k > 4) k = 4
        printf "%.0f\n", t2 * exp(k * log(n / n2)) }')
      if awk -v p="$predicted" -v b="$budget" 'BEGIN { exit !(p > b * 1000) }'; then
        reference[$shape/$n]="skip:$predicted"
        continue
      fi
    fi
    # Repeat only the runs that are quick anyway (the first probe is meant to be).
    reps=1 min_time=0
    if [ -z "$predicted" ] || awk -v p="$predicted" -v b="$budget" 'BEGIN { exit !(p < b * 1000 / 50) }'; then
      reps=3 min_time=0.1
    fi
    status=0
    timeout $((budget * 3 / 2 + 20)) "$bench" --sizes= --reference_sizes="$n" \
      --benchmark_filter="^reference/$shape/$n\$" \
      --benchmark_repetitions=$reps --benchmark_report_aggregates_only=true --benchmark_min_time=$min_time \
      --benchmark_out="$work/ref.csv" --benchmark_out_format=csv >/dev/null 2>&1 || status=$?
    if [ $status -eq 124 ]; then
      reference[$shape/$n]="timeout"
      for larger in 2000 10000 100000 1000000; do
        [ "$larger" -gt "$n" ] && reference[$shape/$larger]="after-timeout"
      done
      break
    fi
    t=$(bench_median_ms "reference/$shape/$n" "$work/ref.csv")
    reference[$shape/$n]=$t
    case $t in "" | error*) break ;; esac
    n_prev=$n_last t_prev=$t_last n_last=$n t_last=$t
  done
  printf '.'
done
echo

show_reference() {
  local r=${reference[$1]:-}
  case $r in
    "") echo "-" ;;
    timeout) echo "> ${budget} s" ;;
    after-timeout) echo "skipped" ;;
    skip:*) awk -v p="${r#skip:}" 'BEGIN {
        if (p >= 100 * 3600e3) print "> 100 h"; else if (p >= 3600e3) printf "~%.0f h\n", p / 3600e3;
        else if (p >= 60e3) printf "~%.0f min\n", p / 60e3; else printf "~%.0f s\n", p / 1e3 }' ;;
    *) show "$r" ;;
  esac
}

echo
echo "== One check run, median CPU time on one core (target at 1M: <= ${max_1m_ms} ms and <= ${max_counting_ratio} plain counting passes; growth 100k->1M <= ${max_growth})"
printf '%-18s %5s | %10s %10s %10s %7s %7s %7s %-6s | %10s %10s %10s %10s\n' \
  shape stage 10k 100k 1M growth passes floor 1M "ref 1k" "ref 10k" "ref 100k" "ref 1M"
for shape in "${shapes[@]}"; do
  t10k=$(bench_median_ms "check_run/$shape/10000" "$work/fast.csv")
  t100k=$(bench_median_ms "check_run/$shape/100000" "$work/fast.csv")
  t1m=$(bench_median_ms "check_run/$shape/1000000" "$work/fast.csv")
  plain=$(bench_median_ms "plain_count/$shape/1000000" "$work/fast.csv")
  vector=$(bench_median_ms "counting_pass/$shape/1000000" "$work/fast.csv")
  growth="-" verdict="-" passes="-" floor="-"
  if [[ $t100k =~ ^[0-9] && $t1m =~ ^[0-9] ]]; then
    growth=$(awk -v a="$t100k" -v b="$t1m" 'BEGIN { printf "%.1f\n", b / a }')
    [[ $plain =~ ^[0-9] ]] && passes=$(awk -v a="$plain" -v b="$t1m" 'BEGIN { printf "%.1f\n", b / a }')
    [[ $vector =~ ^[0-9] ]] && floor=$(awk -v a="$vector" -v b="$t1m" 'BEGIN { printf "%.1f\n", b / a }')
    verdict=$(awk -v t="$t1m" -v max="$max_1m_ms" -v p="$passes" -v maxp="$max_counting_ratio" \
      'BEGIN { print (t <= max && (p == "-" || p <= maxp) ? "ok" : "MISS") }')
    awk -v p="$passes" -v max="$max_counting_ratio" 'BEGIN { exit !(p != "-" && p > max) }' &&
      bench_miss "$shape: $passes plain counting passes at 1M > $max_counting_ratio"
    awk -v g="$growth" -v max="$max_growth" 'BEGIN { exit !(g > max) }' && bench_miss "$shape: growth 100k->1M $growth > $max_growth"
    awk -v t="$t1m" -v max="$max_1m_ms" 'BEGIN { exit !(t > max) }' &&
      bench_miss "$shape: $(show "$t1m") at 1M > ${max_1m_ms} ms"
  fi
  for t in "$t10k" "$t100k" "$t1m"; do
    case $t in error*) bench_miss "$shape: ${t#error: }" ;; esac
  done
  printf '%-18s %5s | %10s %10s %10s %7s %7s %7s %-6s | %10s %10s %10s %10s\n' "$shape" "${stage_of[$shape]}" \
    "$(show "$t10k")" "$(show "$t100k")" "$(show "$t1m")" "$growth" "$passes" "$floor" "$verdict" \
    "$(show_reference "$shape/1000")" "$(show_reference "$shape/10000")" "$(show_reference "$shape/100000")" "$(show_reference "$shape/1000000")"
done
echo "(stage: where the shape ends, 0 for \"Brimtet er rett.\"; passes: the time at 1M over that of one plain"
echo " counting pass over the same text (std::count), measured in the same run; floor: the same over the checker's own"
echo " vector count (CountChar), some eight times faster, for information; ref: the literal form, not run where the growth"
echo " from the smaller sizes predicts more than ${budget} s for one run (~ that prediction); > ${budget} s: timed out)"

echo
typical=$(bench_items_per_s typical/check_run "$work/fast.csv")
typical_reference=$(bench_items_per_s typical/reference "$work/fast.csv")
typical_verdict=$(awk -v r="$typical" -v min="$min_typical_per_s" 'BEGIN { print (r >= min ? "ok" : "MISS") }')
printf 'Typical equations (10 to 60 characters): %s check runs/s on one core (target >= %s) %s; literal form %s/s\n' \
  "$typical" "$min_typical_per_s" "$typical_verdict" "$typical_reference"
[ "$typical_verdict" = MISS ] && bench_miss "typical equations: $typical check runs/s < $min_typical_per_s"

echo
if [ -x "$cli" ]; then
  echo "== brimt-check"
  "$textgen" typical 1000000 1 >"$work/typical.txt"
  walls=()
  for _ in 1 2 3; do
    status=0
    /usr/bin/time -f '%e %U %S %M' -o "$work/time" "$cli" <"$work/typical.txt" >/dev/null || status=$?
    [ $status -le 1 ] || { bench_miss "brimt-check on 1,000,000 typical lines: exit status $status"; break; }
    walls+=("$(timed | cut -d' ' -f1)")
  done
  if [ ${#walls[@]} -eq 3 ]; then
    wall=$(printf '%s\n' "${walls[@]}" | sort -g | sed -n 2p)
    wall_verdict=$(awk -v t="$wall" -v max="$max_cli_lines_s" 'BEGIN { print (t <= max ? "ok" : "MISS") }')
    printf '1,000,000 typical lines on stdin: %s s wall, median of 3 (target <= %s s) %s  [last run: user %s s, sys %s s, %s MB]\n' \
      "$wall" "$max_cli_lines_s" "$wall_verdict" "$(timed | cut -d' ' -f2)" "$(timed | cut -d' ' -f3)" \
      "$(timed | awk '{ printf "%.1f", $4 / 1024 }')"
    [ "$wall_verdict" = MISS ] && bench_miss "brimt-check: $wall s for 1,000,000 lines > $max_cli_lines_s s"
  fi
  echo "One line of 1,000,000 characters on stdin: peak memory (target <= ${max_cli_memory_mb} MB) and wall time"
  for shape in "${shapes[@]}"; do
    "$textgen" shape "$shape" 1000000 1 >"$work/line.txt"
    status=0
    /usr/bin/time -f '%e %M' -o "$work/time" "$cli" <"$work/line.txt" >/dev/null || status=$?
    read -r wall kb < <(timed)
    mb=$(awk -v kb="$kb" 'BEGIN { printf "%.1f\n", kb / 1024 }')
    verdict=$(awk -v mb="$mb" -v max="$max_cli_memory_mb" 'BEGIN { print (mb <= max ? "ok" : "MISS") }')
    [ $status -le 1 ] || verdict="exit status $status"
    printf '  %-18s %8s MB %8s s  %s\n' "$shape" "$mb" "$wall" "$verdict"
    [ "$verdict" = ok ] || bench_miss "brimt-check, one line of $shape: $mb MB, $verdict"
  done
  echo "One line of 1,000,000 characters: brimt-check against a process that reads the same line"
  echo "and stops at stage 1, CPU time, median of $repetitions (target: at most 1.5 times)"
  python3 "$root/bench/cli/process_ratio.py" "$cli" "$textgen" "$repetitions" 1.5 ||
    bench_miss "brimt-check on one long line: more than 1.5 times a process that stops at stage 1"
else
  echo "== brimt-check is not built ($cli); its figures are left out"
fi

bench_report_misses
