# shellcheck shell=bash
# What the benchmark scripts share; sourced by scripts/bench*.sh, not run on its own.
#   bench_release_build SRC BUILD TARGET...   Release build of the targets, quiet unless it fails
#   bench_median_ms NAME CSV...               median CPU time of a benchmark, in ms
#   bench_items_per_s NAME CSV                items per second of a benchmark
#   bench_ratio A B                           B / A to two places
#   bench_load                                the machine's load, for the record
#   bench_miss TEXT / bench_report_misses     the "targets missed" report

# Release, without the window program and the tests: the benchmarks need neither. The log
# stays in BUILD; it is shown only when the build fails.
bench_release_build() {
  local source=$1 build=$2
  shift 2
  mkdir -p "$build"
  if ! { cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBRIMT_BUILD_GUI=OFF -DBRIMT_BUILD_TESTS=OFF &&
    cmake --build "$build" --parallel 2 --target "$@"; } >"$build/bench-build.log" 2>&1; then
    cat "$build/bench-build.log"
    echo "bench: the Release build in $build failed" >&2
    exit 1
  fi
}

# The median CPU time in ms of one benchmark in Google Benchmark CSV reports: its "_median"
# row (the single run when there are no repetitions); with several reports, the mean of
# their medians. "error: ..." for a run that failed, nothing when the benchmark is absent.
bench_median_ms() {
  local name=$1
  shift
  cat "$@" | awk -F, -v name="$name" '
    function ms(t, unit) { return unit == "ns" ? t / 1e6 : unit == "us" ? t / 1e3 : unit == "s" ? t * 1e3 : t }
    { gsub(/"/, "", $1) }
    $1 == name "_median" { sum += ms($4, $5); n++ }
    $1 == name && $9 == "true" { error = $10 }
    $1 == name && $4 != "" { single = ms($4, $5) }
    END {
      if (error != "") print "error: " error
      else if (n > 0) printf "%.6g\n", sum / n
      else if (single != "") printf "%.6g\n", single
    }'
}

# Items per second of one benchmark in a CSV report: its median, or its single run.
bench_items_per_s() {
  awk -F, -v name="$1" '
    { gsub(/"/, "", $1) }
    $1 == name "_median" { median = $7 }
    $1 == name { single = $7 }
    END { if (median != "") printf "%.0f\n", median; else if (single != "") printf "%.0f\n", single }' "$2"
}

bench_ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0) printf "%.2f\n", b / a; else print "-" }'
}

# The machine is shared; a busy one shows in wall times, less in CPU times.
bench_load() {
  echo "== load average at the start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
}

bench_misses=()
bench_miss() { bench_misses+=("$1"); }
bench_report_misses() {
  echo
  if [ ${#bench_misses[@]} -eq 0 ]; then
    echo "Every target met."
  else
    echo "Targets missed:"
    printf '  %s\n' "${bench_misses[@]}"
  fi
}
