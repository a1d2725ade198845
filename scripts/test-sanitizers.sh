#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan
# (g++) and runs the whole ctest suite there. Any report ends the test that caused it.
# Leaks are detected everywhere except in the window tests, where Qt's own one-time
# allocations at exit would drown out ours.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMT_ASAN_BUILD_DIR:-$root/build-asan}
# Line tables are enough for symbolised reports and build much faster than full debug
# information; -O0 keeps the build short, and the suite still runs in a few minutes.
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DBRIMT_BUILD_GUI=ON -DBRIMT_BUILD_TESTS=ON -DBRIMT_BUILD_BENCH=OFF -DBRIMT_BUILD_FUZZ=OFF
start=$(date +%s)
cmake --build "$build" --parallel "$(nproc)"
echo "test-sanitizers: built in $(( $(date +%s) - start )) s"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
start=$(date +%s)
# A build without GoogleTest leaves the tests out; that must not pass as a clean run.
ctest --test-dir "$build" -N | grep -q 'Total Tests: [1-9]' ||
  { echo "test-sanitizers: no tests were built in $build" >&2; exit 1; }
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
  ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" -E '^gui_'
if ctest --test-dir "$build" -N -R '^gui_' | grep -q 'Total Tests: [1-9]'; then
  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
    ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" -R '^gui_'
fi
echo "test-sanitizers: tests ran in $(( $(date +%s) - start )) s"
