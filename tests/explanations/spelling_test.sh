#!/usr/bin/env bash
# Every text a pupil reads beside a notice through hunspell's Nynorsk dictionary (nn_NO).
# Usage: spelling_test.sh TEXT_PRINTER ALLOWED_WORDS
# Fails on any word that neither the dictionary nor the allowlist holds, and on an
# allowlisted word that no text uses any more, so that the list stays short.
set -euo pipefail
export LC_ALL=C.UTF-8
printer=$1
allowed=$2

if ! command -v hunspell >/dev/null; then
  echo "hunspell is missing: install hunspell and hunspell-no (bash scripts/setup.sh --test)" >&2
  exit 1
fi
texts=$("$printer")
if ! unknown=$(hunspell -i UTF-8 -d nn_NO -l <<<"$texts" 2>&1); then
  echo "hunspell could not check with nn_NO (is hunspell-no installed?): $unknown" >&2
  exit 1
fi

mapfile -t allow < <(grep -v '^#' "$allowed" | grep -v '^$')
declare -A allowedSet=()
for word in "${allow[@]}"; do allowedSet[$word]=1; done
declare -A used=()
status=0
while IFS= read -r word; do
  [[ -z $word ]] && continue
  lower=${word,,}
  if [[ -n ${allowedSet[$lower]:-} ]]; then
    used[$lower]=1
  else
    echo "not in the Nynorsk dictionary: $word" >&2
    status=1
  fi
done <<<"$unknown"
for word in "${allow[@]}"; do
  if [[ -z ${used[$word]:-} ]]; then
    echo "allowed but used in no text: $word" >&2
    status=1
  fi
done
[[ $status == 0 ]] && echo "$(wc -l <<<"$texts") texts, every word known"
exit $status
