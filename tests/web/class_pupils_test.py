"""klasse.html with a quiz's report that names its pupils and questions: the pupil and the
question in the table (sorted and searched), a pupil's own view, the chart narrowed to one
question, the summary by question, the export's and the copy's pupil and question, the
switch that shows the pupils as «Elev 1», «Elev 2», … everywhere (the page, the export, the
copy, the printed PDF), the printed report (A4, a page per pupil, every wrong line, no form
controls, the chart within the page), and no request but for the site's own files.

Run with Debian's /usr/bin/python3; scripts/test-web.sh passes BRIMT_SITE, BRIMT_CHECK and
BRIMT_VERDICTS, and BRIMT_SITE_URL when served. The PDFs are read with pdftotext and pdfinfo
(Debian's poppler-utils, which scripts/setup.sh --test installs).
"""
import base64
import pathlib
import re
import subprocess
import tempfile
import urllib.parse

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

import make_class_files as files
from class_page_test import BLANK, CHECK, SITE, VERDICTS, ClassPage, guarded, records
from page_test import BrowserTestCase, LocalServer, requested_urls, site_url, start_browser

# Invented, and found in no other text of the page, its export or its print, so that a name
# left anywhere shows.
PUPILS = [("Ragnhild", "Fjellstad"), ("Torstein", "Vassbotn"), ("Gunnvor", "Hjelmeland"),
          ("Eilif", "Skarsbø"), ("Solveig", "Aarnes"), ("Halvard", "Myrvold")]
NAMES = [f"{first} {last}" for first, last in PUPILS]
NAME_PARTS = [part for pupil in PUPILS for part in pupil]
HEADER = ["linje", "elev", "spørsmål", "brimt", "regel", "melding", "fyrste teikn", "siste teikn"]
# Every form control of the page, by what it says; none of it is printed.
CONTROLS = ["Tilsjå skrivereglar", "Opne fil", "Heile klassen", "Vis elevane som", "Alle spørsmåla",
            "Del opp etter", "Berre brimt med feil", "Last ned CSV", "Kopier resultata",
            "Skriv ut rapport", "Førre side", "Neste side", "Gå til side"]
# The @page margin of klasse.css, in PDF points.
MARGIN = 15 / 25.4 * 72


def verdicts(texts):
    """brimt-check's [stage, notice, first, last] for each text, given as arguments, which
    may hold line breaks."""
    out = subprocess.run([CHECK, "--tsv", "--where", "--", *texts], capture_output=True, text=True,
                         encoding="utf-8", check=False)
    assert out.returncode in (0, 1), out.stderr
    return [line.split("\t") for line in out.stdout.splitlines()]


def percent(part, whole):
    """A share as the page writes it: never 0 % or 100 % unless it is so."""
    p = int(100 * part / whole + 0.5)
    return (99 if p == 100 and part < whole else 1 if p == 0 and part else p)


def share(answers):
    """The line the page gives a set of answers: [text, stage, notice, first, last]."""
    blanks = sum(1 for a in answers if a[2] == BLANK)
    checked = len(answers) - blanks
    right = sum(1 for a in answers if a[1] == "0")
    return (f"Rette brimt: {right} av {checked} svar" + (f" ({percent(right, checked)}\u00a0%)" if checked else "")
            + (f"; {blanks} tomt svar" if blanks == 1 else f"; {blanks} tomme svar" if blanks else "") + ".")


def printed(driver):
    """The page printed as the browser prints it, on the paper its own @page asks for."""
    return base64.b64decode(driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})["data"])


def pdf_pages(pdf):
    """The text of each page."""
    out = subprocess.run(["pdftotext", "-", "-"], input=pdf, capture_output=True, check=True)
    return out.stdout.decode("utf-8").split("\f")[:-1]


def pdf_words(pdf):
    """(page width, [(xMin, xMax, word)]) for each page."""
    out = subprocess.run(["pdftotext", "-bbox", "-", "-"], input=pdf, capture_output=True, check=True)
    pages = []
    for page in re.finditer(r'<page width="([\d.]+)"[^>]*>(.*?)</page>', out.stdout.decode("utf-8"), re.S):
        words = re.findall(r'<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>',
                           page[2])
        pages.append((float(page[1]), [(float(a), float(b), w) for a, b, w in words]))
    return pages


def paper(pdf):
    out = subprocess.run(["pdfinfo", "-"], input=pdf, capture_output=True, check=True).stdout.decode()
    return re.search(r"^Page size:\s*(.*)$", out, re.M)[1]


# The rows of a table as {header: text}, with the marked place of its «Brimt» cell and the
# link of its «Melding» cell.
TABLE_JS = """
    const table = document.querySelector(arguments[0]);
    const labels = [...table.querySelectorAll('thead th')].map((th) => (th.querySelector('button') || th).firstChild.textContent);
    return [...table.querySelectorAll('tbody tr')].map((tr) => {
      const row = Object.fromEntries(labels.map((label, c) => [label, tr.cells[c].textContent]));
      const mark = tr.cells[labels.indexOf('Brimt')].querySelector('mark');
      const link = tr.cells[labels.indexOf('Melding')].querySelector('a');
      return Object.assign(row, {mark: mark && mark.textContent, href: link && link.getAttribute('href')});
    });"""


class QuizPage(BrowserTestCase):
    """The quiz's report with six pupils and four questions opened and checked once, from
    disk or served; each test puts the views back as they were."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        texts = files.equations(VERDICTS, 40, 20261230)
        cls.fixture = files.quiz_responses(texts, PUPILS)
        # [text, stage, notice, first, last, pupil, question, record] for each answer.
        found = iter(verdicts([e[0] for e in cls.fixture.entries if e[0]]))
        cls.answers = [[text] + (next(found) if text else ["", BLANK, "", ""]) + [pupil, question, record]
                       for text, pupil, question, record in cls.fixture.entries]
        cls.questions = list(dict.fromkeys(a[6] for a in cls.answers))
        cls.folder = tempfile.TemporaryDirectory()
        cls.addClassCleanup(cls.folder.cleanup)
        cls.page = ClassPage(cls.driver, site_url("klasse.html"))
        cls.open_and_check(cls.fixture.name, cls.fixture.data)

    @classmethod
    def open_and_check(cls, name, data):
        path = pathlib.Path(cls.folder.name, name)
        path.write_bytes(data)
        cls.page.by_id("file").send_keys(str(path))
        cls.page.wait(lambda d: name + ":" in cls.page.by_id("file-status").text)
        cls.page.check()

    def setUp(self):
        for switch in ("anonymous", "grouped", "only-wrong"):
            if self.page.by_id(switch).is_selected():
                self.page.by_id(switch).click()
        for choice in ("pupil", "question", "rule-filter"):
            Select(self.page.by_id(choice)).select_by_value("")
        self.search("")
        self.page.sort_by("Linje", "ascending")

    def search(self, text):
        """The text typed into «Søk», as the page hears it however short (Selenium's clear()
        sends no input event)."""
        self.driver.execute_script(
            "var s = document.getElementById('search'); s.value = arguments[0];"
            " s.dispatchEvent(new Event('input'))", text)

    def choose(self, name, text):
        """Chooses an option of the list by its text, the list focused first, as the page fills
        it when it first takes the focus."""
        self.driver.execute_script("document.getElementById(arguments[0]).focus()", name)
        Select(self.page.by_id(name)).select_by_visible_text(text)

    def options(self, name):
        self.driver.execute_script("document.getElementById(arguments[0]).focus()", name)
        return [o.text for o in Select(self.page.by_id(name)).options]

    def table(self, selector="#lines-table"):
        return self.driver.execute_script(TABLE_JS, selector)

    def text(self):
        return self.driver.execute_script("return document.body.innerText")


class ViewsTest(QuizPage):

    def test_the_table_shows_the_pupil_and_the_question_and_sorts_and_searches_by_them(self):
        headers = self.driver.execute_script(
            "return [...document.querySelectorAll('#lines-table thead button')].map((b) => b.firstChild.textContent)")
        self.assertEqual(headers, ["Linje", "Elev", "Spørsmål", "Brimt", "Melding"])
        rows = self.table()
        self.assertEqual([(r["Linje"], r["Elev"], r["Spørsmål"], r["Melding"]) for r in rows],
                         [(str(a[7]), a[5], a[6], a[2]) for a in self.answers])
        # Sorted by either, in the collation's order, ties in the order of the lines.
        for label, key, direction in (("Elev", 5, "ascending"), ("Spørsmål", 6, "descending")):
            with self.subTest(label=label, direction=direction):
                self.page.sort_by(label, direction)
                expected = self.driver.execute_script("""
                    const [values, down] = arguments, c = new Intl.Collator(['nn', 'nb'], {numeric: true});
                    return values.map((v, i) => i).sort((a, b) => (down ? -1 : 1) * c.compare(values[a], values[b]) || a - b);""",
                    [a[key] for a in self.answers], direction == "descending")
                self.assertEqual([(r["Elev"], r["Spørsmål"]) for r in self.table()],
                                 [(self.answers[i][5], self.answers[i][6]) for i in expected])
        self.page.sort_by("Linje", "ascending")
        # Searched, whatever the case: a pupil's name, a question's words.
        for query, key in (("torstein", 5), ("4x = 12", 6)):
            with self.subTest(query=query):
                self.search(query)
                found = [(r["Elev"], r["Spørsmål"]) for r in self.table()]
                self.assertEqual(found, [(a[5], a[6]) for a in self.answers if query.lower() in a[key].lower()])
                self.assertTrue(found)

    def test_a_pupils_view_and_the_way_back(self):
        # The list gets its options as it first takes the focus, a click's among others.
        self.open_and_check(self.fixture.name, self.fixture.data)
        self.assertEqual(len(Select(self.page.by_id("pupil")).options), 1)
        self.page.by_id("pupil").click()
        self.assertEqual([o.text for o in Select(self.page.by_id("pupil")).options], ["Heile klassen"] + NAMES)
        self.page.by_id("pupil").send_keys(Keys.ESCAPE)
        # The pupil with a blank answer among the three.
        pupil = NAMES[4]
        mine = [a for a in self.answers if a[5] == pupil]
        self.assertIn(BLANK, [a[2] for a in mine])
        self.choose("pupil", pupil)
        view = self.page.by_id("pupil-view")
        self.assertTrue(view.is_displayed())
        for other in ("chart", "summary", "lines-table", "results-heading"):
            self.assertFalse(self.page.by_id(other).is_displayed(), other)
        self.assertEqual(view.find_element(By.TAG_NAME, "h2").text, pupil)
        self.assertEqual(view.find_element(By.TAG_NAME, "p").get_property("textContent"), share(mine))
        rows = self.table("#pupil-view table")
        self.assertEqual([(r["Spørsmål"], r["Brimt"], r["Melding"]) for r in rows], [(a[6], a[0], a[2]) for a in mine])
        for row, answer in zip(rows, mine):
            first, last = answer[3:5]
            self.assertEqual(row["mark"], answer[0][int(first) - 1:int(last)] if first not in ("0", "") else None)
            self.assertEqual(row["href"] is None, answer[1] in ("0", ""))
        # Back: the class's view, the focus on the choice it was left by.
        back = self.page.by_id("pupil-back")
        self.assertEqual(back.text, "Tilbake til heile klassen")
        back.click()
        self.assertFalse(view.is_displayed())
        self.assertTrue(self.page.by_id("chart").is_displayed())
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "pupil")
        self.assertEqual(self.page.by_id("pupil").get_property("value"), "")

    def bars(self):
        """{notice: count} of the chart's bars."""
        labels = self.driver.execute_script(
            "return [...document.querySelectorAll('#chart .bar')].map((b) => b.getAttribute('aria-label'))")
        return {re.search("«(.*)»", label)[1]: int(label.split(" ")[0]) for label in labels}

    def test_the_chart_narrowed_to_one_question(self):
        def broken(answers):
            counts = {}
            for a in answers:
                if a[1] not in ("0", ""):
                    counts[a[2]] = counts.get(a[2], 0) + 1
            return counts
        self.assertEqual(self.options("question"), ["Alle spørsmåla"] + self.questions)
        self.assertEqual(self.bars(), broken(self.answers))
        for question in self.questions[1:3]:
            with self.subTest(question=question):
                asked = [a for a in self.answers if a[6] == question]
                self.choose("question", question)
                self.assertEqual(self.bars(), broken(asked))
                right, checked = sum(a[1] == "0" for a in asked), sum(a[1] != "" for a in asked)
                self.assertEqual(self.driver.find_element(By.CSS_SELECTOR, "#chart .share-bar text:last-child")
                                 .get_property("textContent"), f"{percent(right, checked)}\u00a0%")
                # The table is narrowed with it, so that a bar chooses the rows it counts.
                self.assertEqual([r["Linje"] for r in self.table()], [str(a[7]) for a in asked])
                bar = self.driver.find_element(By.CSS_SELECTOR, "#chart .bar")
                notice = re.search("«(.*)»", bar.get_attribute("aria-label"))[1]
                bar.click()
                self.assertEqual(len(self.table()), broken(asked)[notice])
                bar.click()
        Select(self.page.by_id("question")).select_by_value("")
        self.assertEqual(self.bars(), broken(self.answers))
        self.assertEqual(len(self.table()), len(self.answers))

    def summary_blocks(self):
        return self.driver.execute_script("""
            return [...document.querySelectorAll('#summary tbody')].map((body) =>
              [...body.rows].map((tr) => [...tr.cells].map((c) => c.textContent)));""")

    def test_the_summary_by_question(self):
        def summary(answers):
            """brimt-check --summary --tsv's rows for the answered ones, then the blanks."""
            texts = [a[0] for a in answers if a[1] != ""]
            out = subprocess.run([CHECK, "--summary", "--tsv", "--", *texts], capture_output=True, text=True,
                                 encoding="utf-8", check=False).stdout.splitlines()[:-1]
            blanks = sum(1 for a in answers if a[1] == "")
            return [line.split("\t") for line in out] + ([["", str(blanks), BLANK]] if blanks else [])
        whole = self.summary_blocks()
        self.assertEqual(len(whole), 1)
        self.page.by_id("grouped").click()
        blocks = self.summary_blocks()
        self.assertEqual([b[0][0] for b in blocks], self.questions)
        for block, question in zip(blocks, self.questions):
            with self.subTest(question=question):
                asked = [a for a in self.answers if a[6] == question]
                self.assertEqual(block[0][1], str(len(asked)))
                self.assertEqual([[stage, count, notice] for stage, notice, count in block[1:]], summary(asked))
        self.assertEqual(self.page.by_id("summary-total").text, str(len(self.answers)))
        self.page.by_id("grouped").click()
        self.assertEqual(self.summary_blocks(), whole)

    def expected_records(self, pupil=lambda a: a[5]):
        return [HEADER] + [[str(a[7]), guarded(pupil(a)), guarded(a[6]), guarded(a[0])] + [guarded(f) for f in a[1:5]]
                           for a in self.answers]

    def test_the_export_and_the_copy_give_the_pupil_and_the_question(self):
        with tempfile.TemporaryDirectory() as folder:
            exported = records(self.page.csv_export(folder).decode("utf-8"), ";")
        self.assertEqual(exported, self.expected_records())
        self.assertEqual(records(self.page.copied(), "\t"), self.expected_records())


class AnonymisedTest(QuizPage):
    """«Vis elevane som Elev 1, Elev 2, …»: no name left in what the page shows, exports,
    copies or prints, each pupil numbered in the order the pupils first come."""

    def assert_no_name(self, text, where):
        for name in NAME_PARTS:
            self.assertNotIn(name.lower(), text.lower(), f"{name} in {where}")

    def test_no_name_is_left_anywhere(self):
        number = {name: f"Elev {k}" for k, name in enumerate(NAMES, 1)}
        # Before, every name is in the page: the test's names are found where they are.
        for name in NAME_PARTS:
            self.assertIn(name, self.text())
        self.page.by_id("anonymous").click()
        self.assert_no_name(self.text(), "the page")
        self.assertEqual([r["Elev"] for r in self.table()], [number[a[5]] for a in self.answers])
        self.assertEqual(self.options("pupil")[1:], list(number.values()))
        # The search looks in what is shown: a name finds nothing, a number its pupil.
        self.search(PUPILS[1][0])
        self.assertEqual(self.page.by_id("page-text").text, "Ingen linjer å vise.")
        self.search("Elev 2")
        self.assertEqual({r["Elev"] for r in self.table()}, {"Elev 2"})
        self.search("")
        with tempfile.TemporaryDirectory() as folder:
            exported = self.page.csv_export(folder).decode("utf-8")
        copied = self.page.copied()
        for text, where in ((exported, "the export"), (copied, "the copy")):
            self.assert_no_name(text, where)
        self.assertEqual(records(exported, ";"), self.expected_records(lambda a: number[a[5]]))
        self.assertEqual(records(copied, "\t"), self.expected_records(lambda a: number[a[5]]))
        # A pupil's view, and the print: the class's pages, then each pupil's under the number.
        self.choose("pupil", "Elev 3")
        self.assertEqual(self.page.by_id("pupil-view").find_element(By.TAG_NAME, "h2").text, "Elev 3")
        self.assert_no_name(self.text(), "the pupil's view")
        pages = pdf_pages(printed(self.driver))
        self.assert_no_name("\f".join(pages), "the printed PDF")
        self.assertEqual([p.strip().split("\n")[0] for p in pages[-len(NAMES):]], list(number.values()))
        # Turned off, the names are back.
        self.page.by_id("anonymous").click()
        self.assertEqual(self.page.by_id("pupil-view").find_element(By.TAG_NAME, "h2").text, NAMES[2])
        Select(self.page.by_id("pupil")).select_by_value("")
        self.assertEqual([r["Elev"] for r in self.table()], [a[5] for a in self.answers])

    expected_records = ViewsTest.expected_records


class PrintTest(QuizPage):
    """The report a teacher prints: built as printing starts, gone after it."""

    def report_rows(self):
        return self.driver.execute_script("return document.querySelectorAll('#report tr').length")

    def test_the_printed_report(self):
        self.page.by_id("grouped").click()
        self.assertEqual(self.report_rows(), 0)
        pdf = printed(self.driver)
        self.assertEqual(self.report_rows(), 0, "the report stays after printing")
        self.assertIn("(A4)", paper(pdf))
        pages = pdf_pages(pdf)
        # The class's pages, then one per pupil, each headed by the name, with the share and
        # the answers with their notices.
        class_pages, pupil_pages = pages[:-len(NAMES)], pages[-len(NAMES):]
        self.assertTrue(class_pages)
        for name, text in zip(NAMES, pupil_pages):
            with self.subTest(pupil=name):
                mine = [a for a in self.answers if a[5] == name]
                self.assertEqual(text.strip().split("\n")[0], name)
                self.assertIn(share(mine).replace("\u00a0", " "), text.replace("\u00a0", " "))
                for answer in mine:
                    self.assertIn(answer[2].split(" ")[0], text)
        # The first page is full: the share, the chart, the summary (by question, as chosen).
        first = class_pages[0]
        for said in (share(self.answers), "Rette brimt\n", "Regel ", self.questions[0], "I alt"):
            self.assertIn(said.replace("\u00a0", " "), first.replace("\u00a0", " "))
        # Every wrong line, and no right one, in the class's pages.
        wrong = "\n".join(class_pages)
        for answer in self.answers:
            if answer[1] != "0":
                self.assertIn(answer[2], wrong.replace("\n", " "))
        # Nothing of a form control; every word within the page's margins, the chart's too.
        for control in CONTROLS:
            self.assertNotIn(control, "\f".join(pages))
        for n, (width, words) in enumerate(pdf_words(pdf), 1):
            for left, right, word in words:
                self.assertTrue(MARGIN - 1 <= left and right <= width - MARGIN + 1, f"page {n}: {word} at {left}-{right}")

    def test_the_print_media_shows_the_report_alone(self):
        # As wide as A4 within the page's margins, where a printed page is laid out.
        cdp = self.driver.execute_cdp_cmd
        cdp("Emulation.setEmulatedMedia", {"media": "print"})
        cdp("Emulation.setDeviceMetricsOverride", {"width": round((210 - 30) / 25.4 * 96), "height": 1000,
                                                   "deviceScaleFactor": 1, "mobile": False})
        try:
            self.driver.execute_script("dispatchEvent(new Event('beforeprint'))")
            shown = self.driver.execute_script("""
                return [...document.querySelectorAll('input, select, textarea, button, [tabindex], [role=button]')]
                  .filter((e) => e.checkVisibility()).map((e) => e.outerHTML.slice(0, 80));""")
            self.assertEqual(shown, [])
            # The chart within the page's width, not cut: within the report, which is within
            # the page.
            right = self.driver.execute_script("""
                var report = document.getElementById('report');
                return [report.querySelector('svg').getBoundingClientRect().right, report.getBoundingClientRect().right,
                        document.documentElement.scrollWidth, innerWidth];""")
            self.assertLessEqual(right[0], right[1])
            self.assertLessEqual(right[2], right[3])
            self.assertEqual(self.driver.execute_script("return document.querySelectorAll('#report section').length"),
                             len(NAMES))
        finally:
            self.driver.execute_script("dispatchEvent(new Event('afterprint'))")
            cdp("Emulation.setEmulatedMedia", {"media": ""})
            cdp("Emulation.clearDeviceMetricsOverride", {})

    def test_every_wrong_line_of_a_long_run_without_pupils(self):
        try:
            # 450 wrong of 500 lines: the table shows 200 at once, the print all 450.
            self.page.paste(["xx=3" if i % 10 else "x=3" for i in range(500)])
            self.page.check()
            self.assertEqual(len(self.page.driver.find_elements(By.CSS_SELECTOR, "#lines-table tbody tr")), 200)
            self.driver.execute_script("dispatchEvent(new Event('beforeprint'))")
            counts = self.driver.execute_script("""
                var tables = document.querySelectorAll('#report .lines-table');
                return [tables.length, tables[0].tBodies[0].rows.length,
                        document.querySelectorAll('#report section').length];""")
            self.assertEqual(counts, [1, 450, 0])
            self.driver.execute_script("dispatchEvent(new Event('afterprint'))")
            self.assertEqual(self.report_rows(), 0)
        finally:
            self.open_and_check(self.fixture.name, self.fixture.data)


class GuardTest(BrowserTestCase):
    """A pupil or a question that a spreadsheet would take for a formula."""

    def test_the_formula_guard_covers_the_pupil_and_the_question(self):
        page = ClassPage(self.driver, site_url("klasse.html"))
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder, "formlar.csv")
            path.write_bytes("Namn;@Oppgåve 1\n=Kari Nordmann;x=3\n-Ola;xx=3\n".encode())
            page.by_id("file").send_keys(str(path))
            page.wait(lambda d: "formlar.csv:" in page.by_id("file-status").text)
            page.check()
            exported = records(page.csv_export(folder).decode("utf-8"), ";")
        copied = records(page.copied(), "\t")
        for found in (exported, copied):
            self.assertEqual([r[:3] for r in found], [HEADER[:3], ["2", "'=Kari Nordmann", "'@Oppgåve 1"],
                                                      ["3", "'-Ola", "'@Oppgåve 1"]])


class NoRequestTest(BrowserTestCase):
    """A file with names read, checked, viewed, exported and printed, served: the page asks
    for nothing but the site's own files."""

    def test_nothing_but_the_sites_files(self):
        server = LocalServer()
        self.addCleanup(server.close)
        driver = start_browser()
        self.addCleanup(driver.quit)
        page = ClassPage(driver, server.url.replace("index.html", "klasse.html"))
        fixture = files.quiz_responses(files.equations(VERDICTS, 40, 20261230), PUPILS)
        with tempfile.TemporaryDirectory() as folder:
            path = pathlib.Path(folder, fixture.name)
            path.write_bytes(fixture.data)
            page.by_id("file").send_keys(str(path))
            page.wait(lambda d: fixture.name + ":" in page.by_id("file-status").text)
            page.check()
            page.by_id("pupil").click()
            Select(page.by_id("pupil")).select_by_visible_text(NAMES[0])
            page.by_id("pupil-back").click()
            page.by_id("anonymous").click()
            page.csv_export(folder)
            page.copied()
            printed(driver)
        urls = requested_urls(driver)
        self.assertIn("/klasse-worker.js", server.paths)
        for u in urls:
            self.assertTrue(u.startswith(("data:", "blob:")) or urllib.parse.urlsplit(u).hostname == "127.0.0.1",
                            f"request to {u[:100]}")
        for path in server.paths:
            self.assertTrue((SITE / urllib.parse.urlsplit(path).path.lstrip("/")).is_file(), path)
        self.assertEqual([e for e in driver.get_log("browser") if e["level"] == "SEVERE"], [])


if __name__ == "__main__":
    import unittest
    unittest.main(verbosity=2)
