"""The site installed and used without a network, in headless Chromium: its manifest, its
service worker (sw.js), the line that says the site is ready, a new build, and the pages from
disk, which stay without a worker.

The site is served from a folder of its own (/site/ on 127.0.0.1), as a host may publish it,
and a page outside it (/probe.html) watches the worker without being one of its pages.
Run with Debian's /usr/bin/python3; scripts/test-web.sh passes BRIMT_SITE (the built site),
BRIMT_CHECK (the native brimt-check) and BRIMT_VERDICTS (brimt_web_verdicts).
"""
import functools
import http.server
import os
import pathlib
import shutil
import subprocess
import tempfile
import threading
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from class_page_test import ClassPage, generated_lines, native as native_lines
from page_test import LocalServer, QuietHandler, native, start_browser

SITE = pathlib.Path(os.environ["BRIMT_SITE"]).resolve()
MAKE_SW = pathlib.Path(__file__).resolve().parents[2] / "web" / "make-sw.js"
READY = "Klar til bruk utan nett"
# A file that is no part of the build, put into the copy before the worker is made: the
# worker caches what the folder holds, a name to escape in a folder of its own included.
ADDED = ("døme/ei side.html",
         '<!doctype html><html lang="nn"><meta charset="utf-8"><title>Døme</title><p>Eit døme.</p></html>')
PROBE = "<!doctype html><title>probe</title>"


def make_copy(root, change=None):
    """A copy of the site in root/site, with ADDED, changed by change(site) where given and
    its worker made again as the build makes it; and root/probe.html."""
    site = root / "site"
    shutil.copytree(SITE, site)
    added = site / ADDED[0]
    added.parent.mkdir()
    added.write_text(ADDED[1], "utf-8")
    if change:
        change(site)
    subprocess.run(["node", str(MAKE_SW), str(site)], check=True)
    (root / "probe.html").write_text(PROBE, "utf-8")


def serve_copy(root, port=0, change=None):
    make_copy(root, change)
    server = LocalServer(root, port)
    server.base = f"http://127.0.0.1:{server.server.server_port}/"
    return server


def wait(driver, condition, seconds=20):
    return WebDriverWait(driver, seconds).until(condition)


def wait_ready(driver):
    wait(driver, lambda d: d.find_element(By.ID, "offline-status").text == READY)


def settled_caches(driver, base):
    """From the probe page, once the site's worker is active and none waits: the cache names."""
    driver.get(base + "probe.html")
    state = """
        var done = arguments[1];
        navigator.serviceWorker.getRegistration(arguments[0]).then(function (r) {
          return caches.keys().then(function (names) {
            done(r.active && r.active.state === 'activated' && !r.waiting && !r.installing ? names : null);
          });
        });"""
    return wait(driver, lambda d: d.execute_async_script(state, base + "site/"))


def ax_node(driver, element_id):
    """Chromium's accessibility node of one element, as a screen reader gets it."""
    element = driver.execute_cdp_cmd("Runtime.evaluate", {
        "expression": f"document.getElementById('{element_id}')"})["result"]["objectId"]
    return driver.execute_cdp_cmd("Accessibility.getPartialAXTree", {
        "objectId": element, "fetchRelatives": False})["nodes"][0]


def ax_property(node, name):
    return next((p["value"].get("value") for p in node.get("properties", []) if p["name"] == name), None)


def build_of(site):
    """The hash make-sw.js wrote into the worker."""
    line = next(l for l in (site / "sw.js").read_text("utf-8").splitlines() if l.startswith("var kBuild"))
    return line.split("'")[1]


def site_files(site):
    return sorted(str(p.relative_to(site)) for p in site.rglob("*") if p.is_file() and p.name != "sw.js")


class OfflineTest(unittest.TestCase):
    """Visited once, until the page says it is ready; then the server stops, and every page
    opens and checks from the worker's cache."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        cls.addClassCleanup(cls.folder.cleanup)
        cls.root = pathlib.Path(cls.folder.name)
        server = serve_copy(cls.root)
        cls.base = server.base + "site/"
        cls.driver = start_browser()
        cls.addClassCleanup(cls.driver.quit)
        try:
            cls.driver.get(cls.base + "index.html")
            # Ready on the first visit, which the worker does not control: its cache is full.
            wait_ready(cls.driver)
            cls.first_controlled = cls.driver.execute_script("return !!navigator.serviceWorker.controller")
        finally:
            # The server itself goes: the browser's offline mode would leave out the worker.
            server.close()
        # Nor may the browser's HTTP cache answer in the worker's place.
        cls.driver.execute_cdp_cmd("Network.clearBrowserCache", {})

    def open(self, page):
        self.driver.get(self.base + page)
        return self.driver.execute_script("return [document.title, location.href]")

    def test_the_cache_holds_every_file_of_the_site(self):
        self.assertFalse(self.first_controlled)
        self.open("index.html")
        names, keys = self.driver.execute_async_script("""
            var done = arguments[0];
            caches.keys().then(function (names) {
              return caches.open(names[0]).then(function (c) { return c.keys(); }).then(function (keys) {
                done([names, keys.map(function (k) { return decodeURIComponent(k.url); })]);
              });
            });""")
        site = self.root / "site"
        self.assertEqual(names, [f"brimt {self.base} {build_of(site)}"])
        self.assertEqual(sorted(keys), [self.base + f for f in site_files(site)])
        self.assertIn(ADDED[0], site_files(site))

    def test_every_page_opens(self):
        for page, title in [("index.html", "Brimt - tilsyn av skrivereglar"),
                            ("", "Brimt - tilsyn av skrivereglar"),
                            ("index.html?brimt=x%3D3", "Brimt - tilsyn av skrivereglar"),
                            ("reglar.html#regel-18a", "Skrivereglane - Brimt"),
                            ("klasse.html", "Brimt - skrivereglane for heile klassen"),
                            ("d%C3%B8me/ei%20side.html", "Døme")]:
            with self.subTest(page):
                self.assertEqual(self.open(page), [title, self.base + page])
                self.assertTrue(self.driver.execute_script("return !!navigator.serviceWorker.controller"))
        # The fragment still leads to its rule.
        self.open("reglar.html#regel-18a")
        self.assertEqual(self.driver.execute_script("return document.querySelector(':target').id"),
                         "regel-18a")

    def test_the_main_page_checks(self):
        # (page, the text the link put in the field)
        for page, linked in (("index.html", ""), ("index.html?brimt=x%3D3", "x=3")):
            with self.subTest(page):
                self.open(page)
                wait(self.driver, lambda d: d.execute_script(
                    "return performance.getEntriesByName('brimt-ready').length > 0"))
                field = self.driver.find_element(By.ID, "field")
                self.assertEqual(field.get_property("value"), linked)
                text = "2·(x-3)=4+"
                field.send_keys(Keys.CONTROL, "a")
                field.send_keys(text, Keys.ENTER)
                wait(self.driver, lambda d: d.find_element(By.ID, "notice").get_property("open"))
                self.assertEqual(self.driver.find_element(By.ID, "notice-text").get_property("textContent"),
                                 native(text)[1])
                wait_ready(self.driver)

    def test_the_class_page_checks_in_its_worker(self):
        lines = generated_lines(300, seed=19)
        # A tab of its own, whose workers are this page's: a page of an earlier test may
        # still keep one in the back-forward cache.
        first = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        try:
            page = ClassPage(self.driver, self.base + "klasse.html")
            page.paste(lines)
            page.check()
            self.assertEqual(page.summary(), native_lines(["--summary", "--tsv"], lines))
            # The page's worker, which imports the checker, is still there: it did the check
            # (one that cannot load is ended, and the page checks on its own thread).
            tab = self.driver.execute_cdp_cmd("Target.getTargetInfo", {})["targetInfo"]["targetId"]
            workers = [t["url"] for t in self.driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]
                       if t["type"] == "worker" and t.get("parentId") == tab]
            self.assertEqual(workers, [self.base + "klasse-worker.js"])
        finally:
            self.driver.close()
            self.driver.switch_to.window(first)


class HiddenExtensionHandler(QuietHandler):
    """As a host that hides ".html": it sends reglar.html on to reglar, which is reglar.html."""

    def do_GET(self):
        if self.path.endswith(".html"):
            self.send_response(301)
            self.send_header("Location", self.path[:-len(".html")])
            self.end_headers()
            return
        if os.path.isfile(self.translate_path(self.path) + ".html"):
            self.path += ".html"
        super().do_GET()


class HiddenExtensionTest(unittest.TestCase):
    """From a host that hides ".html", the worker keeps the pages, not the redirections,
    which the browser would refuse for a page it opens; a page opens by either name."""

    def test_pages_open_by_either_name(self):
        with tempfile.TemporaryDirectory() as folder:
            make_copy(pathlib.Path(folder))
            server = http.server.ThreadingHTTPServer(
                ("127.0.0.1", 0), functools.partial(HiddenExtensionHandler, directory=folder))
            threading.Thread(target=server.serve_forever, daemon=True).start()
            base = f"http://127.0.0.1:{server.server_port}/site/"
            driver = start_browser()
            try:
                driver.get(base + "index.html")
                self.assertEqual(driver.current_url, base + "index")
                wait_ready(driver)
                driver.refresh()
                self.assertTrue(driver.execute_script("return !!navigator.serviceWorker.controller"))
                server.shutdown()
                server.server_close()
                driver.execute_cdp_cmd("Network.clearBrowserCache", {})
                for page, title in [("index.html", "Brimt - tilsyn av skrivereglar"),
                                    ("index", "Brimt - tilsyn av skrivereglar"),
                                    ("reglar.html#regel-18a", "Skrivereglane - Brimt"),
                                    ("reglar", "Skrivereglane - Brimt")]:
                    with self.subTest(page):
                        driver.get(base + page)
                        self.assertEqual(driver.title, title)
            finally:
                driver.quit()
                server.shutdown()
                server.server_close()


class InstallTest(unittest.TestCase):
    """Served, each page links the manifest, Chromium would install the site, and the page
    tells once, quietly, that it is ready."""

    def test_each_page_is_installable_and_says_when_it_is_ready(self):
        with tempfile.TemporaryDirectory() as folder:
            server = serve_copy(pathlib.Path(folder))
            driver = start_browser()
            try:
                for page in ("index.html", "klasse.html", "reglar.html"):
                    with self.subTest(page):
                        driver.get(server.base + "site/" + page)
                        wait_ready(driver)
                        self.assertEqual(driver.execute_cdp_cmd("Page.getInstallabilityErrors", {}),
                                         {"installabilityErrors": []})
                        manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
                        self.assertEqual((manifest["url"], manifest["errors"]),
                                         (server.base + "site/brimt.webmanifest", []))
                        # A polite live region, heard once as its text comes.
                        status = ax_node(driver, "offline-status")
                        self.assertEqual((status["role"]["value"], ax_property(status, "live")),
                                         ("status", "polite"))
                        errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
                        self.assertEqual(errors, [])
            finally:
                driver.quit()
                server.close()


class UpdateTest(unittest.TestCase):
    """A new build served at the same address: the open page keeps its own build's files
    while the new worker installs, the next visit gets the new build, whose worker has
    removed the old cache, and that build too works without a network."""

    OLD_LINK = "Mange brimt om gongen: heile klassen"
    NEW_LINK = "Mange brimt om gongen: ein heil klasse"
    NEW_CHECKER = "\n// the new build\n"

    def change(self, site):
        index = site / "index.html"
        index.write_text(index.read_text("utf-8").replace(self.OLD_LINK, self.NEW_LINK), "utf-8")
        checker = site / "brimt-checker.js"
        checker.write_text(checker.read_text("utf-8") + self.NEW_CHECKER, "utf-8")

    def link_text(self):
        return self.driver.find_element(By.CSS_SELECTOR, ".page-link a").text

    def late_checker(self):
        """brimt-checker.js as the open page would load it again, after a failed check."""
        return self.driver.execute_async_script("""
            var done = arguments[0];
            fetch('brimt-checker.js').then(function (r) { return r.text(); }).then(done);""")

    def test_a_new_build_replaces_the_old_one_at_the_next_visit(self):
        with tempfile.TemporaryDirectory() as old, tempfile.TemporaryDirectory() as new:
            server = serve_copy(pathlib.Path(old))
            base = server.base
            self.driver = driver = start_browser()
            try:
                driver.get(base + "site/index.html")
                wait_ready(driver)
                old_build = build_of(pathlib.Path(old, "site"))
                server.close()
                server = serve_copy(pathlib.Path(new), server.server.server_port, self.change)
                new_build = build_of(pathlib.Path(new, "site"))
                self.assertNotEqual(new_build, old_build)

                driver.get(base + "site/index.html")
                self.assertEqual(self.link_text(), self.OLD_LINK)
                wait(driver, lambda d: d.execute_async_script("""
                    var done = arguments[0];
                    navigator.serviceWorker.getRegistration().then(function (r) { done(!!r.waiting); });"""))
                # The new worker is installed and waits; this page still gets its own files.
                self.assertNotIn(self.NEW_CHECKER, self.late_checker())

                # Away from the site (the tab closed, another site), and back.
                self.assertEqual(settled_caches(driver, base), [f"brimt {base}site/ {new_build}"])
                driver.get(base + "site/index.html")
                self.assertEqual(self.link_text(), self.NEW_LINK)
                self.assertIn(self.NEW_CHECKER, self.late_checker())

                server.close()
                driver.refresh()
                self.assertEqual(self.link_text(), self.NEW_LINK)
                self.assertIn(self.NEW_CHECKER, self.late_checker())
            finally:
                driver.quit()
                server.close()


class FromDiskTest(unittest.TestCase):
    """Opened from disk nothing changes: no worker, no manifest, no line, no error."""

    def test_no_worker_and_no_error(self):
        driver = start_browser()
        try:
            for page in ("index.html", "klasse.html", "reglar.html"):
                with self.subTest(page):
                    driver.get(SITE.joinpath(page).as_uri())
                    driver.execute_script("return new Promise(function (done) {"
                                          " if (document.readyState === 'complete') done();"
                                          " else addEventListener('load', function () { done(); }); })")
                    self.assertEqual(driver.find_element(By.ID, "offline-status").get_property("textContent"), "")
                    self.assertIsNone(driver.execute_script("return document.querySelector('link[rel=manifest]')"))
                    targets = driver.execute_cdp_cmd("Target.getTargets", {})["targetInfos"]
                    self.assertEqual([t for t in targets if t["type"] == "service_worker"], [])
                    errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
                    self.assertEqual(errors, [])
            driver.get(SITE.joinpath("index.html").as_uri())
            wait(driver, lambda d: d.execute_script("return performance.getEntriesByName('brimt-ready').length > 0"))
            driver.find_element(By.ID, "field").send_keys("x=1", Keys.ENTER)
            wait(driver, lambda d: d.find_element(By.ID, "notice").get_property("open"))
            self.assertEqual(driver.find_element(By.ID, "notice-text").text, "Brimtet er rett.")
        finally:
            driver.quit()


if __name__ == "__main__":
    unittest.main(verbosity=2)
