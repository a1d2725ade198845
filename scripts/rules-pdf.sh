#!/usr/bin/env bash
# Prints the rules page (reglar.html) to PDF in headless Chromium, as a browser prints it on
# A4 for a classroom wall, and shows its first page as a picture: build-web/reglar.pdf and
# docs/reglar-print.png. Builds the site first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMT_WEB_BUILD_DIR:-$root/build-web}
site=$build/site
out=${1:-$root/docs}

bash "$root/scripts/setup.sh" --test
command -v pdftoppm >/dev/null ||
  { echo "rules-pdf: needs pdftoppm and pdfinfo (Debian package poppler-utils)" >&2; exit 1; }
bash "$root/scripts/build-web.sh" "$site" >/dev/null
mkdir -p "$out"
pdf=$build/reglar.pdf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A private profile, so that nothing of another Chromium is read or written.
chromium --headless=new --no-sandbox --disable-gpu --no-first-run --no-pdf-header-footer \
  --disable-background-networking --disable-component-update --user-data-dir="$work/profile" \
  --print-to-pdf="$pdf" "$(cd "$site" && pwd)/reglar.html" 2>"$work/chromium.log" ||
  { cat "$work/chromium.log" >&2; exit 1; }
[ -s "$pdf" ] || { echo "rules-pdf: Chromium wrote no PDF" >&2; exit 1; }

pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
size=$(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')
case $size in
  *"(A4)"*) ;;
  *) echo "rules-pdf: the pages are not A4 but $size" >&2; exit 1 ;;
esac
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$pdf" "$work/first"
convert "$work/first.png" -strip -define png:exclude-chunks=date,time "$out/reglar-print.png"
echo "rules-pdf: $pdf ($pages pages, $size); first page in $out/reglar-print.png"
