#!/usr/bin/env bash
# Writes the seed corpus of the 16-bit fuzz targets: one UTF-16LE file per line of
# equations.txt, as a text field holds it. Run it again after editing the list.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$here/corpus/utf16
rm -rf "$out"
mkdir -p "$out"
n=0
while IFS= read -r line || [ -n "$line" ]; do
  n=$((n + 1))
  printf '%s' "$line" | iconv -f UTF-8 -t UTF-16LE > "$(printf '%s/eq-%03d' "$out" "$n")"
done < "$here/corpus/equations.txt"
echo "make-corpus: $n files in $out"
