#!/usr/bin/env bash
# Measures klasse.html in headless Chromium: the time from pressing «Tilsjå skrivereglar» to
# the complete table and chart (the page's own performance measure, taken after the next
# paint) for 1,000, 10,000 and 100,000 generated lines, from a local static server (checked
# in a worker) and from disk (checked in slices on the page's thread), and the page's
# JavaScript heap after checking 100,000 lines.
# Run on demand; it takes a minute or two.
#   BRIMT_BENCH_REPETITIONS (5)   checks per size whose median is reported
#   BRIMT_SITE                    a site already built (else scripts/build-web.sh builds it)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIMT_BUILD_DIR:-$root/build}
repetitions=${BRIMT_BENCH_REPETITIONS:-5}
site=${BRIMT_SITE:-}

bash "$root/scripts/setup.sh" --test
if [ -z "$site" ]; then
  site=${BRIMT_WEB_BUILD_DIR:-$root/build-web}/site
  bash "$root/scripts/build-web.sh" "$site" >/dev/null
fi
[ -f "$build/CMakeCache.txt" ] || BRIMT_BUILD_DIR=$build bash "$root/scripts/build.sh"
cmake --build "$build" --parallel 2 --target brimt_web_verdicts >/dev/null

BRIMT_SITE=$site BRIMT_CHECK=unused BRIMT_VERDICTS=$build/tests/web/brimt_web_verdicts \
  PYTHONPATH=$root/tests/web /usr/bin/python3 - "$repetitions" <<'PY'
import json
import os
import pathlib
import statistics
import subprocess
import sys

from page_test import LocalServer, start_browser
from class_page_test import ClassPage

repetitions = int(sys.argv[1])
site = pathlib.Path(os.environ["BRIMT_SITE"]).resolve()
out = subprocess.run([os.environ["BRIMT_VERDICTS"], "100000", "20261221"], capture_output=True,
                     check=True).stdout.decode("ascii")
texts = []
for row in out.splitlines():
    text = json.loads(row)[0]
    if len(text) <= 300 and not any(c in text for c in "\n\r") and \
            not any(0xD800 <= ord(c) <= 0xDFFF for c in text):
        texts.append(text)
texts = texts[:100000]
assert len(texts) == 100000


def measure(page, count):
    page.paste(texts[:count])
    times = []
    for _ in range(repetitions if count < 100000 else max(3, repetitions // 2)):
        page.check()
        times.append(page.driver.execute_script(
            "const m = performance.getEntriesByName('klasse-check'); return m[m.length - 1].duration"))
        assert page.driver.execute_script(
            "return document.querySelectorAll('#lines-table tbody tr').length") == min(count, 200)
    return statistics.median(times)


server = LocalServer()
driver = start_browser()
try:
    for name, url in (("server, worker", server.url.replace("index.html", "klasse.html")),
                      ("disk, page thread", site.joinpath("klasse.html").as_uri())):
        page = ClassPage(driver, url)
        for count in (1000, 10000, 100000):
            print(f"{name:18} {count:>7} lines: {measure(page, count):8.1f} ms (median)")
        driver.execute_cdp_cmd("HeapProfiler.enable", {})
        driver.execute_cdp_cmd("HeapProfiler.collectGarbage", {})
        driver.execute_cdp_cmd("Performance.enable", {})
        metrics = {m["name"]: m["value"] for m in
                   driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]}
        print(f"{name:18} page heap after 100,000 lines: "
              f"{metrics['JSHeapUsedSize'] / 2**20:.1f} MiB used, "
              f"{metrics['JSHeapTotalSize'] / 2**20:.1f} MiB total, "
              f"{int(metrics['Nodes'])} DOM nodes")
finally:
    driver.quit()
    server.close()
PY
