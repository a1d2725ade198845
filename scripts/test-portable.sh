#!/usr/bin/env bash
# Builds the checker's tests and its comparison with the plain form in build-portable with
# BRIMT_PORTABLE_SCANS, and runs them: the scans' code for processors with neither SSE2 nor
# WebAssembly SIMD, which no other build here compiles, is tested natively that way.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMT_PORTABLE_BUILD_DIR:-$root/build-portable}
tests=(checker/checker_tests checker/allocation_tests differential/differential_tests)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBRIMT_PORTABLE_SCANS=ON \
  -DBRIMT_BUILD_GUI=OFF -DBRIMT_BUILD_TESTS=ON -DBRIMT_BUILD_BENCH=OFF -DBRIMT_BUILD_FUZZ=OFF
# The option must reach the checker, or this runs the same code as build/.
grep -q -- '-DBRIMT_PORTABLE_SCANS' "$build/compile_commands.json" ||
  { echo "test-portable: BRIMT_PORTABLE_SCANS did not reach the compiler" >&2; exit 1; }
start=$(date +%s)
cmake --build "$build" --parallel "$(nproc)" --target "${tests[@]##*/}"
echo "test-portable: built in $(( $(date +%s) - start )) s"

start=$(date +%s)
failed=0
for test in "${tests[@]}"; do
  echo "== $test"
  "$build/tests/$test" --gtest_brief=1 || failed=1
done
echo "test-portable: tests ran in $(( $(date +%s) - start )) s"
exit "$failed"
