#!/usr/bin/env bash
# Photographs the page in headless Chromium with the notice of an equation open and the
# place that breaks the rule marked in the field: docs/web-screenshot.png on a laptop screen,
# docs/web-screenshot-phone.png 360 pixels wide, docs/web-why.png with "Kvifor?" opened
# under the notice, and docs/web-live.png with "Sjekk medan eg skriv" on, after a pause in the
# typing. Builds the site first.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=${BRIMT_WEB_BUILD_DIR:-$root/build-web}/site
out=${1:-$root/docs}

bash "$root/scripts/setup.sh" --test
bash "$root/scripts/build-web.sh" "$site" >/dev/null
mkdir -p "$out"
PYTHONPATH=$root/scripts/lib /usr/bin/python3 - "$site" "$out" <<'PY'
import pathlib
import sys

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import chromium

site, out = pathlib.Path(sys.argv[1]).resolve(), pathlib.Path(sys.argv[2])
driver = chromium.start(flags=("--hide-scrollbars", "--force-device-scale-factor=1"))
try:
    # The laptop shot tall enough that the notice leaves the field in view.
    for name, width, height, why in (("web-screenshot.png", 1280, 560, False),
                                     ("web-screenshot-phone.png", 360, 740, False),
                                     ("web-why.png", 1280, 720, True)):
        chromium.set_viewport(driver, width, height)
        driver.get(site.joinpath("index.html").as_uri())
        WebDriverWait(driver, 10).until(lambda d: d.execute_script(
            "return performance.getEntriesByName('brimt-ready').length > 0"))
        field = driver.find_element(By.ID, "field")
        field.send_keys("2\u00b7(x-3)+1=4")
        field.send_keys(Keys.ENTER)
        WebDriverWait(driver, 10).until(
            lambda d: d.find_element(By.ID, "notice").get_property("open"))
        assert driver.find_element(By.CSS_SELECTOR, "#field-mirror mark").text
        if why:
            driver.find_element(By.CSS_SELECTOR, "#why summary").click()
            assert driver.find_element(By.ID, "why-text").text
        driver.save_screenshot(str(out / name))
        print(f"web-screenshot: wrote {out / name}")

    # Checked as the pupil types: the switch on, the place marked and the notice below the
    # field. The device's setting is put back afterwards.
    chromium.set_viewport(driver, 1280, 400)
    driver.get(site.joinpath("index.html").as_uri())
    driver.find_element(By.CSS_SELECTOR, ".live-switch").click()
    field = driver.find_element(By.ID, "field")
    field.send_keys("2\u00b7(x-3)+1=4")
    WebDriverWait(driver, 10).until(lambda d: "fault" in d.find_element(By.ID, "live-result").get_attribute("class"))
    driver.execute_script("document.activeElement.blur()")
    driver.save_screenshot(str(out / "web-live.png"))
    driver.execute_script("localStorage.clear()")
    print(f"web-screenshot: wrote {out / 'web-live.png'}")
finally:
    driver.quit()
PY
