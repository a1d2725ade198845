"""klasse.html in headless Chromium: many lines at once against the native brimt-check.

Run with Debian's /usr/bin/python3; scripts/test-web.sh passes BRIMT_SITE (the built site),
BRIMT_CHECK (the native brimt-check) and BRIMT_VERDICTS (build/tests/web/brimt_web_verdicts,
whose generated texts are the input).
"""
import csv
import datetime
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

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

from page_test import BrowserTestCase, LocalServer, QuietHandler, requested_urls, site_url, start_browser

SITE = pathlib.Path(os.environ["BRIMT_SITE"]).resolve()
CHECK = os.environ["BRIMT_CHECK"]
VERDICTS = os.environ["BRIMT_VERDICTS"]
CORRECT = "Brimtet er rett."
BLANK = "Tomt svar"
# What a spreadsheet would take for a formula, which the export and the copy write after "'".
FORMULA_STARTS = ("=", "+", "-", "@", "\t", "\r")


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


def guarded(field):
    """A field as the export writes it."""
    return "'" + field if field.startswith(FORMULA_STARTS) else field


def records(text, separator):
    """The records of the export (";") or of the copy (a tab), the byte order mark dropped."""
    return list(csv.reader(io.StringIO(text.lstrip("\ufeff"), newline=""), delimiter=separator))


def today():
    return datetime.date.today().isoformat()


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
        """Every row of the table over all its pages: (line, equation, notice, marked, href);
        the line as a number, its grouping space left out. The columns are found by their
        headers, as a file with pupils and questions has two more."""
        while self.by_id("previous-page").is_enabled():
            self.by_id("previous-page").click()
        rows = []
        while True:
            rows += self.driver.execute_script("""
                const labels = [...document.querySelectorAll('#lines-table thead button')].map(
                  (b) => b.firstChild.textContent);
                const [line, equation, notice] = ['Linje', 'Brimt', 'Melding'].map((l) => labels.indexOf(l));
                return [...document.querySelectorAll('#lines-table tbody tr')].map((tr) => {
                  const mark = tr.cells[equation].querySelector('mark');
                  const link = tr.cells[notice].querySelector('a');
                  return [Number(tr.cells[line].textContent.replace(/\s/g, '')), tr.cells[equation].textContent,
                          tr.cells[notice].textContent, mark ? mark.textContent : null,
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
        """The bytes of the file «Last ned CSV» gives; its name is in self.export_name."""
        self.driver.execute_cdp_cmd("Page.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": str(folder)})
        self.by_id("export-csv").click()
        self.export_name = self.by_id("export-csv").get_attribute("download")
        target = pathlib.Path(folder, self.export_name)
        self.wait(lambda d: target.exists() and target.stat().st_size > 0)
        time.sleep(0.2)
        data = target.read_bytes()
        target.unlink()
        return data

    def copied(self):
        """What «Kopier resultata» puts on the clipboard."""
        self.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.driver.execute_script("document.getElementById('copy-status').textContent = ''")
        self.by_id("copy").click()
        self.wait(lambda d: self.by_id("copy-status").text)
        return self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], (e) => arguments[0]('error ' + e))")

    def sort_by(self, label, direction):
        """Presses the column's header until it sorts that way ("ascending", "descending")."""
        header = self.driver.find_element(By.XPATH, f"//table[@id='lines-table']//th[button[starts-with(normalize-space(), '{label}')]]")
        for _ in range(3):
            if header.get_attribute("aria-sort") == direction:
                return
            header.find_element(By.TAG_NAME, "button").click()
        raise AssertionError(f"{label} does not sort {direction}")

    def search(self, text):
        field = self.by_id("search")
        field.clear()
        if text:
            field.send_keys(text)

    def leaving_asks(self):
        """Whether leaving the page now would be asked about (headless Chromium shows no
        dialog, so the event is sent as the browser would send it)."""
        return self.driver.execute_script(
            "var e = new Event('beforeunload', {cancelable: true}); dispatchEvent(e); return e.defaultPrevented")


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
        self.page.search("")
        self.page.sort_by("Linje", "ascending")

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

    def assert_agrees_with_brimt_check(self, found):
        """found: the records of the export or the copy, header first, of every line."""
        self.assertEqual(found[0], ["linje", "brimt", "regel", "melding", "fyrste teikn", "siste teikn"])
        expected = native(["--tsv", "--where"], self.lines)
        self.assertEqual(len(found) - 1, len(expected))
        for number, (record, text, tsv) in enumerate(zip(found[1:], self.lines, expected), 1):
            self.assertEqual(record, [str(number), guarded(text)] + [guarded(f) for f in tsv.split("\t")],
                             f"line {number}")

    def test_csv_export_equals_brimt_check_tsv_where(self):
        with tempfile.TemporaryDirectory() as folder:
            data = self.page.csv_export(folder)
        self.assertEqual(self.page.export_name, f"brimt-klasse-{today()}.csv")
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"))
        self.assertIn(b"\r\n", data)
        self.assert_agrees_with_brimt_check(records(data.decode("utf-8"), ";"))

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

    def test_copy_puts_tab_separated_columns_on_the_clipboard(self):
        copied = self.page.copied()
        self.assertEqual(copied.split("\r\n")[0].split("\t")[:2], ["linje", "brimt"])
        self.assert_agrees_with_brimt_check(records(copied, "\t"))

    def test_export_and_copy_hold_what_the_table_shows(self):
        # Filtered, searched and sorted: the same rows in the same order, every page of them.
        self.page.by_id("only-wrong").click()
        self.page.search("x")
        self.page.sort_by("Melding", "descending")
        shown = [r[0] for r in self.page.rows()]
        self.assertTrue(20 < len(shown) < 1000, len(shown))
        with tempfile.TemporaryDirectory() as folder:
            exported = records(self.page.csv_export(folder).decode("utf-8"), ";")
        copied = records(self.page.copied(), "\t")
        self.assertEqual(exported, copied)
        self.assertEqual([int(r[0]) for r in exported[1:]], shown)

    def test_sorting_by_each_column_and_back(self):
        # The notices in the summary's order, which is stage order; ties in line order.
        notices = [line.split("\t")[2] for line in self.page.summary()[:-1]]
        rank = {row[0]: notices.index(row[2]) for row in self.rows}
        lines = [r[0] for r in self.rows]
        cases = [
            ("Linje", "descending", lines[::-1]),
            ("Melding", "ascending", sorted(lines, key=lambda n: (rank[n], n))),
            ("Melding", "descending", sorted(lines, key=lambda n: (-rank[n], n))),
            ("Linje", "ascending", lines),
        ]
        for label, direction, expected in cases:
            with self.subTest(label=label, direction=direction):
                self.page.sort_by(label, direction)
                self.assertEqual([r[0] for r in self.page.rows()], expected)
                sorts = self.driver.execute_script(
                    "return [...document.querySelectorAll('#lines-table th')].map((th) => th.getAttribute('aria-sort'))")
                self.assertEqual(sorts, [direction if h == label else None for h in ("Linje", "Brimt", "Melding")])
        # By the equation: in the order a collation for Norwegian gives, ties in line order,
        # either way. The long lines, cut in the view, are left out of the comparison.
        for direction in ("ascending", "descending"):
            with self.subTest(label="Brimt", direction=direction):
                self.page.sort_by("Brimt", direction)
                order = [r[0] for r in self.page.rows()]
                self.assertEqual(sorted(order), lines)
                texts = [self.lines[n - 1] for n in order]
                compared = self.driver.execute_script("""
                    var c = new Intl.Collator(['nn', 'nb'], {numeric: true});
                    return arguments[0].slice(1).map((t, k) => c.compare(arguments[0][k], t));""", texts)
                for k, sign in enumerate(compared):
                    if sign == 0:
                        self.assertLess(order[k], order[k + 1], "a tie out of line order")
                    else:
                        self.assertEqual(sign, -1 if direction == "ascending" else 1, (texts[k], texts[k + 1]))

    def test_search_finds_the_equations_that_hold_the_text(self):
        for query, with_filter in (("x=1", False), ("X=1", False), ("·", True), ("ingen slik tekst", False)):
            with self.subTest(query=query, only_wrong=with_filter):
                if self.page.by_id("only-wrong").is_selected() != with_filter:
                    self.page.by_id("only-wrong").click()
                self.page.search(query)
                expected = [n for n, _, notice, _, _ in self.rows
                            if query.lower() in self.lines[n - 1].lower() and not (with_filter and notice == CORRECT)]
                self.assertEqual([r[0] for r in self.page.rows()], expected)
        self.assertEqual(self.page.by_id("page-text").text, "Ingen linjer å vise.")

    def test_a_bar_is_a_toggle_that_brings_the_table_into_view(self):
        bars = self.driver.find_elements(By.CSS_SELECTOR, "#chart .bar")
        pressed = lambda: [b.get_attribute("aria-pressed") for b in bars]
        self.assertEqual(set(pressed()), {"false"})
        self.driver.execute_script("scrollTo(0, 0)")
        bar, other = bars[1], bars[2]
        # Chosen with Enter: the bar keeps the focus, the table's heading is at the top.
        self.driver.execute_script("arguments[0].focus()", bar)
        bar.send_keys(Keys.ENTER)
        self.assertEqual(pressed(), ["true" if b == bar else "false" for b in bars])
        self.assertEqual(self.page.by_id("rule-filter").get_property("value"), bar.get_attribute("data-rule"))
        self.assertEqual(self.driver.switch_to.active_element, bar)
        top = self.driver.execute_script(
            "return document.getElementById('lines-heading').getBoundingClientRect().top")
        self.assertTrue(0 <= top < 50, top)
        # Its frame shows which one is chosen.
        strokes = self.driver.execute_script(
            "return arguments[0].map((b) => getComputedStyle(b.querySelector('.track')).strokeWidth)", [bar, other])
        self.assertNotEqual(strokes[0], strokes[1])
        # Another rule through the list: its bar is pressed instead.
        Select(self.page.by_id("rule-filter")).select_by_value(other.get_attribute("data-rule"))
        self.assertEqual(pressed(), ["true" if b == other else "false" for b in bars])
        # A second press on the chosen bar (a click) takes the choice back.
        self.driver.execute_script("scrollTo(0, 0)")
        other.click()
        self.assertEqual(set(pressed()), {"false"})
        self.assertEqual(self.page.by_id("rule-filter").get_property("value"), "")
        self.assertEqual(len(self.page.rows()), 1000)

    def test_the_skip_link_leads_past_the_chart_to_the_filters(self):
        link = self.driver.find_element(By.LINK_TEXT, "Hopp til tabellen over kvar linje")
        # Before every link and bar of the chart and the summary.
        self.assertTrue(self.driver.execute_script("""
            var link = arguments[0];
            return [...document.querySelectorAll('#chart a, #chart .bar, #summary a')].every(
              (e) => link.compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING);""", link))
        self.driver.execute_script("arguments[0].focus()", link)
        link.send_keys(Keys.ENTER)
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "lines-heading")
        ActionChains(self.driver).send_keys(Keys.TAB).perform()
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "only-wrong")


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

    def drop(self, target, name, text):
        """A drag of a file over the target and its drop there; whether the page showed
        that it takes the drop while the file was over it."""
        return self.driver.execute_script("""
            const [target, name, text] = arguments, data = new DataTransfer();
            data.items.add(new File([text], name, {type: 'text/plain'}));
            const send = (type) => target.dispatchEvent(
              new DragEvent(type, {dataTransfer: data, bubbles: true, cancelable: true}));
            send('dragenter');
            send('dragover');
            const shown = document.body.classList.contains('dragging') &&
              getComputedStyle(document.querySelector('main')).outlineStyle !== 'none';
            const taken = !send('drop');
            return [shown, taken, document.body.classList.contains('dragging')];""", target, name, text)

    def test_a_file_dropped_beside_the_zone_is_opened_and_names_the_export(self):
        beside = self.driver.find_element(By.CSS_SELECTOR, ".intro")
        self.assertEqual(self.drop(beside, "7b uke 3.txt", "x=3\nxx=3\n"), [True, True, False])
        self.page.wait(lambda d: "7b uke 3.txt:" in self.page.by_id("file-status").text)
        self.page.check()
        self.assertEqual([r[2] for r in self.page.rows()], [CORRECT, "Brimtet skal ha éi nufe som x."])
        with tempfile.TemporaryDirectory() as downloads:
            self.page.csv_export(downloads)
            self.assertEqual(self.page.export_name, f"7b uke 3-brimt-{today()}.csv")
            # Typed into, the text is no longer the file's.
            self.page.by_id("lines").send_keys(Keys.END, "\nx=4")
            self.page.check()
            self.page.csv_export(downloads)
            self.assertEqual(self.page.export_name, f"brimt-klasse-{today()}.csv")
        # Text dragged into the text area stays the browser's to drop.
        self.assertFalse(self.driver.execute_script("""
            const data = new DataTransfer();
            data.setData('text/plain', 'x=5');
            return !document.getElementById('lines').dispatchEvent(
              new DragEvent('dragover', {dataTransfer: data, bubbles: true, cancelable: true}));"""))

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

    def test_nothing_to_check_gives_a_message_and_nothing_else(self):
        cases = [
            ("nothing typed", None, "Det er ingen brimt å tilsjå."),
            ("an empty file", ("tom.txt", b""), "Det er ingen brimt å tilsjå."),
            ("blank lines only", ("blank.txt", b" \n\t\n\n"), "Det er ingen brimt å tilsjå: alle dei 3 svara er tomme."),
        ]
        for name, file, message in cases:
            with self.subTest(name):
                # After results, which the empty run takes away.
                self.page.paste(["x=3"])
                self.page.check()
                self.assertTrue(self.page.by_id("results").is_displayed())
                if file:
                    self.open(*file)
                else:
                    self.page.paste([])
                self.page.check()
                self.assertEqual(self.page.by_id("run-status").text, message)
                self.assertFalse(self.page.by_id("results").is_displayed())
                self.assertFalse(self.page.by_id("progress-box").is_displayed())
                self.assertFalse(self.page.leaving_asks())


class ViewsTest(BrowserTestCase):
    """Small inputs that show one view each: blank answers, large counts, equations that a
    spreadsheet would take for formulas, and what the page says and asks."""

    def setUp(self):
        self.page = ClassPage(self.driver, site_url("klasse.html"))

    def text_of(self, selector):
        return self.driver.find_element(By.CSS_SELECTOR, selector).get_property("textContent")

    def test_blank_answers_are_shown_apart_and_not_checked(self):
        lines = ["x=3", "", "xx=3", "  \u00a0", "x=3", "\t"]
        answered = [t for t in lines if t.strip()]
        self.page.paste(lines)
        self.page.check()
        rows = self.page.rows()
        self.assertEqual([r[2] for r in rows], [CORRECT, BLANK, "Brimtet skal ha éi nufe som x.", BLANK, CORRECT, BLANK])
        self.assertEqual(self.driver.execute_script(
            "return [...document.querySelectorAll('#lines-table tbody tr')].map((tr) => tr.className === 'blank-row'"
            " && getComputedStyle(tr.cells[2].firstChild).fontStyle === 'italic')"),
            [t.strip() == "" for t in lines])
        # The summary: brimt-check's over the answered lines, then the blanks, then all.
        summary = native(["--summary", "--tsv"], answered)
        self.assertEqual(self.page.summary(), summary[:-1] + [f"\t3\t{BLANK}", "total\t6"])
        self.assertEqual(self.page.by_id("share").get_property("textContent"), "Rette brimt: 2 av 3 svar (67\u00a0%); 3 tomme svar.")
        # The chart: the share among the answered lines, a bar for the one rule broken.
        self.assertEqual(self.text_of("#chart .share-bar text:last-child"), "67\u00a0%")
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#chart .bar")), 1)
        # The filter offers them; the export gives them no rule and no place.
        Select(self.page.by_id("rule-filter")).select_by_visible_text(BLANK)
        self.assertEqual([r[0] for r in self.page.rows()], [2, 4, 6])
        Select(self.page.by_id("rule-filter")).select_by_value("")
        with tempfile.TemporaryDirectory() as folder:
            exported = records(self.page.csv_export(folder).decode("utf-8"), ";")
        checked = iter(native(["--tsv", "--where"], answered))
        for number, (record, text) in enumerate(zip(exported[1:], lines), 1):
            tsv = ["", BLANK, "", ""] if not text.strip() else next(checked).split("\t")
            self.assertEqual(record, [str(number), guarded(text)] + tsv, f"line {number}")
        self.assertEqual(self.page.by_id("run-status").get_property("textContent"),
                         "Tilsynet er ferdig: 3 brimt og 3 tomme svar.")

    def test_numbers_as_a_norwegian_reader_reads_them(self):
        # 1,234 lines, one in eight wrong: thousands apart by a no-break space, never broken.
        self.page.paste(["xx=3" if i % 8 == 0 else "x=3" for i in range(1234)])
        self.page.check()
        self.assertEqual(self.page.by_id("share").get_property("textContent"), "Rette brimt: 1\u00a0079 av 1\u00a0234 svar (87\u00a0%).")
        self.assertEqual(self.page.by_id("summary-total").get_property("textContent"), "1\u00a0234")
        self.assertEqual(self.page.by_id("page-text").get_property("textContent"), "Viser 1–200 av 1\u00a0234 (side 1 av 7)")
        self.assertEqual(self.page.by_id("run-status").get_property("textContent"),
                         "Tilsynet er ferdig: 1\u00a0234 brimt.")
        self.driver.set_window_size(360, 740)
        try:
            # Each number in the summary on one line, at a phone's width.
            self.assertEqual(self.driver.execute_script("""
                return [...document.querySelectorAll('#summary td:first-child, #summary td:last-child')]
                  .filter((td) => td.textContent).map((td) => {
                    var range = document.createRange();
                    range.selectNodeContents(td);
                    return new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size;
                  });"""), [1, 1, 1, 1, 1])
        finally:
            self.driver.set_window_size(1280, 800)

    def test_a_hundred_thousand_lines_and_the_page_jump(self):
        self.driver.execute_script("document.getElementById('lines').value = 'x=3\\n'.repeat(1e5)")
        self.page.check()
        self.assertEqual(self.page.by_id("summary-total").get_property("textContent"), "100\u00a0000")
        page_text = lambda: self.page.by_id("page-text").get_property("textContent")
        self.assertEqual(page_text(), "Viser 1–200 av 100\u00a0000 (side 1 av 500)")
        first_line = lambda: self.driver.execute_script(
            "return document.querySelector('#lines-table tbody td').textContent")
        jump = self.page.by_id("page-number")
        # A page, a page beyond the last, and nothing a page number: each with Enter.
        for typed, page, line in (("250", 250, "49\u00a0801"), ("9999", 500, "99\u00a0801"), ("", 500, "99\u00a0801")):
            with self.subTest(typed=typed):
                self.driver.execute_script("arguments[0].focus(); arguments[0].select()", jump)
                jump.send_keys(Keys.BACKSPACE, typed, Keys.ENTER)
                self.assertTrue(page_text().endswith(f"(side {page} av 500)"), page_text())
                self.assertEqual(first_line(), line)
                self.assertEqual(jump.get_property("value"), str(page))
                self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#lines-table tbody tr")), 200)
        self.assertFalse(self.page.by_id("next-page").is_enabled())

    def test_what_a_spreadsheet_would_take_for_a_formula_is_written_as_text(self):
        lines = ["=1+1", "-x=3", "+x=3", "@x=3", "x=3", "x=-3"]
        self.page.paste(lines)
        self.page.check()
        with tempfile.TemporaryDirectory() as folder:
            exported = self.page.csv_export(folder).decode("utf-8")
        copied = self.page.copied()
        expected = native(["--tsv", "--where"], lines)
        for name, found in (("export", records(exported, ";")), ("copy", records(copied, "\t"))):
            with self.subTest(name):
                self.assertEqual([r[1] for r in found[1:]], ["'=1+1", "'-x=3", "'+x=3", "'@x=3", "x=3", "x=-3"])
                # With the guard taken off, what brimt-check gives.
                for record, text, tsv in zip(found[1:], lines, expected):
                    self.assertEqual([f[1:] if f[:1] == "'" else f for f in record[1:]], [text] + tsv.split("\t"))

    def test_the_page_asks_before_leaving_only_while_it_shows_results(self):
        self.assertFalse(self.page.leaving_asks())
        self.page.paste(["x=3"])
        self.page.check()
        self.assertTrue(self.page.leaving_asks())
        # Said once in the page: the results are kept nowhere.
        self.assertIn("blir ikkje lagra", self.page.by_id("results").get_property("textContent"))
        self.page.paste([])
        self.page.check()
        self.assertFalse(self.page.leaving_asks())

    def test_the_progress_bar_has_a_name_and_the_end_is_told_once(self):
        self.driver.execute_script("document.getElementById('progress-box').hidden = false")
        self.assertEqual(self.page.by_id("progress").accessible_name, "Tilsynet av skrivereglane")
        self.page.paste(["x=3", "", "xx=3"])
        self.page.check()
        status = self.page.by_id("run-status")
        self.assertEqual(status.get_attribute("role"), "status")
        self.assertEqual(status.get_property("textContent"), "Tilsynet er ferdig: 2 brimt og 1 tomt svar.")
        # No other live region says it: the share, the chart and the table are silent.
        self.assertEqual(self.driver.execute_script("""
            return [...document.querySelectorAll('[role=status], [aria-live]')]
              .filter((e) => e.textContent.includes('ferdig')).length"""), 1)


class PrivacyPageTest(BrowserTestCase):
    """personvern.html: plain HTML in Nynorsk, linked from the class page."""

    def test_the_class_page_links_to_it(self):
        self.driver.get(site_url("klasse.html"))
        [link] = self.driver.find_elements(By.CSS_SELECTOR, "main a[href='personvern.html']")
        link.click()
        self.driver.switch_to.window(self.driver.window_handles[-1])
        self.assertTrue(self.driver.current_url.endswith("/personvern.html"))
        self.assertEqual(self.driver.execute_script("return document.scripts.length"), 0)
        self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), "nn")
        self.assertEqual(self.driver.execute_script(
            "return [...document.styleSheets].map((s) => s.href.split('/').pop())"),
            ["brimt-shared.css", "reglar.css"])
        text = self.driver.find_element(By.TAG_NAME, "main").text
        for said in ("localStorage", "Last ned CSV", "Kopier resultata", "nettlesaren"):
            self.assertIn(said, text)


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
            csv.field_size_limit(2 * len(self.LONG))
            with tempfile.TemporaryDirectory() as downloads:
                filtered = records(page.csv_export(downloads).decode("utf-8"), ";")
                Select(page.by_id("rule-filter")).select_by_value("")
                found = records(page.csv_export(downloads).decode("utf-8"), ";")
            self.assertEqual(filtered[1:], [["142", "x = kræsj", "'-"] + expected[141].split("\t")[1:]])
            self.assertEqual([r[:2] for r in found[1:]], [[str(n), guarded(t)] for n, t in enumerate(lines, 1)])
            self.assertEqual([r[2:] for r in found[1:]], [[guarded(f) for f in t.split("\t")] for t in expected])
        finally:
            driver.quit()


if __name__ == "__main__":
    unittest.main(verbosity=2)
