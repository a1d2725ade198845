"""klasse.html with a teacher's own files: the reports of quizzes and forms as CSV, .xlsx and
.ods (tests/web/make_class_files.py writes them), read by web/klasse-fil.js into cells, the
columns of pupils and answers proposed, and the answers checked as brimt-check checks them;
files that must be refused, and the teacher's choice of columns kept for the next file with
the same header.

Run with Debian's /usr/bin/python3; scripts/test-web.sh passes BRIMT_SITE, BRIMT_CHECK and
BRIMT_VERDICTS (whose generated texts are the answers), and BRIMT_SITE_URL when served.
"""
import base64
import json
import os
import pathlib
import shutil
import subprocess
import tempfile
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import Select

import make_class_files as files
from class_page_test import ClassPage
from page_test import BrowserTestCase, site_url

CHECK = os.environ["BRIMT_CHECK"]
VERDICTS = os.environ["BRIMT_VERDICTS"]

# The file read in the page, proposed and made into entries; or the message it was refused with.
READ_JS = """
    var done = arguments[arguments.length - 1];
    var bytes = Uint8Array.from(atob(arguments[0]), function (c) { return c.charCodeAt(0); });
    BrimtKlasseFil.read(bytes.buffer, arguments[1], arguments[2]).then(function (got) {
      var layout = BrimtKlasseFil.propose(got.cells);
      got.proposal = layout;
      got.entries = BrimtKlasseFil.entries(got.cells, layout).map(function (e) {
        return [e.text, e.pupil, e.question, e.record]; });
      done(got);
    }, function (error) { done({error: error instanceof Error ? error.message : 'not an Error: ' + error}); });"""


def native(texts):
    """brimt-check's notice for each text, given as arguments, which may hold line breaks."""
    out = subprocess.run([CHECK, "--tsv", "--", *texts], capture_output=True, text=True,
                         encoding="utf-8", check=False)
    assert out.returncode in (0, 1), out.stderr
    return [line.split("\t")[1] for line in out.stdout.splitlines()]


def layout_of(proposal):
    return {k: proposal[k] for k in ("header", "pupil", "answers")}


class ReadTest(BrowserTestCase):
    """BrimtKlasseFil on its own, in the page."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.driver.set_script_timeout(120)
        cls.page = ClassPage(cls.driver, site_url("klasse.html"))
        cls.fixtures = files.fixtures(VERDICTS)

    def read(self, data, name, kind=""):
        return self.driver.execute_async_script(READ_JS, base64.b64encode(data).decode(), name, kind)

    def test_each_layout_gives_its_cells_columns_and_entries(self):
        for fixture in self.fixtures:
            with self.subTest(fixture.name):
                got = self.read(fixture.data, fixture.name)
                self.assertNotIn("error", got)
                self.assertEqual((got["kind"], got["encoding"], got["note"]),
                                 (fixture.kind, fixture.encoding, fixture.note))
                self.assertEqual(got["cells"], fixture.cells)
                self.assertEqual(layout_of(got["proposal"]), fixture.proposal)
                self.assertEqual(got["entries"], fixture.entries)

    def test_the_kind_comes_from_the_content_and_the_encoding_from_the_bytes(self):
        xlsx = next(f for f in self.fixtures if f.name.endswith(".xlsx"))
        ods = next(f for f in self.fixtures if f.name.endswith(".ods"))
        utf8 = "Namn;Svar\nÅse;2·x=4\n"
        cases = [
            # name, type, bytes: kind, encoding, cells (None: as the fixture's), note?
            ("svar.csv", "", xlsx.data, "xlsx", "utf-8", xlsx.cells, False),
            ("prove.zip", "", ods.data, "ods", "utf-8", ods.cells, False),
            ("svar", "text/csv", utf8.encode(), "csv", "utf-8", [["Namn", "Svar"], ["Åse", "2·x=4"]], False),
            ("svar.tsv", "", b"Namn\tSvar\r\nOla\tx=3\r\n", "csv", "utf-8", [["Namn", "Svar"], ["Ola", "x=3"]], False),
            ("svar.txt", "", utf8.encode(), "tekst", "utf-8", [["Namn;Svar"], ["Åse;2·x=4"]], False),
            ("le.txt", "", b"\xff\xfe" + "2·x=4\nx=3".encode("utf-16-le"), "tekst", "utf-16le",
             [["2·x=4"], ["x=3"]], False),
            ("be.txt", "", b"\xfe\xff" + "2·x=4\nx=3".encode("utf-16-be"), "tekst", "utf-16be",
             [["2·x=4"], ["x=3"]], False),
            ("bom.txt", "", b"\xef\xbb\xbfx=3\n", "tekst", "utf-8", [["x=3"]], False),
            # UTF-8 but for one damaged byte: read as UTF-8, and the page says so.
            ("skadd.txt", "", "2·x=4\nø=3\n".encode() + b"x=\xff\n", "tekst", "utf-8",
             [["2·x=4"], ["ø=3"], ["x=\ufffd"]], True),
            # Windows-1252: a lone byte for each letter beyond ASCII.
            ("ansi.txt", "", "2·x=4\nSørli\n".encode("cp1252"), "tekst", "windows-1252",
             [["2·x=4"], ["Sørli"]], True),
            # A CSV's empty records and records of empty fields are rows with no cells; a
            # lone "\r" ends a record; an unclosed quote runs to the end.
            ("tomme.csv", "", b'a;b\r\n\r\n;\rx=3;"y\n' + b'"\r;"z', "csv", "utf-8",
             [["a", "b"], [], [], ["x=3", "y\n"], ["", "z"]], False),
        ]
        for name, kind_hint, data, kind, encoding, cells, noted in cases:
            with self.subTest(name):
                got = self.read(data, name, kind_hint)
                self.assertNotIn("error", got)
                self.assertEqual((got["kind"], got["encoding"], got["cells"]), (kind, encoding, cells))
                self.assertEqual(got["note"] != "", noted, got["note"])

    @unittest.skipUnless(site_url("").startswith("http"), "Chromium starts no worker for a page from disk")
    def test_text_and_csv_read_in_a_worker_too(self):
        got = self.driver.execute_async_script("""
            var done = arguments[arguments.length - 1];
            var source = "importScripts('" + new URL('klasse-fil.js', location.href) + "');" +
              "onmessage = function (e) { BrimtKlasseFil.read(e.data, 'svar.csv').then(" +
              "function (got) { postMessage(got.cells); }, function (error) { postMessage(error.message); }); };";
            var worker = new Worker(URL.createObjectURL(new Blob([source])));
            worker.onmessage = function (event) { done(event.data); };
            worker.onerror = function (event) { done('error: ' + event.message); };
            worker.postMessage(new TextEncoder().encode('Namn;Svar\\nKari;x=3\\n').buffer);""")
        self.assertEqual(got, [["Namn", "Svar"], ["Kari", "x=3"]])

    def test_paths_in_the_archive_stay_within_it(self):
        got = self.read(files.paths_workbook(), "stiar.xlsx")
        self.assertEqual(got.get("cells"), [["Namn", "Svar"], ["Kari Nordmann", "x=3"]])

    def propose(self, cells):
        return self.driver.execute_script("return BrimtKlasseFil.propose(arguments[0])", cells)

    def test_proposals_for_small_tables(self):
        cases = [
            # cells: header, pupil, answers
            ([], False, [], []),
            ([["x=3"]], False, [], [0]),
            ([["x=3"], ["xx=3"], ["3=x"]], False, [], [0]),
            # No header to go by: the column most like equations, the names left to the teacher.
            ([["Kari", "8B", "x=3"], ["Ola", "8A", "x=4"]], False, [], [2]),
            ([["Kari"], ["Ola"]], False, [], [0]),
            # A header in words over equations is one, and names a column of several.
            ([["Elev", "Oppgåve 1", "Oppgåve 2"], ["Kari", "x=3", "2x=6"], ["Ola", "x=4", "x"]],
             True, [0], [1, 2]),
            ([["Løys 2x = 6"], ["x=3"], ["x=2"]], True, [], [0]),
            ([["svar"], ["x=3"]], True, [], [0]),
            # A name in one column before an address; first name before last name.
            ([["E-post", "Namn", "Svar 1"], ["a@example.org", "Kari", "x=3"]], True, [1], [2]),
            ([["Email address", "Svar 1"], ["a@example.org", "x=3"]], True, [0], [1]),
            ([["Etternamn", "Fornamn", "Svar 1", "Rett svar 1", "Svar 2"], ["Lie", "Nils", "x=3", "x=3", "x=1"]],
             True, [1, 0], [2, 4]),
            # An address that looks like an equation to a simple test is never an answer.
            ([["Kontakt", "Svar"], ["x2@example.org", "x=3"], ["x3@example.org", "x=2"]], True, [], [1]),
        ]
        for cells, header, pupil, answers in cases:
            with self.subTest(cells[:1]):
                self.assertEqual(layout_of(self.propose(cells)),
                                 {"header": header, "pupil": pupil, "answers": answers})

    def test_the_key_names_the_header(self):
        key = lambda cells: self.propose(cells)["key"]
        quiz = key([["Namn", "Svar 1"], ["Kari", "x=3"]])
        self.assertEqual(key([["Namn", "Svar 1"], ["Ola", "x=4"], ["Per", "x"]]), quiz)
        self.assertNotEqual(key([["Namn", "Svar 2"], ["Kari", "x=3"]]), quiz)
        # Files without a header share a key by their width alone.
        self.assertEqual(key([["x=3", "x=2"]]), key([["x=4", "2x=8"], ["x", "x"]]))
        self.assertNotEqual(key([["x=3", "x=2"]]), key([["x=3"]]))

    def test_entries_of_a_chosen_layout(self):
        cells = [["Etternamn", "Fornamn", "Spørsmål 1", "Svar 1", "Svar 2"],
                 ["Lie", "Nils", "Løys 2x = 6", "x=3", ""],
                 [],
                 ["Berg", " Per ", "", "x=3"],
                 ["", "", "", "", "x=1"]]
        entries = lambda layout: self.driver.execute_script(
            "return BrimtKlasseFil.entries(arguments[0], arguments[1]).map(function (e) {"
            " return [e.text, e.pupil, e.question, e.record]; })", cells, layout)
        # The question from «Spørsmål 1» where that cell has one; an empty answer is an entry;
        # a row with no cell at all in the answer columns is none.
        self.assertEqual(entries({"header": True, "pupil": [1, 0], "answers": [3, 4]}), [
            ["x=3", "Nils Lie", "Løys 2x = 6", 2], ["", "Nils Lie", "Svar 2", 2],
            ["x=3", "Per Berg", "Svar 1", 4], ["", "Per Berg", "Svar 2", 4],
            ["", "", "Svar 1", 5], ["x=1", "", "Svar 2", 5]])
        self.assertEqual(entries({"header": False, "pupil": [], "answers": [4]}), [
            ["Svar 2", "", "", 1], ["", "", "", 2], ["x=1", "", "", 5]])


class PageTest(BrowserTestCase):
    """The files through the page's file input: the columns shown, the choice kept, the check."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.fixtures = {f.name: f for f in files.fixtures(VERDICTS)}

    def setUp(self):
        self.page = ClassPage(self.driver, site_url("klasse.html"))
        self.driver.execute_script("localStorage.clear()")
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def open(self, name, data):
        path = pathlib.Path(self.folder.name, name)
        path.write_bytes(data)
        before = self.page.by_id("file-status").text
        self.page.by_id("file").send_keys(str(path))
        self.page.wait(lambda d: self.page.by_id("file-status").text != before and
                       not self.page.by_id("file-status").text.startswith("Les "))
        return self.page.by_id("file-status").text

    def columns(self):
        """The table of columns: (heading, first value, role) for each."""
        return self.driver.execute_script("""
            return [...document.querySelectorAll('#columns-table tbody tr')].map((tr) =>
              [tr.cells[0].textContent, tr.cells[1].textContent, tr.querySelector('select').value]);""")

    def choose(self, column, role):
        Select(self.driver.find_elements(By.CSS_SELECTOR, "#columns-table select")[column]).select_by_value(role)

    def text_area(self):
        return self.page.by_id("lines").get_property("value")

    def test_the_page_shows_the_header_and_the_proposal(self):
        for fixture in self.fixtures.values():
            with self.subTest(fixture.name):
                status = self.open(fixture.name, fixture.data)
                self.assertTrue(self.page.by_id("columns").is_displayed())
                self.assertEqual(status, f"{fixture.name}: {len(fixture.entries)} brimt." +
                                 (" " + fixture.note if fixture.note else ""))
                header = fixture.proposal["header"]
                self.assertEqual(self.page.by_id("has-header").is_selected(), header)
                width = max(len(row) for row in fixture.cells)
                first = fixture.cells[1 if header else 0] + [""] * width
                roles = ["svar" if c in fixture.proposal["answers"] else
                         "namn" if c in fixture.proposal["pupil"] else "" for c in range(width)]
                self.assertEqual(self.columns(), [
                    [header and fixture.cells[0][c] or f"Kolonne {c + 1}", first[c], roles[c]]
                    for c in range(width)])
                # One answer a line, as a text area shows one with a line break in it (its
                # value has "\n" for "\r\n" and "\r").
                shown = "\n".join(e[0] for e in fixture.entries).replace("\r\n", "\n").replace("\r", "\n")
                self.assertEqual(self.text_area(), shown)

    def stored(self):
        return self.driver.execute_script(
            "return Object.fromEntries(Object.entries(localStorage))")

    def test_a_changed_choice_is_kept_for_the_same_header_only(self):
        quiz = self.fixtures["quiz-svar.csv"]
        self.open(quiz.name, quiz.data)
        # «Svar 2» left out, the address added to the name, after the two parts it has.
        self.choose(9, "")
        self.choose(2, "namn")
        answers = [row[8] for row in quiz.cells[1:]]
        self.assertEqual(self.text_area(), "\n".join(answers))
        [(key, value)] = self.stored().items()
        self.assertTrue(key.startswith("brimt-klasse-kolonnar:"), key)
        self.assertEqual(json.loads(value), {"header": True, "answers": [8], "pupil": [1, 0, 2]})

        # The next file with the same header, other pupils and answers: the same choice.
        later = files.csv_bytes([quiz.cells[0]] + [row[:8] + ["x=7", "x=8"] for row in quiz.cells[3:]], ";", "\n")
        self.open("quiz-2.csv", later)
        self.assertEqual([role for _, _, role in self.columns()],
                         ["namn", "namn", "namn"] + [""] * 5 + ["svar", ""])
        self.assertEqual(self.text_area(), "\n".join(["x=7"] * (len(quiz.cells) - 3)))

        # A file with another header gets the proposal; the first header's choice stays.
        form = self.fixtures["skjema.csv"]
        self.open(form.name, form.data)
        self.assertEqual([role for _, _, role in self.columns()], ["", "namn", "svar", "", "svar"])

        # Without its header the first row is answers too, and the columns are numbered.
        self.page.by_id("has-header").click()
        self.assertEqual([name for name, _, _ in self.columns()], [f"Kolonne {c}" for c in range(1, 6)])
        self.assertEqual(self.text_area().split("\n")[:2], [form.cells[0][2], form.cells[0][4]])
        # Only the columns' roles are kept, one entry for each header: nothing of the files.
        kept = [json.loads(value) for value in self.stored().values()]
        self.assertEqual(len(kept), 2)
        for layout in kept:
            self.assertEqual(sorted(layout), ["answers", "header", "pupil"])
            self.assertTrue(all(isinstance(c, int) for c in layout["answers"] + layout["pupil"]))

    def test_the_check_agrees_with_brimt_check_for_every_answer(self):
        for fixture in self.fixtures.values():
            with self.subTest(fixture.name):
                self.open(fixture.name, fixture.data)
                self.page.check()
                rows = self.page.rows()
                # Blank answers are the results' own to show: only the others are compared.
                checked = [(r[1], r[2]) for r in rows if r[1] != ""]
                texts = [e[0] for e in fixture.entries if e[0] != ""]
                self.assertEqual(checked, list(zip(texts, native(texts))))
                self.assertEqual(len(rows), len(fixture.entries))

    def test_refused_files_say_why(self):
        for name, data, message in files.hostile():
            with self.subTest(name):
                self.assertEqual(self.open(name, data), f"Kunne ikkje lese {name}: {message}")

    def test_editing_the_text_hides_the_columns(self):
        fixture = self.fixtures["skjema.csv"]
        self.open(fixture.name, fixture.data)
        self.page.by_id("lines").send_keys("x=3")
        self.assertFalse(self.page.by_id("columns").is_displayed())


@unittest.skipUnless(shutil.which("soffice"), "LibreOffice (soffice) is not installed: Debian's "
                     "libreoffice-calc-nogui would make .xlsx and .ods files of its own to read")
class LibreOfficeTest(BrowserTestCase):
    """A quiz's CSV made into .xlsx and .ods by LibreOffice, every column as text: the page
    reads the same entries from each as from the CSV."""

    def test_files_made_by_libreoffice(self):
        fixture = next(f for f in files.fixtures(VERDICTS) if f.name == "quiz-responses.csv")
        width = len(fixture.cells[0])
        as_text = "/".join(f"{c}/2" for c in range(1, width + 1))
        ClassPage(self.driver, site_url("klasse.html"))
        self.driver.set_script_timeout(60)
        with tempfile.TemporaryDirectory() as folder:
            source = pathlib.Path(folder, "svar.csv")
            source.write_bytes(fixture.data)
            for kind in ("xlsx", "ods"):
                with self.subTest(kind):
                    subprocess.run(["soffice", f"-env:UserInstallation=file://{folder}/profil", "--headless",
                                    f"--infilter=CSV:44,34,76,1,{as_text}", "--convert-to", kind,
                                    "--outdir", folder, str(source)],
                                   capture_output=True, check=True, timeout=120)
                    data = pathlib.Path(folder, f"svar.{kind}").read_bytes()
                    got = self.driver.execute_async_script(READ_JS, base64.b64encode(data).decode(),
                                                           f"svar.{kind}", "")
                    self.assertEqual(got.get("kind"), kind, got.get("error"))
                    self.assertEqual(got["entries"], fixture.entries)


if __name__ == "__main__":
    unittest.main(verbosity=2)
