#!/usr/bin/env bash
# Sets up a machine, builds everything and runs every test: the README's test command.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

bash scripts/setup.sh --test
bash scripts/build.sh
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
tests=$(ctest --test-dir build -N | sed -n 's/^Total Tests: //p')
# A build without GoogleTest leaves the tests out; that must not pass as a green run.
[ "${tests:-0}" -gt 0 ] || { echo "test: no tests were built" >&2; exit 1; }

# Further suites (sanitizers, fuzzing, packaging) each bring their own script.
for suite in scripts/test-*.sh; do
  [ -e "$suite" ] || continue
  echo "== $suite"
  bash "$suite"
done

# Reached only when every suite passed (set -e): the unit tests' count, for the record.
echo "tests: ${tests} passed, 0 failed"
