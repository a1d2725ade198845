"""Headless Chromium driven through Selenium, for the page tests, the screenshots and the
page benchmark; imported with this folder on the Python path, not run on its own.

  start(window=None, flags=(), logs=False)   a WebDriver for a new headless Chromium
  set_viewport(driver, width, height)         the page's viewport exactly width by height

Debian's chromium, chromium-driver and python3-selenium (scripts/setup.sh --test installs
them): run under /usr/bin/python3, whose Selenium that is, never a downloaded browser or
driver.
"""
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

BROWSER = "/usr/bin/chromium"
DRIVER = "/usr/bin/chromedriver"

# Runs as root (as CI does), with no GPU and a /dev/shm that may be small; and makes no
# requests of its own (updates, sync, first-run pages), so a page's requests are all there are.
FLAGS = ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
         "--no-first-run", "--disable-background-networking", "--disable-component-update",
         "--disable-sync", "--disable-default-apps")


def start(window=None, flags=(), logs=False):
    """A WebDriver for a new headless Chromium. window: (width, height) of its window, else
    Chromium's own size; flags: more command-line flags; logs: keep the performance log
    (every request the page makes) and the browser's console for driver.get_log()."""
    options = webdriver.ChromeOptions()
    options.binary_location = BROWSER
    for flag in FLAGS + tuple(flags):
        options.add_argument(flag)
    if window:
        options.add_argument("--window-size={},{}".format(*window))
    if logs:
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    return webdriver.Chrome(service=Service(DRIVER), options=options)


def set_viewport(driver, width, height):
    """Sizes the window so that the page's viewport (innerWidth, innerHeight) is exactly
    width by height: headless Chromium draws no frame around it, but nothing promises that."""
    driver.set_window_size(width, height)
    inner = driver.execute_script("return [innerWidth, innerHeight]")
    driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])
