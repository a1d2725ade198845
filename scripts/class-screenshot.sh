#!/usr/bin/env bash
# Photographs klasse.html in headless Chromium holding a form's answers with the pupils'
# names and the questions (docs/class-example.csv) after a check, the table showing the wrong
# ones with their pupils, questions and places marked: docs/class-screenshot.png on a laptop
# screen, docs/class-screenshot-phone.png 360 pixels wide. Builds the site first unless
# BRIMT_SITE names one already built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=${BRIMT_SITE:-${BRIMT_WEB_BUILD_DIR:-$root/build-web}/site}
out=${1:-$root/docs}

if [ -z "${BRIMT_SITE:-}" ]; then
  bash "$root/scripts/setup.sh" --test
  bash "$root/scripts/build-web.sh" "$site" >/dev/null
fi
mkdir -p "$out"
PYTHONPATH=$root/scripts/lib /usr/bin/python3 - "$site" "$out" "$root/docs/class-example.csv" <<'PY'
import pathlib
import sys

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

import chromium

site, out = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2])
example = pathlib.Path(sys.argv[3]).resolve()
driver = chromium.start(flags=("--hide-scrollbars", "--force-device-scale-factor=1"))
try:
    for name, width, height in (("class-screenshot.png", 1280, 2600),
                                ("class-screenshot-phone.png", 360, 1400)):
        chromium.set_viewport(driver, width, height)
        driver.get(site.joinpath("klasse.html").as_uri())
        WebDriverWait(driver, 10).until(lambda d: d.execute_script(
            "return performance.getEntriesByName('klasse-ready').length > 0"))
        driver.find_element(By.ID, "file").send_keys(str(example))
        WebDriverWait(driver, 10).until(
            lambda d: example.name + ":" in d.find_element(By.ID, "file-status").text)
        driver.find_element(By.ID, "check").click()
        WebDriverWait(driver, 10).until(lambda d: d.execute_script(
            "return performance.getEntriesByName('klasse-check').length > 0"))
        # The table with the wrong lines only, each with its place marked.
        driver.find_element(By.ID, "only-wrong").click()
        # On the phone, from the results down: the chart and the summary.
        if width < 500:
            driver.execute_script("document.getElementById('results').scrollIntoView()")
        driver.save_screenshot(str(out / name))
        print(f"class-screenshot: wrote {out / name}")
finally:
    driver.quit()
PY
