#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it under .clang-format.
# Versions of clang-format lay out the same code differently, so the verdict is given only
# under clang-format 14, the version the tree is formatted with; without it the check is
# skipped (exit status 77), never passed.
set -euo pipefail
cd "$(dirname "$0")/.."

format=""
for candidate in clang-format-14 clang-format; do
  if command -v "$candidate" >/dev/null &&
     "$candidate" --version | grep -q 'clang-format version 14\.'; then
    format=$candidate
    break
  fi
done
if [ -z "$format" ]; then
  found=$(clang-format --version 2>/dev/null || echo "none")
  echo "test-format: skipped: needs clang-format 14 (found: $found)"
  exit 77
fi

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! "$format" --dry-run --Werror "${files[@]}"; then
  echo "test-format: run '$format -i \$(git ls-files \"*.cpp\" \"*.h\")' and commit the result" >&2
  exit 1
fi
echo "test-format: ${#files[@]} files formatted as .clang-format says ($format)"
