"""Files such as a teacher downloads from a quiz or a form, for the class page's tests: each
layout that klasse.html recognises as CSV (with "," and ";", a byte order mark, CRLF, a line
break inside a quoted field), a CSV in Windows-1252, an .xlsx and an .ods written with
zipfile as the two formats lay their parts out, and files that must be refused. The pupils
are invented; the answers are equations from brimt_web_verdicts, with a few made to test the
reading (a comma, a quote, a line break, spaces, an empty answer).

  python3 make_class_files.py VERDICTS FOLDER   writes every file into FOLDER

Imported, fixtures(verdicts) gives each file with what reading it must give: its cells, the
columns proposed, and the entries (text, pupil, question, record); hostile() the refused
files with their messages.
"""
import csv
import io
import json
import pathlib
import re
import struct
import subprocess
import sys
import zipfile
from xml.sax.saxutils import escape

PUPILS = [("Kari", "Nordmann"), ("Ola", "Hansen"), ("Ingrid", "Berg"), ("Per", "Johansen"),
          ("Sigrid", "Haugen"), ("Nils", "Lie"), ("Åse", "Dahl"), ("Øystein", "Sørli")]

# The messages of web/klasse-fil.js, which the refused files must give.
DAMAGED = "Fila er skadd, eller ikkje eit rekneark som sida kan lese."
LOCKED = "Reknearket er verna med passord. Lagre det utan passord, og opne det på nytt."
NEITHER = "Fila er ei ZIP-fil, men ikkje eit rekneark (.xlsx eller .ods)."
NO_SHEET = "Reknearket har ikkje noko ark med celler."
TOO_MANY = "Arket har fleire celler enn sida les (4 millionar)."
TOO_BIG = "Fila blir over 100 MB når ho blir pakka ut, og så store filer les ikkje sida."
ZIP64 = "Fila er ei ZIP64-fil, som sida ikkje les."
OLD = "Fila er i eit eldre format for rekneark. Lagre ho som .xlsx, .ods eller CSV."
WINDOWS_NOTE = ("Fila er ikkje UTF-8 og er lesen som Windows-1252, slik rekneark på Windows ofte "
                "lagrar CSV: sjå etter at «·» og «ø» står rett.")


def equations(verdicts, count, seed):
    """Generated texts that a cell of each format can hold as they are (short, on one line,
    printable, without spaces at either end) and that look like a pupil's equation, as the
    proposal weighs it: a digit, "=" or x, and no word of four letters."""
    out = subprocess.run([verdicts, str(count * 8), str(seed)], capture_output=True, check=True).stdout
    texts = []
    for row in out.decode("ascii").splitlines():
        text = json.loads(row)[0]
        if (0 < len(text) <= 30 and text == text.strip() and all(" " <= c < "\ud800" for c in text)
                and re.search(r"\d", text) and re.search(r"[=xX]", text) and not re.search(r"[^\W\d_]{4}", text)):
            texts.append(text)
    return texts[:count]


class Fixture:
    """A file, and what reading it must give."""

    def __init__(self, name, data, cells, proposal, entries, kind, encoding="utf-8", note=""):
        self.name, self.data, self.cells = name, data, cells
        self.proposal = proposal        # {header, pupil, answers}
        self.entries = entries          # [[text, pupil, question, record]]
        self.kind, self.encoding, self.note = kind, encoding, note


def csv_bytes(rows, delimiter=",", newline="\r\n", bom=False, encoding="utf-8"):
    out = io.StringIO()
    csv.writer(out, delimiter=delimiter, lineterminator=newline).writerows(rows)
    return (b"\xef\xbb\xbf" if bom else b"") + out.getvalue().encode(encoding)


def entries_of(rows, answers, pupil_of, question_of):
    """Entries as the generator meant them: row 1 is the header, records count from 1."""
    return [[row[c], pupil_of(row), question_of(row, c), number]
            for number, row in enumerate(rows, 1) if number > 1 for c in answers]


def quiz_responses(texts, pupils=PUPILS):
    """A quiz's responses report, one row per attempt, the question beside each response:
    a ","-separated CSV with a byte order mark and CRLF. The quiz draws its questions at
    random, so that «Question 1» differs from row to row. Six of the pupils given."""
    head = ["Last name", "First name", "Email address", "State", "Started on", "Completed",
            "Time taken", "Grade/10.00"]
    questions = [["Løys 2x + 1 = 7", "Løys 3x - 2 = 4"], ["Kva er x når 4x = 12?"],
                 ["Løys likninga, og skriv svaret som x = …"]]
    for n in range(1, 4):
        head += [f"Question {n}", f"Response {n}", f"Right answer {n}"]
    # A line break, a comma, a quote and an empty answer among them.
    special = {(1, 0): "2x = 6\nx = 3", (2, 1): "x=1,5", (3, 2): 'x="3"', (4, 1): ""}
    rows = [head]
    for i, (first, last) in enumerate(pupils[:6]):
        row = [last, first, f"{first.lower()}.{last.lower()}@example.org", "Finished",
               f"12 January 2026 10:{i:02d} AM", f"12 January 2026 10:{i + 20:02d} AM",
               f"{12 + i} mins", f"{i + 4}.00"]
        for q in range(3):
            row += [questions[q][i % len(questions[q])], special.get((i, q), texts[3 * i + q]), "x=3"]
        rows.append(row)
    answers = [9, 12, 15]
    entries = entries_of(rows, answers, lambda r: f"{r[1]} {r[0]}", lambda r, c: r[c - 1])
    return Fixture("quiz-responses.csv", csv_bytes(rows, ",", "\r\n", bom=True), rows,
                   {"header": True, "pupil": [1, 0], "answers": answers}, entries, "csv")


def quiz_norwegian(texts):
    """The same report with Norwegian headers and no question columns, as a spreadsheet in
    Norway saves CSV: ";" between fields, "\n" after each record, no byte order mark."""
    head = ["Etternavn", "Fornavn", "E-post", "Status", "Starta", "Fullført", "Tid brukt",
            "Karakter/10,00", "Svar 1", "Svar 2"]
    rows = [head]
    for i, (first, last) in enumerate(PUPILS):
        rows.append([last, first, f"elev{i + 1}@example.org", "Fullført", "12.01.2026 10:00",
                     "12.01.2026 10:15", "15 min", f"{i + 2},50", texts[2 * i], texts[2 * i + 1]])
    entries = entries_of(rows, [8, 9], lambda r: f"{r[1]} {r[0]}", lambda r, c: rows[0][c])
    return Fixture("quiz-svar.csv", csv_bytes(rows, ";", "\n"), rows,
                   {"header": True, "pupil": [1, 0], "answers": [8, 9]}, entries, "csv")


def student_analysis(texts):
    """A quiz's student analysis: each question a column «<id>: <text>» and its points after
    it; a question's text with a comma in it, quoted."""
    head = ["name", "id", "sis_id", "section", "section_id", "section_sis_id", "submitted",
            "attempt", "4711: Løys likninga 2x + 1 = 7", "1.0",
            "4712: Løys likninga, og forklar: 5 - x = 2", "1.0", "n correct", "n incorrect", "score"]
    rows = [head]
    for i, (first, last) in enumerate(PUPILS[:5]):
        rows.append([f"{first} {last}", str(100 + i), f"S{200 + i}", "8B", "31", "8B-2026",
                     f"2026-01-12 10:{i:02d}:00 UTC", "1", texts[2 * i], "1.0", texts[2 * i + 1],
                     "0.0", "1", "1", "1.0"])
    entries = entries_of(rows, [8, 10], lambda r: r[0], lambda r, c: rows[0][c])
    return Fixture("analyse.csv", csv_bytes(rows, ",", "\r\n"), rows,
                   {"header": True, "pupil": [0], "answers": [8, 10]}, entries, "csv")


def form_csv(texts):
    """A form's answers: a time stamp, the address the form collected, one column per
    question headed with its text; a question that asks for no equation is left out."""
    head = ["Timestamp", "Email Address", "Løys likninga 2x + 1 = 7", "Kva klasse går du i?",
            "Løys likninga 5 - x = 2"]
    rows = [head]
    for i, (first, last) in enumerate(PUPILS[:6]):
        rows.append([f"2026/01/12 10:{i:02d}:31", f"{first.lower()}@example.org", texts[2 * i],
                     "8B" if i % 2 else "8A", texts[2 * i + 1]])
    entries = entries_of(rows, [2, 4], lambda r: r[1], lambda r, c: rows[0][c])
    return Fixture("skjema.csv", csv_bytes(rows, ","), rows,
                   {"header": True, "pupil": [1], "answers": [2, 4]}, entries, "csv")


def plain_lists(texts):
    """A text file of equations, as brimt-check reads it; a one-column CSV under the header
    «likning»; a text file whose first line is the question."""
    lines = texts[:6]
    question = "Løys likninga 2x + 1 = 7"
    return [
        Fixture("liste.txt", "".join(t + "\r\n" for t in lines).encode("utf-8"), [[t] for t in lines],
                {"header": False, "pupil": [], "answers": [0]},
                [[t, "", "", n] for n, t in enumerate(lines, 1)], "tekst"),
        Fixture("likningar.csv", csv_bytes([["likning"]] + [[t] for t in lines]),
                [["likning"]] + [[t] for t in lines], {"header": True, "pupil": [], "answers": [0]},
                [[t, "", "likning", n] for n, t in enumerate(lines, 2)], "csv"),
        Fixture("oppgåve.txt", "\n".join([question] + lines).encode("utf-8"),
                [[question]] + [[t] for t in lines], {"header": True, "pupil": [], "answers": [0]},
                [[t, "", question, n] for n, t in enumerate(lines, 2)], "tekst"),
    ]


def windows_csv(texts):
    """A CSV saved in the Windows encoding: «·» and «ø» are one byte each."""
    rows = [["Namn", "Svar"], ["Øystein Sørli", "2·x=4"], ["Åse Dahl", "x·3=6"],
            ["Kari Nordmann", texts[0]]]
    return Fixture("windows.csv", csv_bytes(rows, ";", "\r\n", encoding="cp1252"), rows,
                   {"header": True, "pupil": [0], "answers": [1]},
                   [[r[1], r[0], "Svar", n] for n, r in enumerate(rows, 1) if n > 1],
                   "csv", "windows-1252", WINDOWS_NOTE)


# ---- .xlsx ---------------------------------------------------------------------------------

XLSX_MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/package/2006/relationships"
OFFICE_RELS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"


class Unseekable(io.RawIOBase):
    """A stream zipfile cannot seek back in, so that it writes data descriptors after each
    entry, as a server streaming its export does."""

    def __init__(self):
        self.data = bytearray()

    def writable(self):
        return True

    def write(self, b):
        self.data += b
        return len(b)


def package(parts, stored=(), stream=False):
    """A ZIP of the parts in their order: deflated, or stored where named."""
    out = Unseekable() if stream else io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name, text in parts:
            kind = zipfile.ZIP_STORED if name in stored else zipfile.ZIP_DEFLATED
            z.writestr(name, text.encode("utf-8") if isinstance(text, str) else text, compress_type=kind)
    return bytes(out.data) if stream else out.getvalue()


def column_name(c):
    name = ""
    c += 1
    while c:
        c, rest = divmod(c - 1, 26)
        name = chr(65 + rest) + name
    return name


def xstring(text):
    """A string as <t> holds it: _xHHHH_ for a character XML cannot, spaces kept."""
    text = re.sub(r"_x([0-9A-Fa-f]{4})_", r"_x005F_x\1_", text)
    text = re.sub(r"[\r\x00-\x08\x0b\x0c\x0e-\x1f]", lambda m: f"_x{ord(m[0]):04X}_", text)
    space = ' xml:space="preserve"' if text != text.strip() or "\n" in text else ""
    return f"<t{space}>{escape(text)}</t>"


def workbook(sheet_rows, sheet_target="worksheets/sheet1.xml", extra=()):
    """An .xlsx from rows of cells, each cell '' (none written), a str (a shared string, or
    an inline string where it is given as ('inline', text)), an int or float (a number),
    ('str', text) for a formula's text, or ('rich', [runs]) for a shared string in runs."""
    shared, index = [], {}

    def share(item):
        if item not in index:
            index[item] = len(shared)
            shared.append(item)
        return index[item]

    rows_xml = []
    for r, row in enumerate(sheet_rows, 1):
        cells = []
        for c, value in enumerate(row):
            ref = f"{column_name(c)}{r}"
            if value == "" or value is None:
                continue
            if isinstance(value, bool):
                cells.append(f'<c r="{ref}" t="b"><v>{int(value)}</v></c>')
            elif isinstance(value, (int, float)):
                cells.append(f'<c r="{ref}"><v>{value!r}</v></c>')
            elif isinstance(value, tuple) and value[0] == "inline":
                cells.append(f'<c r="{ref}" t="inlineStr"><is>{xstring(value[1])}</is></c>')
            elif isinstance(value, tuple) and value[0] == "str":
                cells.append(f'<c r="{ref}" t="str"><f>CONCATENATE("x","=3")</f><v>{escape(value[1])}</v></c>')
            elif isinstance(value, tuple) and value[0] == "rich":
                item = "".join(f'<r><rPr><b/></rPr>{xstring(run)}</r>' for run in value[1])
                item += '<rPh sb="0" eb="1"><t>ふりがな</t></rPh>'
                cells.append(f'<c r="{ref}" t="s"><v>{share(item)}</v></c>')
            else:
                cells.append(f'<c r="{ref}" t="s"><v>{share(xstring(value))}</v></c>')
        rows_xml.append(f'<row r="{r}" spans="1:{len(row)}">{"".join(cells)}</row>')
    sst = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<sst xmlns="{XLSX_MAIN}" '
           f'count="{len(shared)}" uniqueCount="{len(shared)}">' +
           "".join(f"<si>{item}</si>" for item in shared) + "</sst>")
    sheet = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet xmlns="{XLSX_MAIN}" '
             f'xmlns:r="{OFFICE_RELS}"><dimension ref="A1"/><sheetData>{"".join(rows_xml)}</sheetData>'
             '</worksheet>')
    book = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<workbook xmlns="{XLSX_MAIN}" '
            f'xmlns:r="{OFFICE_RELS}"><sheets><sheet name="Svar" sheetId="1" r:id="rId1"/></sheets></workbook>')
    book_rels = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<Relationships xmlns="{RELS}">'
                 f'<Relationship Id="rId1" Type="{OFFICE_RELS}/worksheet" Target="{sheet_target}"/>'
                 f'<Relationship Id="rId2" Type="{OFFICE_RELS}/sharedStrings" Target="sharedStrings.xml"/>'
                 '</Relationships>')
    root_rels = (f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<Relationships xmlns="{RELS}">'
                 f'<Relationship Id="rId1" Type="{OFFICE_RELS}/officeDocument" Target="xl/workbook.xml"/>'
                 '</Relationships>')
    types = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<Types xmlns="http://schemas.'
             'openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType='
             '"application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" '
             'ContentType="application/xml"/></Types>')
    return [("[Content_Types].xml", types), ("_rels/.rels", root_rels), ("xl/workbook.xml", book),
            ("xl/_rels/workbook.xml.rels", book_rels), ("xl/worksheets/sheet1.xml", sheet),
            ("xl/sharedStrings.xml", sst), *extra]


def form_xlsx(texts):
    """A form's answers as a workbook: a number for each response's id, times as the numbers
    a spreadsheet keeps dates in, the address and the name, then the questions. A pupil who
    skipped the first question has no cell there (a gap in the references); one who answered
    nothing has only the first five cells. Answers in shared strings and inline strings, one
    with spaces at its ends, one with a line break after a CR (which the format escapes as
    _x000D_), one a formula's text, one a number, one with an escape's own form in it."""
    head = ["ID", "Start time", "Completion time", "Email", "Name",
            ("rich", ["Løys ", "likninga", " 2x + 1 = 7"]), "Løys likninga 3x = 12"]
    sheet = [head]
    cells = [["ID", "Start time", "Completion time", "Email", "Name", "Løys likninga 2x + 1 = 7",
              "Løys likninga 3x = 12"]]
    answers = [(texts[0], ("inline", texts[1])), ("", texts[2]), (("inline", " x = 4 "), "x=4\r\nx=4"),
               (("str", "x=3"), 12), (texts[3], True), ("_x0033_=x", ""), ("", "")]
    for i, (a, b) in enumerate(answers):
        first, last = PUPILS[i]
        sheet.append([i + 1, 46034.4375 + i / 100, 46034.45 + i / 100, f"{first.lower()}@example.org",
                      f"{first} {last}", a, b])
        shown = [x[1] if isinstance(x, tuple) else "SANN" if x is True else str(x) if x != "" else ""
                 for x in (a, b)]
        cells.append([str(i + 1), repr(46034.4375 + i / 100), repr(46034.45 + i / 100),
                      f"{first.lower()}@example.org", f"{first} {last}", *shown])
    entries = [[row[c], row[4], cells[0][c], n] for n, row in enumerate(cells, 1) if n > 1 for c in (5, 6)]
    return Fixture("skjema.xlsx", package(workbook(sheet), stored={"xl/workbook.xml"}, stream=True), cells,
                   {"header": True, "pupil": [4], "answers": [5, 6]}, entries, "xlsx")


# ---- .ods ----------------------------------------------------------------------------------

ODS_NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
          'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
          'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"')


def paragraph(text):
    """One paragraph as OpenDocument keeps white space: a single space between words as it
    is, every other run of spaces as text:s (the first of them as it is between words), a
    tab as text:tab."""
    out, at = [], 0
    for m in re.finditer(r" +|\t", text):
        out.append(escape(text[at:m.start()]))
        run, at = m[0], m.end()
        if run == "\t":
            out.append("<text:tab/>")
        elif m.start() == 0 or m.end() == len(text):
            out.append(f'<text:s text:c="{len(run)}"/>')
        else:
            out.append(" " + (f'<text:s text:c="{len(run) - 1}"/>' if len(run) > 1 else ""))
    return "<text:p>" + "".join(out) + escape(text[at:]) + "</text:p>"


def spreadsheet(table_xml, encrypted=False):
    content = (f'<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content {ODS_NS} '
               f'office:version="1.3"><office:body><office:spreadsheet>{table_xml}'
               '</office:spreadsheet></office:body></office:document-content>')
    manifest = ('<?xml version="1.0" encoding="UTF-8"?>\n<manifest:manifest xmlns:manifest="urn:oasis:'
                'names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.3"><manifest:file-entry '
                'manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.'
                'spreadsheet"/><manifest:file-entry manifest:full-path="content.xml" manifest:media-'
                'type="text/xml">' + ('<manifest:encryption-data manifest:checksum-type="SHA1/1K" '
                                       'manifest:checksum="AAAA"/>' if encrypted else '') +
                '</manifest:file-entry></manifest:manifest>')
    return package([("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
                    ("content.xml", content), ("META-INF/manifest.xml", manifest)], stored={"mimetype"})


def test_ods(texts):
    """A test's answers as a spreadsheet: a merged heading over two columns (the second a
    covered cell), empty cells repeated between filled ones, two identical rows given once
    and repeated, an empty row between pupils, an answer of two paragraphs, one with spaces
    that only text:s keeps, one with a tab and a line break, one indented as a pretty-printer
    writes XML, a note on a cell that is no part of its text, and the empty rows and columns
    to the sheet's end that a spreadsheet writes."""
    cell = lambda text, extra="": (f'<table:table-cell office:value-type="string"{extra}>'
                                   + "".join(paragraph(p) for p in text.split("\n")) + "</table:table-cell>")
    empty = lambda n=1: f'<table:table-cell table:number-columns-repeated="{n}"/>' if n > 1 else "<table:table-cell/>"
    row = lambda cells, extra="": f"<table:table-row{extra}>" + "".join(cells) + empty(1020) + "</table:table-row>"
    two_lines = "2x = 6\nx = 3"
    spaced = "x  =   " + texts[4]
    rows_xml = [
        row([cell("Fornamn"), cell("Etternamn"), cell("Svar 1"), cell("Svar 2"),
             cell("Merknad", ' table:number-columns-spanned="2"'), "<table:covered-table-cell/>", cell("Tid")]),
        row([cell("Kari"), cell("Nordmann"), cell(texts[0]), cell(two_lines), cell(texts[1]), cell(texts[2])]),
        row([], ' table:number-rows-repeated="1"'),
        row([cell("Ola"), cell("Hansen"), empty(2), cell(spaced), cell("x\t=\t3")]),
        row([cell("Ingrid"), cell("Berg"), cell(texts[3]), cell("x=3", ' table:number-columns-repeated="3"')],
            ' table:number-rows-repeated="2"'),
        row([cell("Per"), cell("Johansen"),
             '<table:table-cell office:value-type="string"><office:annotation><text:p>Sjekk'
             '</text:p></office:annotation><text:p>x<text:line-break/>=3</text:p></table:table-cell>',
             '<table:table-cell office:value-type="string">\n  <text:p>\n    x =\n    3 \n  </text:p>\n'
             '</table:table-cell>']),
    ]
    table = ('<table:table table:name="Prøve"><table:table-column table:number-columns-repeated="1024"/>'
             + "".join(rows_xml) +
             '<table:table-row table:number-rows-repeated="1048000"><table:table-cell '
             'table:number-columns-repeated="1024"/></table:table-row></table:table>'
             '<table:table table:name="Anna"><table:table-row><table:table-cell><text:p>ikkje med'
             '</text:p></table:table-cell></table:table-row></table:table>')
    cells = [["Fornamn", "Etternamn", "Svar 1", "Svar 2", "Merknad", "", "Tid"],
             ["Kari", "Nordmann", texts[0], two_lines, texts[1], texts[2], ""],
             [],
             ["Ola", "Hansen", "", "", spaced, "x\t=\t3", ""],
             ["Ingrid", "Berg", texts[3], "x=3", "x=3", "x=3", ""],
             ["Ingrid", "Berg", texts[3], "x=3", "x=3", "x=3", ""],
             ["Per", "Johansen", "x\n=3", "x = 3", "", "", ""]]
    entries = [[r[c], f"{r[0]} {r[1]}", cells[0][c], n]
               for n, r in enumerate(cells, 1) if n > 1 and r for c in (2, 3)]
    return Fixture("prove.ods", spreadsheet(table), cells,
                   {"header": True, "pupil": [0, 1], "answers": [2, 3]}, entries, "ods")


def fixtures(verdicts):
    texts = equations(verdicts, 40, 20261230)
    return [quiz_responses(texts), quiz_norwegian(texts[18:]), student_analysis(texts[6:]),
            form_csv(texts[10:]), *plain_lists(texts[20:]), windows_csv(texts[30:]),
            form_xlsx(texts[32:]), test_ods(texts[26:])]


# ---- Files to refuse -----------------------------------------------------------------------

def patched(data, offset, fmt, value):
    return data[:offset] + struct.pack(fmt, value) + data[offset + struct.calcsize(fmt):]


def central(data, name):
    """Where the central directory's header of an entry starts."""
    return next(m.start() for m in re.finditer(rb"PK\x01\x02", data)
                if data[m.start() + 46:m.start() + 46 + len(name)] == name.encode())


def hostile():
    """(name, bytes, message) of files that the page must refuse with that message."""
    small = workbook([["Namn", "Svar"], ["Kari Nordmann", "x=3"]])
    good = package(small)
    out = []

    # An entry that says it unpacks to 3 GB: refused before anything is unpacked.
    at = central(good, "xl/worksheets/sheet1.xml")
    out.append(("bombe.xlsx", patched(good, at + 24, "<I", 3 << 30), TOO_BIG))

    # ZIP64: its end record, and the classic one that points to it.
    end = good.rindex(b"PK\x05\x06")
    count, size, start = struct.unpack("<HII", good[end + 10:end + 20])
    record = struct.pack("<IQHHIIQQQQ", 0x06064b50, 44, 45, 45, 0, 0, count, count, size, start)
    locator = struct.pack("<IIQI", 0x07064b50, 0, end, 1)
    classic = struct.pack("<IHHHHIIH", 0x06054b50, 0, 0, 0xFFFF, 0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0)
    out.append(("zip64.xlsx", good[:end] + record + locator + classic, ZIP64))

    out.append(("notat.xlsx", package([("notat.txt", "x=3\n"), ("bilete/ein.png", b"\x89PNG")]), NEITHER))
    out.append(("utan-ark.xlsx", package([(n, t.replace('<sheet name="Svar" sheetId="1" r:id="rId1"/>', ""))
                                          for n, t in small]), NO_SHEET))
    out.append(("halv.xlsx", good[:len(good) // 2], DAMAGED))
    # The sheet's DEFLATE stream with bytes flipped in it.
    deflated = bytearray(good)
    local = struct.unpack("<I", good[at + 42:at + 46])[0]
    body = local + 30 + sum(struct.unpack("<HH", good[local + 26:local + 30]))
    for i in range(body + 4, body + 40):
        deflated[i] ^= 0x5A
    out.append(("skadd.xlsx", bytes(deflated), DAMAGED))

    # Locked: a workbook encrypted with a password is a compound file that holds an
    # EncryptionInfo stream; an .ods says so in its manifest; a ZIP entry in its flags.
    compound = bytearray(b"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1" + bytes(504) + bytes(1536))
    name = "EncryptionInfo".encode("utf-16-le")
    compound[1024:1024 + len(name)] = name
    out.append(("verna.xlsx", bytes(compound), LOCKED))
    out.append(("gammal.xls", bytes(compound[:1024]) + bytes(1536), OLD))
    out.append(("verna.ods", spreadsheet("<table:table/>", encrypted=True), LOCKED))
    at = central(good, "xl/workbook.xml")
    flags = struct.unpack("<H", good[at + 8:at + 10])[0]
    out.append(("verna-zip.xlsx", patched(good, at + 8, "<H", flags | 1), LOCKED))

    # Entities that would grow to a billion characters, in the shared strings.
    laughs = ('<?xml version="1.0"?>\n<!DOCTYPE sst [<!ENTITY a "aaaaaaaaaa">' +
              "".join(f'<!ENTITY {chr(98 + i)} "{("&" + chr(97 + i) + ";") * 10}">' for i in range(8)) +
              f']>\n<sst xmlns="{XLSX_MAIN}"><si><t>&i;</t></si></sst>')
    out.append(("entitetar.xlsx", package([(n, laughs if n == "xl/sharedStrings.xml" else t) for n, t in small]),
                DAMAGED))

    # A row repeated ten million times, each of its cells filled.
    many = ('<table:table><table:table-row table:number-rows-repeated="10000000"><table:table-cell>'
            '<text:p>x=3</text:p></table:table-cell></table:table-row></table:table>')
    out.append(("mange.ods", spreadsheet(many), TOO_MANY))
    return out


def paths_workbook():
    """A workbook whose sheet is named by a path with "." and ".." in it, beside an entry whose
    own name climbs out of the archive: the sheet is the one the path leads to within it."""
    parts = workbook([["Namn", "Svar"], ["Kari Nordmann", "x=3"]],
                     sheet_target="/xl/./worksheets/../worksheets/sheet1.xml")
    decoy = [(n.replace("xl/worksheets/", "../../"), t.replace("x=3", "x=4"))
             for n, t in parts if n == "xl/worksheets/sheet1.xml"]
    return package(decoy + parts)


def main():
    verdicts, folder = sys.argv[1:3]
    folder = pathlib.Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    for fixture in fixtures(verdicts):
        (folder / fixture.name).write_bytes(fixture.data)
    for name, data, _ in hostile():
        (folder / name).write_bytes(data)
    (folder / "stiar.xlsx").write_bytes(paths_workbook())


if __name__ == "__main__":
    main()
