#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each for a bounded time
# from a fresh copy of the seed corpus. Fails on any finding; the input that caused it
# is kept in build-fuzz/artifacts.
#   BRIMT_FUZZ_SECONDS        seconds for fuzz_check_run and fuzz_reference (default 60)
#   BRIMT_FUZZ_UTF8_SECONDS   seconds for fuzz_utf8 (default 10)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMT_FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${BRIMT_FUZZ_SECONDS:-60}
utf8_seconds=${BRIMT_FUZZ_UTF8_SECONDS:-10}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DBRIMT_BUILD_FUZZ=ON \
  -DBRIMT_BUILD_GUI=OFF -DBRIMT_BUILD_BENCH=OFF -DBRIMT_BUILD_TESTS=OFF
cmake --build "$build" --parallel "$(nproc)" --target fuzz_check_run fuzz_reference fuzz_utf8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/artifacts"

# name, seconds, corpus folder, further libFuzzer options
run() {
  local name=$1 time=$2 seeds=$3
  shift 3
  mkdir -p "$work/$name"
  cp "$seeds"/* "$work/$name/"
  echo "== $name: $time s from $(ls "$work/$name" | wc -l) seeds"
  local log=$work/$name.log status=0
  "$build/fuzz/$name" -max_total_time="$time" -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$name-" "$@" "$work/$name" \
    >"$log" 2>&1 || status=$?
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "test-fuzz: $name found a fault (exit $status); see $build/artifacts" >&2
    return 1
  fi
}

# The UTF-8 target starts from the equations themselves, as lines of bytes.
mkdir -p "$work/utf8-seeds"
n=0
while IFS= read -r line || [ -n "$line" ]; do
  n=$((n + 1))
  printf '%s' "$line" > "$work/utf8-seeds/$n"
done < "$root/fuzz/corpus/equations.txt"

failed=0
run fuzz_check_run "$seconds" "$root/fuzz/corpus/utf16" -max_len=2048 -dict="$root/fuzz/utf16.dict" || failed=1
run fuzz_reference "$seconds" "$root/fuzz/corpus/utf16" -max_len=512 -dict="$root/fuzz/utf16.dict" || failed=1
run fuzz_utf8 "$utf8_seconds" "$work/utf8-seeds" -max_len=256 || failed=1
exit "$failed"
