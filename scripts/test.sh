#!/usr/bin/env bash
# Sets up a machine, builds everything and runs every test: the README's test command.
# Every suite runs, whatever became of the ones before it: the CTest suites in build/, then
# each scripts/test-*.sh. Then one line per suite (passed, failed or skipped, and its
# time) and the totals; the exit status is 1 when any suite failed. A suite script says it
# was skipped with exit status 77, the rest of its output telling why.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root" || exit 1

# Without its tools no suite can run, and each would fail for the same reason.
if ! bash scripts/setup.sh --test; then
  echo "test: setup.sh --test failed, so no suite ran" >&2
  echo "0 passed, 1 failed"
  exit 1
fi
setup_seconds=$SECONDS

# The programs and the CTest suites; a build without GoogleTest leaves the tests out, and
# that must not pass as a green run.
ctest_suite() {
  bash scripts/build.sh || return 1
  local count
  count=$(ctest --test-dir build -N | sed -n 's/^Total Tests: //p')
  [ "${count:-0}" -gt 0 ] || { echo "test: no tests were built" >&2; return 1; }
  ctest --test-dir build --output-on-failure --parallel "$(nproc)"
}

names=() results=() times=()
passed=0 failed=0 skipped=0
run_suite() {  # name, command...
  local name=$1 start=$SECONDS status=0
  shift
  echo "== $name"
  "$@" || status=$?
  local result=passed
  case $status in
    0) passed=$((passed + 1)) ;;
    77) result=skipped skipped=$((skipped + 1)) ;;
    *) result=failed failed=$((failed + 1)) ;;
  esac
  echo "== $name: $result"
  names+=("$name") results+=("$result") times+=($((SECONDS - start)))
}

run_suite "ctest (build/)" ctest_suite
for suite in scripts/test-*.sh; do
  [ -e "$suite" ] || continue
  run_suite "$suite" bash "$suite"
done

echo
echo "== summary (set-up $setup_seconds s, all $SECONDS s)"
for i in "${!names[@]}"; do
  printf '%-8s %-28s %6s s\n' "${results[i]}" "${names[i]}" "${times[i]}"
done
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
