"""klasse.html in headless Chromium: many lines at once against the native brimt-check.

Run with Debian's /usr/bin/python3; scripts/test-web.sh passes BRIMT_SITE (the built site),
BRIMT_CHECK (the native brimt-check) and BRIMT_VERDICTS (build/tests/web/brimt_web_verdicts,
whose generated texts are the input).
"""
import csv
import functools
import http.server
import io
import shutil
import threading
import json
import os
import re
import pathlib
import subprocess
import tempfile
import time
import unittest
import urllib.parse

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select, WebDriverWait

from page_test import BrowserTestCase, LocalServer, QuietHandler, requested_urls, site_url, start_browser

SITE = pathlib.Path(os.environ["BRIMT_SITE"]).resolve()
CHECK = os.environ["BRIMT_CHECK"]
VERDICTS = os.environ["BRIMT_VERDICTS"]
CORRECT = "Brimtet er rett."


def generated_lines(count=1000, seed=20261221):
    """Generated texts that can stand on a line of their own, in UTF-8: short random ones,
    typical equations and a few long shapes (20,000 characters, cut in the view only)."""
    out = subprocess.run([VERDICTS, "900", str(seed)], capture_output=True, check=True).stdout
    lines = []
    for row in out.decode("ascii").splitlines():
        text = json.loads(row)[0]
        if "\n" in text or "\r" in text or any(0xD800 <= ord(c) <= 0xDFFF for c in text):
            continue  # no line of a file; a lone surrogate has no UTF-8 form
        lines.append(text)
    # The long shapes come last in the generator's output; keep a few of them.
    return lines[:count - 10] + lines[-10:]


def units(text):
    """Length in UTF-16 code units, as the page counts."""
    return len(text.encode("utf-16-le")) // 2


def native(args, lines):
    """brimt-check's output lines for the given input lines."""
    out = subprocess.run([CHECK, *args], input="".join(t + "\n" for t in lines),
                         capture_output=True, text=True, encoding="utf-8", check=False)
    assert out.returncode in (0, 1), out.stderr
    return out.stdout.splitlines()


class ClassPage:
    """The page's controls and what it shows, for one browser."""

    def __init__(self, driver, url):
        self.driver = driver
        driver.get(url)
        self.wait(lambda d: d.execute_script(
            "return performance.getEntriesByName('klasse-ready').length > 0"))

    def wait(self, condition, seconds=30):
        return WebDriverWait(self.driver, seconds).until(condition)

    def by_id(self, name):
        return self.driver.find_element(By.ID, name)

    def paste(self, lines):
        """Puts the lines in the text area as a paste would."""
        self.driver.execute_script(
            "var t = document.getElementById('lines'); t.value = arguments[0];"
            " t.dispatchEvent(new Event('input', {bubbles: true}))", "\n".join(lines))

    def check(self):
        runs = self.driver.execute_script(
            "return performance.getEntriesByName('klasse-check').length")
        self.by_id("check").click()
        self.wait(lambda d: d.execute_script(
            "return performance.getEntriesByName('klasse-check').length") > runs)

    def rows(self):
        """Every row of the table over all its pages: (line, equation, notice, marked, href)."""
        while self.by_id("previous-page").is_enabled():
            self.by_id("previous-page").click()
        rows = []
        while True:
            rows += self.driver.execute_script("""
                return [...document.querySelectorAll('#lines-table tbody tr')].map((tr) => {
                  const mark = tr.cells[1].querySelector('mark');
                  const link = tr.cells[2].querySelector('a');
                  return [Number(tr.cells[0].textContent), tr.cells[1].textContent,
                          tr.cells[2].textContent, mark ? mark.textContent : null,
                          link ? link.getAttribute('href') : null];
                });""")
            following = self.by_id("next-page")
            if not following.is_enabled():
                return rows
            following.click()

    def summary(self):
        """The summary table as brimt-check --summary --tsv writes it."""
        rows = self.driver.execute_script("""
            return [...document.querySelectorAll('#summary tbody tr')].map(
              (tr) => [...tr.cells].map((td) => td.textContent));""")
        total = self.by_id("summary-total").get_property("textContent")
        digits = lambda s: "".join(c for c in s if c.isdigit())
        return ([f"{stage}\t{digits(count)}\t{notice}" for stage, notice, count in rows] +
                [f"total\t{digits(total)}"])

    def csv_export(self, folder):
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": str(folder)})
        self.by_id("export-csv").click()
        target = pathlib.Path(folder, "brimt-klasse.csv")
        self.wait(lambda d: target.exists() and target.stat().st_size > 0)
        time.sleep(0.2)
        return target.read_bytes()


class ClassPageTest(BrowserTestCase):
    """1,000 generated lines, pasted into the page opened from disk (checked on the page's
    own thread, as Chromium starts no worker for a file:// page)."""

    @classmethod
    def setUpClass(cls):
        cls.lines = generated_lines()
        super().setUpClass()
        cls.page = ClassPage(cls.driver, site_url("klasse.html"))
        cls.page.paste(cls.lines)
        cls.page.check()
        cls.rows = cls.page.rows()

    def setUp(self):
        Select(self.page.by_id("rule-filter")).select_by_value("")
        if self.page.by_id("only-wrong").is_selected():
            self.page.by_id("only-wrong").click()

    def test_every_row_has_the_native_notice_and_the_native_place(self):
        self.assertEqual(len(self.lines), 1000)
        self.assertEqual([r[0] for r in self.rows], list(range(1, 1001)))
        expected = native(["--tsv", "--where"], self.lines)
        for (line, equation, notice, marked, href), text, tsv in zip(self.rows, self.lines, expected):
            stage, native_notice, first, last = tsv.split("\t")
            self.assertEqual(notice, native_notice, f"line {line}: {text!r}")
            self.assertEqual(href is None, stage == "0", f"line {line}")
            if href is not None:
                self.assertRegex(href, r"^reglar\.html#regel-\d+[a-h]?$")
            if units(text) <= 120:
                self.assertEqual(equation, text, f"line {line}")
                place = text[int(first) - 1:int(last)] if first != "0" else None
                self.assertEqual(marked, place, f"line {line}: {text!r}")
            else:
                # Cut in the view, around the place, which stays marked.
                shown = equation.strip("\u2026")
                self.assertIn(shown, text, f"line {line}")
                self.assertLessEqual(units(shown), 120, f"line {line}")
                self.assertEqual(marked is None, first == "0", f"line {line}")
        self.assertGreater(len({r[2] for r in self.rows}), 15, "the input reaches many notices")

    def test_each_rule_links_to_its_own_section(self):
        links = {}
        for _, _, notice, _, href in self.rows:
            if href:
                links.setdefault(notice, set()).add(href)
        self.assertTrue(all(len(h) == 1 for h in links.values()))
        self.assertEqual(len({h.pop() for h in links.values()}), len(links))

    def test_summary_table_counts_equal_brimt_check_summary(self):
        self.assertEqual(self.page.summary(), native(["--summary", "--tsv"], self.lines))

    def visible_notices(self):
        return [r[2] for r in self.page.rows()]

    def test_only_wrong_leaves_out_the_correct_lines(self):
        self.page.by_id("only-wrong").click()
        notices = self.visible_notices()
        self.assertEqual(len(notices), sum(1 for r in self.rows if r[2] != CORRECT))
        self.assertNotIn(CORRECT, notices)
        self.assertLess(len(notices), len(self.rows))

    def test_the_rule_filter_keeps_only_that_notice(self):
        options = Select(self.page.by_id("rule-filter")).options[1:]
        self.assertNotIn(CORRECT, [o.text for o in options])
        # The options follow stage order.
        # Each option names its rule as reglar.html does: "Regel 18: " and the notice.
        named = [re.fullmatch(r"Regel (\d+): (.+)", o.text) for o in options]
        self.assertTrue(all(named), [o.text for o in options])
        stages = [int(m[1]) for m in named]
        self.assertEqual(stages, sorted(stages))
        option = options[len(options) // 2]
        notice = named[len(options) // 2][2]
        Select(self.page.by_id("rule-filter")).select_by_value(option.get_attribute("value"))
        notices = self.visible_notices()
        self.assertEqual(notices, [r[2] for r in self.rows if r[2] == notice])
        self.assertTrue(notices)

    def test_a_bar_click_filters_the_table_to_its_rule(self):
        bars = self.driver.find_elements(By.CSS_SELECTOR, "#chart .bar")
        counts = {line.split("\t")[2]: int(line.split("\t")[1])
                  for line in self.page.summary()[:-1] if not line.startswith("0\t")}
        self.assertEqual(len(bars), len(counts))
        bar = bars[-1]
        notice = bar.get_attribute("aria-label").split("«", 1)[1].rsplit("»", 1)[0]
        bar.click()
        notices = self.visible_notices()
        self.assertEqual(len(notices), counts[notice])
        self.assertEqual(set(notices), {notice})
        # Every bar's label links to the explanation of its rule.
        hrefs = self.driver.execute_script(
            "return [...document.querySelectorAll('#chart a')].map((a) => a.getAttribute('href'))")
        self.assertEqual(len(hrefs), len(bars))
        self.assertTrue(all("reglar.html#regel-" in h for h in hrefs))
        # The label names the rule as reglar.html does, and its full notice is the tooltip.
        labels = self.driver.execute_script("""
            return [...document.querySelectorAll('#chart a text')].map((t) =>
              [t.firstChild.textContent, t.querySelector('title').textContent]);""")
        for label, notice in labels:
            self.assertRegex(label, r"^Regel \d+: ")
            self.assertTrue(notice.startswith(label[label.index(": ") + 2:].rstrip("\u2026")), label)

    def test_csv_export_equals_brimt_check_tsv_where(self):
        with tempfile.TemporaryDirectory() as folder:
            data = self.page.csv_export(folder)
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"))
        records = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline="")))
        self.assertEqual(records[0], ["linje", "brimt", "regel", "melding", "fyrste teikn", "siste teikn"])
        expected = native(["--tsv", "--where"], self.lines)
        self.assertEqual(len(records) - 1, len(expected))
        for number, (record, text, tsv) in enumerate(zip(records[1:], self.lines, expected), 1):
            self.assertEqual(record[:2], [str(number), text])
            self.assertEqual("\t".join(record[2:]), tsv, f"line {number}")

    def test_phone_width_needs_no_sideways_scrolling(self):
        self.driver.set_window_size(360, 740)
        try:
            time.sleep(0.5)  # the chart is drawn again for the new width
            width = self.driver.execute_script("return document.documentElement.clientWidth")
            self.assertLessEqual(width, 360)
            self.assertLessEqual(
                self.driver.execute_script("return document.documentElement.scrollWidth"), width)
            chart = self.driver.execute_script(
                "return document.querySelector('#chart svg').getBoundingClientRect().right")
            self.assertLessEqual(chart, width)
        finally:
            self.driver.set_window_size(1280, 800)

    def test_copy_puts_the_csv_on_the_clipboard(self):
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.page.by_id("copy").click()
        self.page.wait(lambda d: self.page.by_id("copy-status").text)
        copied = self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], (e) => arguments[0]('error ' + e))")
        self.assertEqual(copied.splitlines()[1].split(",")[0], "1")
        self.assertEqual(len(copied.splitlines()), 1001)


class FileTest(BrowserTestCase):
    """Files opened through the picker or dropped on the page."""

    def setUp(self):
        self.page = ClassPage(self.driver, site_url("klasse.html"))
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def open(self, name, data):
        path = pathlib.Path(self.folder.name, name)
        path.write_bytes(data)
        self.page.by_id("file").send_keys(str(path))
        self.page.wait(lambda d: name + ":" in self.page.by_id("file-status").text)

    def test_a_file_gives_what_pasting_its_lines_gives(self):
        lines = generated_lines(300, seed=7)
        self.page.paste(lines)
        self.page.check()
        pasted = (self.page.rows(), self.page.summary())
        self.page.paste([])
        self.open("klassen.txt", "".join(t + "\r\n" for t in lines).encode("utf-8"))
        self.page.check()
        self.assertEqual((self.page.rows(), self.page.summary()), pasted)

    def equations(self):
        return [r[1] for r in self.page.rows()]

    def test_csv_answers_with_quoted_fields(self):
        # Under a header the answers' column is the one of equations; an empty record is no
        # row, and a lone "\r" ends a record as "\r\n" does.
        cases = [
            ("semikolon.csv",
             b'\xef\xbb\xbfbrimt;namn\r\n"x = 3";"Kari ""K"" Nordmann"\r\n"x=""3";Ola\r\n'
             b'xx=3;"Per;\nP\xc3\xa5l"\r\n"x=(3\n)";Nils\r\n\r\n2\xc2\xb7x=4\n',
             ["x = 3", 'x="3', "xx=3", "x=(3\n)", "2\u00b7x=4"]),
            ("komma.csv", b'"x=1,5",a\n"2,(x)=4"\nx=3,"b\n,c"\n',
             ["x=1,5", "2,(x)=4", "x=3"]),
            ("ein kolonne.CSV", b"x=3\nx=3\r", ["x=3", "x=3"]),
        ]
        for name, data, expected in cases:
            with self.subTest(name):
                self.open(name, data)
                self.page.check()
                self.assertEqual(self.equations(), expected)

    def test_text_file_lines_as_brimt_check_reads_them(self):
        # One "\r" before "\n" belongs to the ending; a lone "\r" and a last line without
        # "\n" stay.
        self.open("linjer.txt", b"x=3\r\n x = 3 \r\r\nx=3\rx=3\nxx=3")
        self.page.check()
        self.assertEqual(self.equations(), ["x=3", " x = 3 \r", "x=3\rx=3", "xx=3"])

    def test_a_dropped_file_is_opened(self):
        self.driver.execute_script("""
            const data = new DataTransfer();
            data.items.add(new File(['x=3\\nxx=3\\n'], 'sleppt.txt', {type: 'text/plain'}));
            document.getElementById('drop-zone').dispatchEvent(
              new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));""")
        self.page.wait(lambda d: "sleppt.txt:" in self.page.by_id("file-status").text)
        self.page.check()
        self.assertEqual([r[2] for r in self.page.rows()],
                         [CORRECT, "Brimtet skal ha éi nufe som x."])

    def test_empty_input(self):
        self.page.check()
        self.assertEqual(self.page.rows(), [])
        self.assertEqual(self.page.summary(), ["total\t0"])


class ServedTest(unittest.TestCase):
    """From a static server the page checks in a worker; same verdicts, no other host."""

    def test_worker_gives_the_same_table_and_asks_no_other_host(self):
        lines = generated_lines(400, seed=11)
        server = LocalServer()
        driver = start_browser()
        try:
            page = ClassPage(driver, server.url.replace("index.html", "klasse.html"))
            page.paste(lines)
            page.check()
            rows, summary = page.rows(), page.summary()
            urls = requested_urls(driver)
            errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        finally:
            driver.quit()
            server.close()
        self.assertIn("/klasse-worker.js", server.paths)
        self.assertEqual([r[2] for r in rows], [line.split("\t")[1] for line in native(["--tsv"], lines)])
        self.assertEqual(summary, native(["--summary", "--tsv"], lines))
        self.assertEqual(errors, [])
        for u in urls:
            self.assertTrue(u.startswith("data:") or urllib.parse.urlsplit(u).hostname == "127.0.0.1",
                            f"request to {u[:100]}")

    def test_a_worker_that_cannot_load_leaves_the_check_to_the_page(self):
        lines = generated_lines(200, seed=13)
        with tempfile.TemporaryDirectory() as folder:
            shutil.copytree(SITE, folder, dirs_exist_ok=True)
            pathlib.Path(folder, "klasse-worker.js").unlink()
            server = http.server.ThreadingHTTPServer(
                ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
            threading.Thread(target=server.serve_forever, daemon=True).start()
            driver = start_browser()
            try:
                page = ClassPage(driver, f"http://127.0.0.1:{server.server_port}/klasse.html")
                page.paste(lines)
                page.check()
                summary = page.summary()
            finally:
                driver.quit()
                server.shutdown()
                server.server_close()
        self.assertEqual(summary, native(["--summary", "--tsv"], lines))


class LinesWithoutAVerdictTest(unittest.TestCase):
    """A line that the checker cannot check gets the row brimt-check gives it, and the lines
    after it are checked by a fresh checker: on the page's thread from disk, in the worker from
    a server. The site's checker runs with a memory that cannot grow, as when the browser has
    no more to give, so that a line of ten million characters does not fit; and one text makes
    its check abort, as the module does when its own memory runs out, leaving that checker
    useless."""

    LONG = "x=" + "1+" * 5_000_000 + "1"
    ABORTING = "x = kræsj"
    # Before and after the checker's own script, in the copy of the site.
    BEFORE = ("WebAssembly.Memory.prototype.grow = function () {"
              " throw new RangeError('Maximum memory size exceeded'); };\n")
    AFTER = """
        BrimtChecker = (function (load) {
          return function () {
            return load().then(function (c) {
              return Object.assign({}, c, { check: function (text) {
                if (c.aborted) throw new WebAssembly.RuntimeError('Aborted() before');
                if (text === %s) { c.aborted = true; throw new WebAssembly.RuntimeError('Aborted()'); }
                return c.check(text);
              } });
            });
          };
        })(BrimtChecker);
        """ % json.dumps(ABORTING)

    def test_the_line_gets_its_row_and_the_run_goes_on(self):
        ordinary = generated_lines(200, seed=17)
        lines = ordinary[:60] + [self.LONG] + ordinary[60:140] + [self.ABORTING] + ordinary[140:]
        tsv = native(["--tsv", "--where"], ordinary)
        rows = {60: "-\tFeil: teksten fekk ikkje plass i minnet.\t0\t0",
                141: "-\tFeil: tilsynet stoppa med ein feil.\t0\t0"}
        expected = tsv[:60] + [rows[60]] + tsv[60:140] + [rows[141]] + tsv[140:]
        summary = native(["--summary", "--tsv"], ordinary)
        total = int(summary.pop().split("\t")[1])
        summary += ["-\t1\t" + rows[60].split("\t")[1], "-\t1\t" + rows[141].split("\t")[1],
                    f"total\t{total + 2}"]
        with tempfile.TemporaryDirectory() as folder:
            shutil.copytree(SITE, folder, dirs_exist_ok=True)
            checker = pathlib.Path(folder, "brimt-checker.js")
            checker.write_text(self.BEFORE + checker.read_text("utf-8") + self.AFTER, "utf-8")
            server = LocalServer(folder)
            try:
                for how, url, worker in [
                        ("from disk, on the page's thread", pathlib.Path(folder, "klasse.html").as_uri(), False),
                        ("from a server, in the worker", server.url.replace("index.html", "klasse.html"), True)]:
                    with self.subTest(how):
                        self.check_page(url, lines, expected, summary)
                        self.assertEqual("/klasse-worker.js" in server.paths, worker)
            finally:
                server.close()

    def check_page(self, url, lines, expected, summary):
        driver = start_browser()
        try:
            page = ClassPage(driver, url)
            # The ten million characters are made in the page; the text area, which takes
            # many seconds to lay them out, is hidden meanwhile.
            driver.execute_script("""
                var t = document.getElementById('lines'), lines = arguments[0];
                t.style.display = 'none';
                lines[arguments[1]] = 'x=' + '1+'.repeat(5e6) + '1';
                t.value = lines.join('\\n');""", [t if t != self.LONG else "" for t in lines],
                lines.index(self.LONG))
            page.check()
            rows = page.rows()
            self.assertEqual([r[2] for r in rows], [t.split("\t")[1] for t in expected])
            for number in (61, 142):
                _, equation, _, marked, href = rows[number - 1]
                self.assertEqual((marked, href), (None, None), f"line {number}")
                self.assertIn(equation.strip("\u2026"), lines[number - 1])
            self.assertEqual(page.summary(), summary)
            # Such a row is a notice of its own in the filter.
            Select(page.by_id("rule-filter")).select_by_visible_text(expected[141].split("\t")[1])
            self.assertEqual([r[0] for r in page.rows()], [142])
            with tempfile.TemporaryDirectory() as downloads:
                data = page.csv_export(downloads)
            csv.field_size_limit(2 * len(self.LONG))
            records = list(csv.reader(io.StringIO(data.decode("utf-8-sig"), newline="")))
            self.assertEqual([r[:2] for r in records[1:]], [[str(n), t] for n, t in enumerate(lines, 1)])
            self.assertEqual(["\t".join(r[2:]) for r in records[1:]], expected)
        finally:
            driver.quit()


if __name__ == "__main__":
    unittest.main(verbosity=2)
