#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it under .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run --Werror "${files[@]}"; then
  echo "test-format: run 'clang-format -i \$(git ls-files \"*.cpp\" \"*.h\")' and commit the result" >&2
  exit 1
fi
echo "test-format: ${#files[@]} files formatted as .clang-format says"
