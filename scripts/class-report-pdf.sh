#!/usr/bin/env bash
# Prints klasse.html's report to PDF in headless Chromium, as a browser prints it on A4 (the
# print media, the page's own @page): a form's answers with the pupils' names and the
# questions (docs/class-example.csv) checked, then the class's share, chart, summary and wrong
# lines, and a page per pupil. Writes build-web/klasse-rapport.pdf and its first page as a
# picture, docs/class-report.png. Builds the site first unless BRIMT_SITE names one built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMT_WEB_BUILD_DIR:-$root/build-web}
site=${BRIMT_SITE:-$build/site}
out=${1:-$root/docs}

bash "$root/scripts/setup.sh" --test
command -v pdftoppm >/dev/null ||
  { echo "class-report-pdf: needs pdftoppm and pdfinfo (Debian package poppler-utils)" >&2; exit 1; }
[ -n "${BRIMT_SITE:-}" ] || bash "$root/scripts/build-web.sh" "$site" >/dev/null
mkdir -p "$out"
pdf=$build/klasse-rapport.pdf
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

PYTHONPATH=$root/scripts/lib /usr/bin/python3 - "$site" "$root/docs/class-example.csv" "$pdf" <<'PY'
import base64
import pathlib
import sys

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

import chromium

site, example, pdf = (pathlib.Path(a).resolve() for a in sys.argv[1:4])
driver = chromium.start(flags=("--force-device-scale-factor=1",))
try:
    driver.get(site.joinpath("klasse.html").as_uri())
    WebDriverWait(driver, 10).until(lambda d: d.execute_script(
        "return performance.getEntriesByName('klasse-ready').length > 0"))
    driver.find_element(By.ID, "file").send_keys(str(example))
    WebDriverWait(driver, 10).until(
        lambda d: example.name + ":" in d.find_element(By.ID, "file-status").text)
    driver.find_element(By.ID, "check").click()
    WebDriverWait(driver, 10).until(lambda d: d.execute_script(
        "return performance.getEntriesByName('klasse-check').length > 0"))
    # The page builds the report itself as printing starts.
    printed = driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})
    pdf.write_bytes(base64.b64decode(printed["data"]))
finally:
    driver.quit()
PY

pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
size=$(pdfinfo "$pdf" | sed -n 's/^Page size: *//p')
case $size in
  *"(A4)"*) ;;
  *) echo "class-report-pdf: the pages are not A4 but $size" >&2; exit 1 ;;
esac
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$pdf" "$work/first"
convert "$work/first.png" -strip -define png:exclude-chunks=date,time "$out/class-report.png"
echo "class-report-pdf: $pdf ($pages pages, $size); first page in $out/class-report.png"
