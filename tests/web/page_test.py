"""The page in headless Chromium, through Selenium and chromedriver from Debian.

Run with Debian's /usr/bin/python3; scripts/test-web.sh passes BRIMT_SITE (the built site),
BRIMT_CHECK (the native brimt-check, which gives the expected notices) and BRIMT_VERDICTS
(brimt_web_verdicts, texts with the native checker's verdicts).
"""
import contextlib
import functools
import http.server
import json
import os
import pathlib
import re
import subprocess
import sys
import threading
import time
import unittest
import urllib.parse
import zlib

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "scripts" / "lib"))
import chromium  # from scripts/lib, put on the path just above

SITE = pathlib.Path(os.environ["BRIMT_SITE"]).resolve()
# Where the tests open the site: from disk, or from the server that BRIMT_SITE_URL names
# (scripts/test-web.sh runs the page tests both ways).
SITE_URL = os.environ.get("BRIMT_SITE_URL") or SITE.as_uri() + "/"


def site_url(name):
    """The address of a file of the site, as the tests open it."""
    return SITE_URL + name
CHECK = os.environ["BRIMT_CHECK"]

# The page drawn twice over a marked place: only the field's text, and only the mirror's
# text in the field's colour. Where each character lies over its copy, the two are the same.
FIELD_TEXT_ONLY = ("#field { caret-color: transparent !important }"
                   " .field-mirror { visibility: hidden !important }")
MIRROR_TEXT_ONLY = ("#field { color: transparent !important; caret-color: transparent !important }"
                    " .field-mirror, .field-mirror mark { color: #1b2330 !important;"
                    " background: none !important; text-decoration: none !important }")

# The window's keypad, left to right on the screen, after the page's own x key; the page's
# delete key (DELETE_KEY) comes last.
KEYPAD = ["x", "+", "-", "\u00b7", ":", "/", "\\", "=", "0", "1", "2", "3", "4", "5", "6", "7",
          "8", "9", ".", "(", ")"]

# Why no check can run, as the page says it.
NO_WEBASSEMBLY = ("Denne nettlesaren kan ikkje k\u00f8yre tilsynet av skrivereglane "
                  "(han manglar WebAssembly). Opne sida i ein nyare nettlesar.")
NOT_LOADED = "Tilsynet blei ikkje lasta inn. Last inn sida p\u00e5 nytt, og pr\u00f8v igjen."
DELETE_KEY = ("\u232b", "Slett teiknet f\u00f8r skrivemerket")
TOO_LONG = ("Teksten er for lang: nettlesaren har ikkje minne nok til tilsynet.\n"
            "Teksten i feltet er som f\u00f8r. Gjer han kortare, og pr\u00f8v p\u00e5 nytt.")

# A text for people as a page shows it: [its text without the backticks, what stood between
# each pair of them], the second being the page's <code> elements in order.
SHOWN_JS = ("(e) => e ? [e.textContent, [...e.querySelectorAll('code')].map((c) => c.textContent)]"
            " : ['', []]")


def as_shown(text):
    return [re.sub(r"`([^`]*)`", r"\1", text), re.findall(r"`([^`]*)`", text)]


def module_words():
    """The checker module's glossary() and rulesIntroduction(), as Node loads it."""
    script = ("require(process.argv[1])().then((c) => {"
              " const first = c.glossary(); first[0].word = 'endra';"
              " console.log(JSON.stringify([c.glossary(), c.rulesIntroduction(), first[0].word]));"
              "})")
    out = subprocess.run(["node", "-e", script, str(SITE / "brimt-checker.js")],
                         capture_output=True, text=True, encoding="utf-8", check=True)
    glossary, introduction, changed = json.loads(out.stdout)
    # Each call gives fresh copies: a change to one leaves the next call's as it was.
    assert changed == "endra" and glossary[0]["word"] != "endra"
    return glossary, introduction


def key_name(symbol, glossary):
    """A keypad key's title and accessible name, from the glossary entry that names its symbol
    alone: the symbol, the word's first form capitalised, and the school word in parentheses."""
    if symbol.isdigit():
        return f"Sifferet {symbol}"
    [entry] = [e for e in glossary if e["symbols"] == symbol]
    word = entry["word"].split(", ")[0]
    return f"{symbol} {word[0].upper()}{word[1:]} ({entry['school']})"


def native(text):
    """The native checker's (stage, notice) for one field text."""
    out = subprocess.run([CHECK, "--tsv"], input=text + "\n", capture_output=True, text=True,
                         encoding="utf-8", check=False)
    assert out.returncode in (0, 1), out.stderr
    stage, notice = out.stdout.rstrip("\n").split("\t", 1)
    return int(stage), notice


def native_rules():
    """The native checker's rule notices in stage order, as (stage, rule, notice)."""
    out = subprocess.run([CHECK, "--rules", "--tsv"], capture_output=True, text=True,
                         encoding="utf-8", check=True)
    rows = [tuple(line.split("\t")[:3]) for line in out.stdout.splitlines()]
    # Stages 9 and 17 only prepare the halves and have no notice; stage 0 is success.
    return [row for row in rows if len(row) == 3 and row[2] and row[0] != "0"]


def native_rule_book():
    """The native checker's rule book by notice: (explanation, wrong, right)."""
    out = subprocess.run([CHECK, "--rules", "--tsv", "--explain"], capture_output=True,
                         text=True, encoding="utf-8", check=True)
    rows = [line.split("\t") for line in out.stdout.splitlines()]
    return {row[2]: tuple(row[3:6]) for row in rows if len(row) == 6}


def native_places(texts):
    """The native checker's (notice, marked text) for each text, the place from --where."""
    out = subprocess.run([CHECK, "--tsv", "--where", "--"] + texts, capture_output=True,
                         text=True, encoding="utf-8", check=False)
    assert out.returncode in (0, 1), out.stderr
    answers = []
    for text, line in zip(texts, out.stdout.splitlines()):
        _, notice, first, last = line.split("\t")
        # Columns count characters from 1; the examples are all within the BMP.
        answers.append((notice, text[int(first) - 1:int(last)] if int(first) else ""))
    return answers


def native_columns(text):
    """The first and last character of the native checker's place, counted from 1 as
    brimt-check --where counts them; (0, 0) when the verdict has no place."""
    out = subprocess.run([CHECK, "--where", "--tsv"], input=text + "\n", capture_output=True,
                         text=True, encoding="utf-8", check=False)
    assert out.returncode in (0, 1), out.stderr
    first, last = out.stdout.rstrip("\n").split("\t")[-2:]
    return int(first), int(last)


def contrast(first, second):
    """WCAG's contrast ratio of two opaque colours given as CSS rgb()."""
    def luminance(colour):
        r, g, b = (int(v) / 255 for v in re.findall(r"\d+", colour)[:3])
        lin = [c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4 for c in (r, g, b)]
        return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    light, dark = sorted((luminance(first), luminance(second)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def ax_nodes(driver, role):
    """Chromium's accessibility nodes of one role, as a screen reader gets them."""
    nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    return [n for n in nodes if n.get("role", {}).get("value") == role and not n.get("ignored")]


def ax_invalid(node):
    return next((p["value"].get("value") for p in node.get("properties", []) if p["name"] == "invalid"),
                None)


def ink_profiles(png):
    """Darkness summed per column and per row of a screenshot (8-bit RGB or RGBA PNG)."""
    assert png[:8] == b"\x89PNG\r\n\x1a\n"
    at, data = 8, b""
    while at < len(png):
        length = int.from_bytes(png[at:at + 4], "big")
        kind, body = png[at + 4:at + 8], png[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = (
                int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big"), *body[8:13])
            assert depth == 8 and colour in (2, 6) and interlace == 0
        elif kind == b"IDAT":
            data += body
        at += 12 + length
    raw, step = zlib.decompress(data), 4 if colour == 6 else 3
    stride, previous = width * step, bytearray(width * step)
    columns, rows = [0] * width, []
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        dark = [765 - line[x * step] - line[x * step + 1] - line[x * step + 2] for x in range(width)]
        rows.append(sum(dark))
        columns = [c + d for c, d in zip(columns, dark)]
    return columns, rows


def best_shift(a, b, reach=12):
    """The shift of profile b against a, in pixels, at which the two agree best."""
    def distance(shift):
        return sum(abs(a[i] - b[i + shift]) for i in range(max(0, -shift), min(len(a), len(b) - shift)))
    return min(range(-reach, reach + 1), key=lambda shift: (distance(shift), abs(shift)))


@contextlib.contextmanager
def at_phone_width(test):
    """The test's page reloaded 360 pixels wide, where it must need no sideways scrolling;
    the laptop's width again afterwards."""
    driver = test.driver
    driver.set_window_size(360, 740)
    try:
        driver.refresh()
        width = driver.execute_script("return document.documentElement.clientWidth")
        test.assertLessEqual(width, 360)
        test.assertLessEqual(
            driver.execute_script("return document.documentElement.scrollWidth"), width)
        yield
    finally:
        driver.set_window_size(1280, 800)


def start_browser():
    """A browser the size of a laptop's screen that logs every request and console message."""
    return chromium.start(window=(1280, 800), logs=True)


class BrowserTestCase(unittest.TestCase):
    """One browser for all of a class's tests, quit even when the class's set-up fails."""

    @classmethod
    def setUpClass(cls):
        cls.driver = start_browser()
        cls.addClassCleanup(cls.driver.quit)


def requested_urls(driver):
    urls = []
    for entry in driver.get_log("performance"):
        message = json.loads(entry["message"])["message"]
        if message["method"] == "Network.requestWillBeSent":
            urls.append(message["params"]["request"]["url"])
    return urls


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class LocalServer:
    """A static server for the site (or a copy of it) on 127.0.0.1 that remembers every path
    asked for; on a port of its own, or on `port` again, as the same origin."""

    def __init__(self, folder=SITE, port=0):
        paths = self.paths = []

        class Handler(QuietHandler):
            def do_GET(self):
                paths.append(self.path)
                super().do_GET()

        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", port), functools.partial(Handler, directory=str(folder)))
        self.url = f"http://127.0.0.1:{self.server.server_port}/index.html"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class PageTest(BrowserTestCase):
    """The window's behaviour, on the page loaded from disk."""

    def setUp(self):
        self.driver.get(site_url("index.html"))
        self.wait_until(lambda d: d.execute_script(
            "return performance.getEntriesByName('brimt-ready').length > 0"))
        self.field = self.by_id("field")

    def by_id(self, name):
        return self.driver.find_element(By.ID, name)

    def wait_until(self, condition):
        return WebDriverWait(self.driver, 10).until(condition)

    def active_id(self):
        return self.driver.execute_script("return document.activeElement.id")

    def value(self):
        return self.field.get_property("value")

    def notice(self):
        """Waits for the open notice and returns its caption, text and buttons."""
        self.wait_until(lambda d: self.by_id("notice").get_property("open"))
        dialog = self.by_id("notice")
        return (dialog.find_element(By.TAG_NAME, "h2").text,
                self.by_id("notice-text").get_property("textContent"),
                [b.text for b in dialog.find_elements(By.TAG_NAME, "button")])

    def assert_notice_for(self, text):
        caption, notice, buttons = self.notice()
        self.assertEqual(caption, "Rett" if native(text)[0] == 0 else "Feilmelding")
        self.assertEqual(notice, native(text)[1])
        self.assertEqual(buttons, ["OK"])
        self.assertEqual(self.active_id(), "notice-ok")
        self.assertTrue(self.driver.execute_script("return document.getElementById('notice').matches(':modal')"))

    def selection(self):
        return self.driver.execute_script(
            "var f = arguments[0]; return [f.selectionStart, f.selectionEnd, f.selectionDirection]",
            self.field)

    def set_field(self, text, selection=None):
        """Puts text in the field as a paste would, which Selenium cannot type outside the BMP."""
        self.driver.execute_script("arguments[0].value = arguments[1]", self.field, text)
        if selection:
            self.driver.execute_script(
                "arguments[0].focus(); arguments[0].setSelectionRange(...arguments[1])",
                self.field, selection)

    def mark(self):
        """The mirror behind the field as [text before, marked text, text after], [] if unmarked,
        and the field's aria-invalid."""
        return self.driver.execute_script("""
            var line = document.getElementById('field-mirror').firstElementChild;
            var parts = line ? [...line.childNodes].map((n) => n.nodeName + ':' + n.textContent) : [];
            return [parts, arguments[0].getAttribute('aria-invalid')];""", self.field)

    def assert_closed_with_field_unchanged(self, text, selection=None):
        self.wait_until(lambda d: not self.by_id("notice").get_property("open"))
        self.assertEqual(self.value(), text)
        # The dialog's close event, which hands the focus back, comes as a task of its own
        # after the dialog is shut: on a busy machine the test may look in between.
        self.wait_until(lambda d: self.active_id() == "field")
        if selection:
            self.assertEqual(self.selection(), selection)

    def field_drawn_with(self, css):
        self.driver.execute_script("""
            var style = document.getElementById('test-style') || document.head.appendChild(
                Object.assign(document.createElement('style'), {id: 'test-style'}));
            style.textContent = arguments[0];""", css)
        try:
            return self.driver.find_element(By.CLASS_NAME, "field-box").screenshot_as_png
        finally:
            self.driver.execute_script("document.getElementById('test-style').remove()")

    def assert_mark_lies_under_its_characters(self):
        # A scroll event reaches the page in the next frame, before it is painted: compare then.
        field_left, mirror_left = self.driver.execute_async_script("""
            var field = arguments[0], done = arguments[1];
            requestAnimationFrame(() => done(
                [field.scrollLeft, document.getElementById('field-mirror').scrollLeft]));""",
            self.field)
        self.assertEqual(mirror_left, field_left)
        field, mirror = self.field_drawn_with(FIELD_TEXT_ONLY), self.field_drawn_with(MIRROR_TEXT_ONLY)
        if field == mirror:
            return
        # Where a mark splits the text, a glyph may be smoothed a little differently; it
        # must still lie on the same pixels, across and down.
        (field_columns, field_rows), (mirror_columns, mirror_rows) = ink_profiles(field), ink_profiles(mirror)
        self.assertEqual([best_shift(field_columns, mirror_columns), best_shift(field_rows, mirror_rows)],
                         [0, 0], "the mirror's text does not lie under the field's")

    def test_keypad_keys_are_the_windows_in_its_order(self):
        keys = self.driver.find_elements(By.CSS_SELECTOR, ".keypad button")
        delete = keys.pop()
        self.assertEqual((delete.get_property("textContent"), delete.accessible_name,
                          delete.get_attribute("title")), (DELETE_KEY[0], DELETE_KEY[1], DELETE_KEY[1]))
        self.assertEqual([k.get_attribute("data-char") for k in keys], KEYPAD)
        self.assertEqual([k.get_property("textContent") for k in keys], KEYPAD)
        glossary = self.driver.execute_async_script(
            "BrimtChecker().then((c) => arguments[0](c.glossary()))")
        for key, shown in zip(keys, KEYPAD):
            with self.subTest(shown):
                # What the key shows and what it means in the glossary's words, so that speech
                # input ("click plus") and a screen reader both find it; the tooltip says the same.
                name = key_name(shown, glossary)
                self.assertEqual(key.get_attribute("aria-label"), name)
                self.assertEqual(key.accessible_name, name)
                self.assertEqual(key.get_attribute("title"), name)

    def key(self, char):
        if char == DELETE_KEY[0]:
            return self.driver.find_element(By.CSS_SELECTOR, ".keypad button[data-action='delete']")
        return self.driver.find_element(By.CSS_SELECTOR, f".keypad button[data-char='{char}']")

    # (text, selection before, key, text after, caret after): a key writes at the caret or in
    # place of the selection; the delete key takes the selection or the character before
    # the caret, a surrogate pair whole.
    KEY_CASES = [
        ("x=3", [0, 0], "2", "2x=3", 1),
        ("x=3", [1, 1], "\u00b7", "x\u00b7=3", 2),
        ("x=3", [3, 3], ")", "x=3)", 4),
        ("x=34", [2, 4], "(", "x=(", 3),
        ("2x=3", [0, 1], "x", "xx=3", 1),
        ("x=34", [3, 3], DELETE_KEY[0], "x=4", 2),
        ("x=34", [0, 0], DELETE_KEY[0], "x=34", 0),
        ("x=345", [2, 4], DELETE_KEY[0], "x=5", 2),
        ("x=\U0001F6001", [4, 4], DELETE_KEY[0], "x=1", 2),
    ]

    def test_keys_write_at_the_caret(self):
        for text, selection, char, after, caret in self.KEY_CASES:
            with self.subTest(text=text, selection=selection, key=char):
                self.set_field(text, selection)
                self.key(char).click()
                self.assertEqual(self.value(), after)
                self.assertEqual(self.active_id(), "field")
                self.assertEqual(self.selection()[:2], [caret, caret])
        # The browser's own editing wrote it: undo brings the old text back.
        self.set_field("x=3", [1, 1])
        self.key("1").click()
        self.key(DELETE_KEY[0]).click()
        self.key("2").click()
        self.assertEqual(self.value(), "x2=3")
        self.field.send_keys(Keys.CONTROL, "z")
        self.assertEqual(self.value(), "x=3")
        # No key runs a check, "=" included.
        self.key("=").click()
        self.assertFalse(self.by_id("notice").get_property("open"))

    def test_a_typed_star_writes_the_dot(self):
        # Said beside the field, and to a screen reader with the field.
        self.assertEqual(self.field.get_attribute("aria-describedby"), "field-hint")
        self.assertEqual(self.by_id("field-hint").text, "Tasten * p\u00e5 tastaturet skriv \u00b7.")
        self.field.send_keys("2*3=x")
        self.field.send_keys(Keys.HOME, Keys.RIGHT, "*")
        self.assertEqual(self.value(), "2\u00b7\u00b73=x")
        self.assertEqual(self.selection()[:2], [2, 2])
        # A pasted "*" stays, for the check to name.
        pasted = self.driver.execute_script("""
            var event = new InputEvent('beforeinput', {inputType: 'insertFromPaste', data: '*',
                                                        cancelable: true, bubbles: true});
            return arguments[0].dispatchEvent(event);""", self.field)
        self.assertTrue(pasted, "a paste of * was stopped")

    def test_enter_checks_only_from_the_field_and_the_keys(self):
        # Enter on "Om" opens the about box, and no notice.
        self.by_id("about-button").send_keys(Keys.ENTER)
        self.wait_until(lambda d: self.by_id("about").get_property("open"))
        self.assertFalse(self.by_id("notice").get_property("open"))
        self.by_id("about-close").send_keys(Keys.ENTER)
        self.wait_until(lambda d: not self.by_id("about").get_property("open"))
        # Enter on the link follows it.
        self.driver.find_element(By.CSS_SELECTOR, ".page-link a").send_keys(Keys.ENTER)
        self.wait_until(lambda d: d.current_url == site_url("klasse.html"))

    def test_the_keypad_is_one_tab_stop(self):
        keys = self.driver.find_elements(By.CSS_SELECTOR, ".keypad button")
        keypad = self.driver.find_element(By.CLASS_NAME, "keypad")
        self.assertEqual((keypad.get_attribute("role"), keypad.accessible_name), ("toolbar", "Teikn"))
        focused = lambda: self.driver.execute_script("return document.activeElement")
        self.field.send_keys(Keys.TAB)
        self.assertEqual(focused(), keys[0])
        # (key pressed, the key that has the focus then)
        moves = [(Keys.ARROW_RIGHT, 1), (Keys.ARROW_RIGHT, 2), (Keys.END, len(keys) - 1),
                 (Keys.ARROW_RIGHT, 0), (Keys.ARROW_LEFT, len(keys) - 1), (Keys.HOME, 0),
                 (Keys.ARROW_RIGHT, 1)]
        for key, at in moves:
            focused().send_keys(key)
            self.assertEqual(focused(), keys[at])
        self.assertEqual(self.value(), "")
        # Tab leaves the keypad at once, for the switch beside the check button; back into
        # it, the last key used has the focus.
        focused().send_keys(Keys.TAB)
        self.assertEqual(self.active_id(), "live")
        focused().send_keys(Keys.SHIFT, Keys.TAB)
        self.assertEqual(focused(), keys[1])
        self.assertEqual([k.get_attribute("tabindex") for k in keys].count("0"), 1)

    def test_every_way_to_check_shows_the_native_notice_and_keeps_the_field(self):
        text = "2\u00b7(x-3)+1=4"
        self.field.send_keys(text)
        self.assertEqual(self.value(), text)
        # (how the check is started, how the notice is closed)
        ways = [
            ("Enter in the field", lambda: self.field.send_keys(Keys.ENTER),
             lambda: self.by_id("notice-ok").send_keys(Keys.RETURN)),
            ("check button", lambda: self.by_id("check").click(),
             lambda: self.by_id("notice-ok").send_keys(Keys.ESCAPE)),
            ("Enter on a keypad key", lambda: self.driver.find_element(
                By.CSS_SELECTOR, ".keypad button[data-char='=']").send_keys(Keys.ENTER),
             lambda: self.by_id("notice-ok").click()),
            ("Enter on the check button", lambda: self.by_id("check").send_keys(Keys.ENTER),
             lambda: self.by_id("notice-ok").send_keys(Keys.ENTER)),
        ]
        for way, start, close in ways:
            with self.subTest(way):
                start()
                self.assert_notice_for(text)
                close()
                self.assert_closed_with_field_unchanged(text)

    def test_the_place_is_marked_while_the_notice_is_open(self):
        # (text, the text before the place, the place): the place in code units, as a
        # JavaScript string has them, spaces included and surrogate pairs whole.
        cases = [
            ("x = 3 = 4", "x = 3 ", "="),
            ("2\u00b7x+1=5", "", "2\u00b7x+1"),
            ("\U0001F600 x = 1 = 2", "\U0001F600 x = 1 ", "="),
            ("x=1\U0001F600", "x=1", "\U0001F600"),
            ("(x)=1", "", "(x)"),
        ]
        for text, before, marked in cases:
            for start in ("Enter", "button"):
                with self.subTest(text=text, start=start):
                    # A failed case may have left its notice open.
                    self.driver.execute_script("document.getElementById('notice').close()")
                    self.set_field(text, [1, 2, "backward"])
                    if start == "Enter":
                        self.field.send_keys(Keys.ENTER)
                    else:
                        self.by_id("check").click()
                    self.assert_notice_for(text)
                    after = text[len(before) + len(marked):]
                    self.assertEqual(self.mark(), [["#text:" + before, "MARK:" + marked, "#text:" + after],
                                                   "true"])
                    self.assertEqual(self.value(), text)
                    self.assertEqual(self.selection(), [1, 2, "backward"])
                    self.assert_mark_lies_under_its_characters()
                    # Closed by mouse, which once put the caret at 0 after Enter.
                    self.by_id("notice-ok").click()
                    self.assert_closed_with_field_unchanged(text, [1, 2, "backward"])
                    self.assertEqual(self.mark()[0][1], "MARK:" + marked)

    def test_the_mark_goes_as_soon_as_the_text_changes(self):
        ways = [
            ("typing", lambda: self.field.send_keys("1")),
            ("deleting", lambda: self.field.send_keys(Keys.BACKSPACE)),
            ("keypad key", lambda: self.driver.find_element(
                By.CSS_SELECTOR, ".keypad button[data-char='2']").click()),
        ]
        for way, change in ways:
            with self.subTest(way):
                self.set_field("x = 3 = 4", [9, 9])
                self.field.send_keys(Keys.ENTER)
                self.by_id("notice-ok").send_keys(Keys.ENTER)
                self.assert_closed_with_field_unchanged("x = 3 = 4", [9, 9, "forward"])
                self.assertEqual(self.mark()[1], "true")
                change()
                self.assertEqual(self.mark(), [[], None])

    def test_a_screen_reader_hears_where(self):
        # The dialog's description: the notice, then the marked characters and where they
        # stand, counted in characters (a pair outside the BMP is one) from 1.
        long_half = "1+" * 30 + "2\u00b7x"
        cases = [
            ("2\u00b7(x-3)+1=4", "2\u00b7(x-3)+1"),
            ("x = 3 = 4", "="),
            ("\U0001F600 x = 1 = 2", "="),
            ("4=" + long_half, long_half[:20] + " \u2026 " + long_half[-20:]),
            ("x=3", None),
            ("1=2", None),
        ]
        for text, marked in cases:
            with self.subTest(text=text):
                self.set_field(text)
                self.by_id("check").click()
                notice = self.notice()[1]
                [dialog] = ax_nodes(self.driver, "dialog")
                self.assertEqual(dialog["name"]["value"], "Rett" if native(text)[0] == 0 else "Feilmelding")
                first, last = native_columns(text)
                if marked is None:
                    self.assertEqual((first, last), (0, 0))
                    self.assertEqual(dialog.get("description", {}).get("value", ""), notice)
                else:
                    where = f"teikn {first}" if first == last else f"teikn {first} til {last}"
                    self.assertEqual(dialog["description"]["value"],
                                     f"{notice} Staden: {marked}, {where}")
                self.by_id("notice-ok").click()
                self.assert_closed_with_field_unchanged(text)
                # The field is invalid while the mark stands, and no longer once the text changes.
                [textbox] = ax_nodes(self.driver, "textbox")
                self.assertEqual(ax_invalid(textbox), "true" if marked else "false")
                if marked:
                    self.field.send_keys("1")
                    [textbox] = ax_nodes(self.driver, "textbox")
                    self.assertEqual(ax_invalid(textbox), "false")

    def test_no_mark_where_the_verdict_has_no_place(self):
        # After a check that marked, each of these leaves nothing marked: success, a rule
        # without a place, and a rule without a place on a text outside the BMP.
        for text in ["x=3", "", "1=2", "x=\U0001D7D9"]:
            with self.subTest(text=text):
                self.set_field("x = 3 = 4")
                self.by_id("check").click()
                self.by_id("notice-ok").click()
                self.assertEqual(self.mark()[1], "true")
                self.set_field(text)
                self.by_id("check").click()
                self.assert_notice_for(text)
                self.assertEqual(self.mark(), [[], None])
                self.by_id("notice-ok").click()
                self.assert_closed_with_field_unchanged(text)

    def test_the_mark_in_a_long_text_that_scrolls(self):
        text = "x = " + "1+" * 60 + "3 = 4" + "+2" * 40
        for width in (1280, 360):
            with self.subTest(width=width):
                self.driver.set_window_size(width, 800)
                try:
                    self.driver.refresh()
                    self.setUp()
                    # The caret at the end, so that the field shows the text's end.
                    self.field.send_keys(text)
                    self.field.send_keys(Keys.ENTER)
                    self.assert_notice_for(text)
                    self.assertEqual(self.selection(), [len(text), len(text), "forward"])
                    # The marked "=" is in view while the notice is open.
                    inside = self.driver.execute_script("""
                        var mark = document.querySelector('#field-mirror mark').getBoundingClientRect();
                        var view = document.getElementById('field-mirror').getBoundingClientRect();
                        return mark.left >= view.left && mark.right <= view.right && mark.width > 0;""")
                    self.assertTrue(inside, "the mark is out of the field's view")
                    self.assert_mark_lies_under_its_characters()
                    self.by_id("notice-ok").click()
                    self.assert_closed_with_field_unchanged(text, [len(text), len(text), "forward"])
                    # The field scrolls with the caret; the mark goes along.
                    for key in (Keys.END, Keys.HOME):
                        self.field.send_keys(key)
                        self.assertEqual(self.mark()[1], "true")
                        self.assert_mark_lies_under_its_characters()
                finally:
                    self.driver.set_window_size(1280, 800)

    def test_texts_of_several_stages(self):
        for text in ["x=3", "", "x<b>=1</b>", "2\u00b7(x-3)=4", "((x))=1"]:
            with self.subTest(text=text):
                self.driver.execute_script("arguments[0].value = arguments[1]", self.field, text)
                self.by_id("check").click()
                self.assert_notice_for(text)
                self.assertEqual(self.by_id("notice-text").find_elements(By.XPATH, "*"), [])
                self.by_id("notice-ok").click()
                self.assert_closed_with_field_unchanged(text)

    def why(self):
        """What "Kvifor?" shows, as the page has it: the explanation as shown (see as_shown)."""
        return self.driver.execute_script(f"""
            var text = (id) => document.getElementById(id).textContent;
            var mark = document.querySelector('#why-wrong mark');
            return [({SHOWN_JS})(document.getElementById('why-text')), text('why-wrong'),
                    mark ? mark.textContent : '', text('why-right'),
                    document.getElementById('why-link').href];""")

    def test_kvifor_tells_the_rule_with_its_examples(self):
        book = native_rule_book()
        summary = self.driver.find_element(By.CSS_SELECTOR, "#why summary")
        # (field, its rule's section, how "Kvifor?" is opened, how the notice is closed)
        cases = [
            ("x = 3 = 4", "regel-1", lambda: summary.click(),
             lambda: self.by_id("notice-ok").send_keys(Keys.ESCAPE)),
            ("2\u00b7(x-3)+1=4", "regel-18a", lambda: summary.send_keys(Keys.ENTER),
             lambda: self.by_id("notice-ok").click()),
            ("x=.5", "regel-8a", lambda: summary.click(),
             lambda: summary.send_keys(Keys.ESCAPE)),
        ]
        symbols = 0
        for text, anchor, open_why, close in cases:
            with self.subTest(text=text):
                self.set_field(text)
                self.by_id("check").click()
                self.assert_notice_for(text)
                why = self.by_id("why")
                # Closed when the notice opens, so the notice reads as before.
                self.assertTrue(summary.is_displayed())
                self.assertFalse(why.get_property("open"))
                self.assertFalse(self.by_id("why-text").is_displayed())
                open_why()
                self.assertTrue(why.get_property("open"))
                self.assertTrue(self.by_id("notice").get_property("open"), "Enter on it closed the notice")
                self.assertTrue(self.by_id("why-text").is_displayed())
                explanation, wrong, right = book[native(text)[1]]
                [(wrong_notice, marked)] = native_places([wrong])
                self.assertEqual(wrong_notice, native(text)[1])
                self.assertEqual(self.why(), [as_shown(explanation), wrong, marked, right,
                                              site_url("reglar.html") + "#" + anchor])
                symbols += len(as_shown(explanation)[1])
                close()
                self.assert_closed_with_field_unchanged(text)

        # The symbols in backticks are shown as symbols, in at least one of these explanations.
        self.assertGreater(symbols, 0)
        # The link leads from disk to the rule's section.
        self.driver.get(self.why()[4])
        self.assertEqual(self.driver.execute_script("return document.querySelector(':target').id"),
                         "regel-8a")

    def test_kvifor_only_under_a_rule(self):
        self.set_field("x = 3 = 4")
        self.by_id("check").click()
        self.notice()
        self.driver.find_element(By.CSS_SELECTOR, "#why summary").click()
        self.by_id("notice-ok").click()
        # Success has no rule behind it; a second notice opens "Kvifor?" closed again.
        for text, shown in [("x=3", False), ("x = 3 = 4", True)]:
            with self.subTest(text=text):
                self.set_field(text)
                self.by_id("check").click()
                self.assert_notice_for(text)
                self.assertEqual(self.by_id("why").is_displayed(), shown)
                self.assertFalse(self.by_id("why").get_property("open"))
                self.by_id("notice-ok").send_keys(Keys.ENTER)
                self.assert_closed_with_field_unchanged(text)

    def test_a_long_texts_mark_without_laying_the_text_out_again(self):
        # (text, whether the mirror lays out only the mark): past 10,000 units the mirror
        # holds the mark between two blank stretches as wide as the text around it; where
        # the text is not shown in the order it is kept (a letter written from right to
        # left) or its characters' widths do not add up to the field's (a tab, which reaches
        # to the next tab stop), the whole text after all. Either way the mark lies under its
        # characters.
        cases = [
            ("x=" + "1+" * 15000 + "1=2", True),
            ("x = " + "1+" * 3000 + "3 = 4" + "+2" * 3000, True),
            ("x=" + "1+" * 15000 + "1\u0301+1=2", True),
            ("x=" + "1+" * 6000 + "\u05d0+1=2", False),
            ("x=" + "1+" * 6000 + "1\t+1=2", False),
        ]
        for text, alone in cases:
            with self.subTest(text=text[:12], length=len(text)):
                self.set_field(text, [0, 0])
                self.field.send_keys(Keys.ENTER)
                self.assert_notice_for(text)
                self.assertEqual(self.driver.execute_script(
                    "return document.getElementById('field-mirror').textContent.length < 100"), alone)
                [(_, marked)] = native_places([text])
                self.assertEqual(self.driver.execute_script(
                    "return document.querySelector('#field-mirror mark').textContent"), marked)
                self.assert_mark_lies_under_its_characters()
                self.by_id("notice-ok").click()
                self.assert_closed_with_field_unchanged(text, [0, 0, "forward"])
                # Typing after it costs no more than without a mark: the mirror is emptied.
                self.field.send_keys(Keys.END, "1")
                self.assertEqual(self.mark(), [[], None])

    def test_a_place_beyond_what_the_browser_lays_out_is_told_in_words(self):
        # Three million characters are wider than the 2^25 pixels that the browser lays out
        # of a line; the field cannot show the "=" at the end, so nothing is drawn, and the
        # notice says where.
        text = "x=" + "1+" * 1_500_000 + "1=2"
        self.driver.execute_script("arguments[0].value = arguments[1]", self.field, text)
        self.by_id("check").click()
        self.assertEqual(self.notice()[1], native(text)[1])
        self.assertEqual(self.mark(), [[], "true"])
        self.assertTrue(self.by_id("notice-place").get_property("textContent").startswith(
            "Staden: =, teikn 3000004"))

    def test_a_long_check_shows_that_it_is_at_work(self):
        # What the busy sign was through a check, as a MutationObserver saw it.
        watch = """
            window.busyShown = [];
            new MutationObserver(() => busyShown.push(!document.getElementById('busy').hidden))
              .observe(document.getElementById('busy'), {attributes: true});"""
        busy = self.by_id("busy")
        self.assertEqual(busy.get_property("textContent"), "Tilsynet er i gang \u2026")
        for text, shown in [("x=" + "1+" * 100_000 + "1", [True, False]), ("x=" + "1+" * 1000, [])]:
            with self.subTest(length=len(text)):
                self.driver.execute_script(watch)
                self.driver.execute_script("arguments[0].value = arguments[1]", self.field, text)
                self.field.send_keys(Keys.ENTER)
                self.assertEqual(self.notice()[1], native(text)[1])
                self.assertEqual(self.driver.execute_script("return busyShown"), shown)
                self.assertFalse(busy.is_displayed())
                self.by_id("notice-ok").click()

    def live(self):
        """The line below the field in "Sjekk medan eg skriv": [kind, notice, place in words],
        [] while it is hidden."""
        return self.driver.execute_script("""
            var line = document.getElementById('live-result');
            return line.hidden ? [] : [line.className.replace('live-result ', ''),
              document.getElementById('live-notice').textContent,
              document.getElementById('live-place').textContent];""")

    def turn_live(self, on):
        switch = self.by_id("live")
        if switch.is_selected() != on:
            self.driver.find_element(By.CSS_SELECTOR, ".live-switch").click()
        self.assertEqual(switch.is_selected(), on)

    def test_check_while_typing(self):
        switch = self.by_id("live")
        self.assertEqual((switch.get_attribute("role"), switch.accessible_name),
                         ("switch", "Sjekk medan eg skriv"))
        self.assertEqual(self.by_id("live-result").get_attribute("role"), "status")
        self.addCleanup(self.driver.execute_script, "localStorage.clear()")
        # Off on a new device: typing and pausing checks nothing.
        self.assertFalse(switch.is_selected())
        self.field.send_keys("2\u00b7x+1=7")
        time.sleep(1.5)  # past the pause after which the switch, on, would check
        self.assertEqual(self.live(), [])
        self.assertEqual(self.mark(), [[], None])
        # Turned on, the text there is checked at once; the field keeps its text and caret.
        self.field.send_keys(Keys.HOME, Keys.RIGHT)
        self.turn_live(True)
        text = "2\u00b7x+1=7"
        notice = native(text)[1]
        self.wait_until(lambda d: self.live()[:2] == ["fault", notice])
        self.assertEqual(self.live()[2], "Staden: 2\u00b7x+1, teikn 1 til 5")
        self.assertEqual(self.mark(), [["#text:", "MARK:2\u00b7x+1", "#text:=7"], "true"])
        self.assertFalse(self.by_id("notice").get_property("open"))
        self.assertEqual(self.value(), text)
        # (what the pupil does, the text then): while typing the line says the text is not
        # checked yet and nothing is marked; a pause checks it, the caret and selection kept.
        self.driver.execute_script("arguments[0].focus()", self.field)
        steps = [
            ("types", lambda: self.field.send_keys("0"), "20\u00b7x+1=7", [2, 2]),
            ("selects and uses a key", lambda: (
                self.set_field("20\u00b7x+1=7", [0, 2]),
                self.driver.find_element(By.CSS_SELECTOR, ".keypad button[data-char='x']").click()),
             "x\u00b7x+1=7", [1, 1]),
            ("deletes", lambda: self.field.send_keys(Keys.END, Keys.BACKSPACE, Keys.BACKSPACE),
             "x\u00b7x+1", [5, 5]),
        ]
        for what, act, after, selection in steps:
            with self.subTest(what):
                act()
                self.assertEqual(self.live(), ["waiting", "Ikkje sjekka enno", ""])
                self.assertEqual(self.mark(), [[], None])
                self.wait_until(lambda d: self.live()[0] != "waiting")
                self.assertEqual(self.live()[1], native(after)[1])
                self.assertEqual(self.value(), after)
                self.assertEqual(self.selection()[:2], selection)
        # Leaving the field checks at once, without waiting for the pause.
        self.field.send_keys(Keys.CONTROL, "a")
        self.field.send_keys("x=3")
        self.driver.execute_script("document.getElementById('about-button').focus()")
        WebDriverWait(self.driver, 0.5).until(lambda d: self.live()[0] == "success")
        self.assertEqual(self.live()[1:], ["Brimtet er rett.", ""])
        self.assertEqual(self.mark(), [[], None])
        # An empty field has nothing to check yet.
        self.field.send_keys(Keys.CONTROL, "a", Keys.DELETE)
        self.driver.execute_script("document.getElementById('about-button').focus()")
        self.assertEqual(self.live(), ["waiting", "Ikkje sjekka enno", ""])
        # The check button and its notice stay as they were; the line tells of the same text.
        self.set_field("x = 3 = 4", [9, 9])
        self.field.send_keys(Keys.ENTER)
        self.assert_notice_for("x = 3 = 4")
        self.assertEqual(self.live()[:2], ["fault", native("x = 3 = 4")[1]])
        self.by_id("notice-ok").click()
        self.assert_closed_with_field_unchanged("x = 3 = 4", [9, 9, "forward"])
        # Remembered on the device; turned off, the line goes and so does its mark.
        self.driver.refresh()
        self.setUp()
        self.assertTrue(self.by_id("live").is_selected())
        self.assertEqual(self.live(), ["waiting", "Ikkje sjekka enno", ""])
        self.field.send_keys("x=1=2")
        self.wait_until(lambda d: self.live()[0] == "fault")
        self.turn_live(False)
        self.assertEqual(self.live(), [])
        self.assertEqual(self.mark(), [[], None])
        self.driver.refresh()
        self.setUp()
        self.assertFalse(self.by_id("live").is_selected())

    def test_a_pasted_text_of_a_million_characters(self):
        text = "x=" + "1+" * 499_998 + "1"
        self.driver.execute_script("arguments[0].value = arguments[1]", self.field, text)
        self.field.send_keys(Keys.ENTER)
        self.assertEqual(self.notice()[1], native(text)[1])

    def test_about_box_does_not_block_the_page(self):
        self.by_id("about-button").click()
        about = self.by_id("about")
        self.assertTrue(about.get_property("open"))
        self.assertFalse(self.driver.execute_script("return arguments[0].matches(':modal')", about))
        self.assertEqual([p.text for p in about.find_elements(By.TAG_NAME, "p")],
                         ["Brimt - tilsyn av skrivereglar. 1. utg\u00e5ve.",
                          "Laga av Brimt-laget.", "Fri programvare til bruk i skulen.",
                          "Alle skrivereglane med forklaring og d\u00f8me",
                          "Tilgjengelegheitserkl\u00e6ring"])
        self.assertEqual(about.find_element(By.TAG_NAME, "a").get_property("href"),
                         site_url("reglar.html"))
        self.assertEqual(self.active_id(), "about-close")
        self.assertEqual(self.by_id("about-close").text, "Lukk")
        # The page works meanwhile: keypad, field, check.
        self.driver.find_element(By.CSS_SELECTOR, ".keypad button[data-char='1']").click()
        self.field.send_keys("=x", Keys.ENTER)
        self.assert_notice_for("1=x")
        self.by_id("notice-ok").click()
        self.assertTrue(about.get_property("open"))
        # Enter on "Lukk" closes the box and runs no check.
        self.by_id("about-close").send_keys(Keys.ENTER)
        self.wait_until(lambda d: not about.get_property("open"))
        self.assertFalse(self.by_id("notice").get_property("open"))
        # Opened again, "Lukk" by mouse; the focus goes back to where it came from.
        self.by_id("about-button").click()
        self.assertTrue(about.get_property("open"))
        self.by_id("about-close").click()
        self.wait_until(lambda d: not about.get_property("open"))
        self.assertEqual(self.active_id(), "about-button")

    def test_escape_closes_the_about_box(self):
        # (where the focus is when Escape is pressed, where it goes when the box closes):
        # back where it was before the box opened, unless the pupil has moved it out of the box.
        cases = [("about-close", "about-button"), ("field", "field"), ("check", "check")]
        for at, then in cases:
            with self.subTest(at=at):
                self.by_id("about-button").click()
                about = self.by_id("about")
                self.assertTrue(about.get_property("open"))
                target = self.by_id(at)
                self.driver.execute_script("arguments[0].focus()", target)
                target.send_keys(Keys.ESCAPE)
                self.wait_until(lambda d: not about.get_property("open"))
                self.assertEqual(self.active_id(), then)
                self.assertFalse(self.by_id("notice").get_property("open"))
        # While a notice is open, Escape closes the notice and leaves the about box.
        self.by_id("about-button").click()
        self.field.send_keys("x=1", Keys.ENTER)
        self.notice()
        self.by_id("notice-ok").send_keys(Keys.ESCAPE)
        self.wait_until(lambda d: not self.by_id("notice").get_property("open"))
        self.assertTrue(self.by_id("about").get_property("open"))

    def test_touch_keypad_leaves_the_on_screen_keyboard_down(self):
        cdp = self.driver.execute_cdp_cmd
        cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

        def tap(element):
            x, y = self.driver.execute_script(
                "var r = arguments[0].getBoundingClientRect();"
                " return [r.left + r.width / 2, r.top + r.height / 2]", element)
            cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
            cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

        try:
            self.assertTrue(self.driver.execute_script("return matchMedia('(pointer: coarse)').matches"))
            long_text = "x=" + "1+" * 200
            self.set_field(long_text)
            self.driver.execute_script("arguments[0].blur()", self.field)
            for char in "1=2":
                tap(self.key(char))
                self.assertNotEqual(self.active_id(), "field")
            self.assertEqual(self.value(), long_text + "1=2")
            # The field shows its end, where the characters went, though it has no caret.
            self.assertTrue(self.driver.execute_script(
                "var f = arguments[0]; return f.scrollLeft > 0 && f.scrollLeft + f.clientWidth >= f.scrollWidth - 1",
                self.field))
            # At the caret and in place of the selection, as with a mouse; the next key goes
            # after what was written. (Debian 12's Chromium reports no selection for a field
            # without the focus, so the caret shows in what the next key does.)
            for text, selection, char, after, caret in self.KEY_CASES:
                with self.subTest(text=text, selection=selection, key=char):
                    self.set_field(text, selection)
                    self.driver.execute_script("arguments[0].blur()", self.field)
                    tap(self.key(char))
                    self.assertNotEqual(self.active_id(), "field")
                    self.assertEqual(self.value(), after)
                    tap(self.key("1"))
                    units = after.encode("utf-16-le")
                    self.assertEqual(self.value(), (units[:2 * caret] + "1".encode("utf-16-le")
                                                    + units[2 * caret:]).decode("utf-16-le"))
            self.set_field(long_text, [3, 3])
            self.driver.execute_script("arguments[0].blur(); arguments[0].scrollLeft = 1e6", self.field)
            tap(self.key("2"))
            # Scrolled back to the caret near the start.
            self.assertTrue(self.driver.execute_script(
                "return arguments[0].scrollLeft < arguments[0].clientWidth / 2", self.field))
            # A check from the button leaves the field without the focus too.
            tap(self.by_id("check"))
            self.notice()
            tap(self.by_id("notice-ok"))
            self.wait_until(lambda d: not self.by_id("notice").get_property("open"))
            self.assertNotEqual(self.active_id(), "field")
            # A tap on the field still gives it the focus, and so the keyboard.
            tap(self.field)
            self.assertEqual(self.active_id(), "field")
        finally:
            cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def open_with(self, script=None, blocked=None):
        """Opens the page afresh with a script run before any of its own, or some of its
        files refused."""
        cdp = self.driver.execute_cdp_cmd
        added = script and cdp("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        if blocked:
            cdp("Network.enable", {})
            cdp("Network.setBlockedURLs", {"urls": blocked})
        try:
            self.driver.get(site_url("index.html"))
        finally:
            if added:
                cdp("Page.removeScriptToEvaluateOnNewDocument", {"identifier": added["identifier"]})
            if blocked:
                cdp("Network.setBlockedURLs", {"urls": []})
                cdp("Network.disable", {})
        self.field = self.by_id("field")

    def test_a_page_that_cannot_check_says_why(self):
        # (why, how the page is opened, what it says, whether a later check loads the checker:
        # here the checker's file is refused only while the page loads)
        cases = [
            ("no WebAssembly", {"script": "delete window.WebAssembly"}, NO_WEBASSEMBLY, False),
            ("checker not loaded", {"blocked": ["*brimt-checker.js"]}, NOT_LOADED, True),
        ]
        for why, how, message, recovers in cases:
            with self.subTest(why):
                self.open_with(**how)
                status = self.by_id("status")
                self.wait_until(lambda d: status.is_displayed())
                self.assertEqual(status.text, message)
                # A check says the same, and the page goes on working.
                self.driver.find_element(By.CSS_SELECTOR, ".keypad button[data-char='1']").click()
                self.field.send_keys("=x", Keys.ENTER)
                self.assertEqual(self.notice()[:2], ("Feil", message))
                self.by_id("notice-ok").click()
                self.assert_closed_with_field_unchanged("1=x")
                self.by_id("check").click()
                if recovers:
                    self.assert_notice_for("1=x")
                    self.assertFalse(status.is_displayed())
                else:
                    self.assertEqual(self.notice()[:2], ("Feil", message))
                self.by_id("notice-ok").click()

    def test_a_browser_without_simd_checks_with_the_other_build(self):
        self.open_with(script="WebAssembly.validate = () => false;")
        self.wait_until(lambda d: d.execute_script(
            "return performance.getEntriesByName('brimt-ready').length > 0"))
        self.assertIs(self.driver.execute_async_script(
            "BrimtChecker().then((c) => arguments[0](c.simd))"), False)
        for text in ("2\u00b7(x-3)+1=4", "x = 1 . 2 . 3", "x=3"):
            with self.subTest(text=text):
                self.set_field(text)
                self.field.send_keys(Keys.ENTER)
                self.assert_notice_for(text)
                self.by_id("notice-ok").click()
                self.assert_closed_with_field_unchanged(text)

    def test_a_text_too_long_for_the_checkers_memory(self):
        # The module's memory cannot grow, as when the browser has no more to give.
        self.open_with(script="WebAssembly.Memory.prototype.grow = function () {"
                              " throw new RangeError('Maximum memory size exceeded'); };")
        self.wait_until(lambda d: d.execute_script(
            "return performance.getEntriesByName('brimt-ready').length > 0"))
        # Ten million characters, more than the module's first memory holds; the field is
        # hidden meanwhile only because the browser takes many seconds to lay out such a text.
        self.driver.execute_script("arguments[0].style.display = 'none';"
                                   " arguments[0].value = 'x=' + '1+'.repeat(5e6) + '1'", self.field)
        self.by_id("check").click()
        self.assertEqual(self.notice()[:2], ("Feil", TOO_LONG))
        self.assertFalse(self.by_id("status").is_displayed())
        self.by_id("notice-ok").click()
        self.wait_until(lambda d: not self.by_id("notice").get_property("open"))
        self.assertEqual(self.driver.execute_script(
            "return document.getElementById('field').value.length"), 10_000_003)
        # The next check runs on a new checker.
        self.set_field("x = 3 = 4")
        self.driver.execute_script("arguments[0].style.display = ''", self.field)
        self.field.send_keys(Keys.ENTER)
        self.assert_notice_for("x = 3 = 4")
        self.assertEqual(self.mark()[0][1], "MARK:=")

    def test_success_is_no_error(self):
        looks = {}
        for text in ("x=3", "x = 3 = 4"):
            self.set_field(text)
            self.by_id("check").click()
            self.assert_notice_for(text)
            looks[text] = self.driver.execute_script("""
                var dialog = getComputedStyle(document.getElementById('notice'));
                var caption = getComputedStyle(document.getElementById('notice-caption'));
                return [dialog.borderTopColor, caption.color, dialog.backgroundColor];""")
            self.by_id("notice-ok").click()
            self.assert_closed_with_field_unchanged(text)
        # Its own colour, readable on the dialog (4.5:1, as for text).
        self.assertNotEqual(looks["x=3"][:2], looks["x = 3 = 4"][:2])
        self.assertGreaterEqual(contrast(looks["x=3"][1], looks["x=3"][2]), 4.5)

    def open_why_on(self, text):
        self.set_field(text, [len(text) // 2] * 2)
        self.field.send_keys(Keys.ENTER)
        self.assert_notice_for(text)
        self.driver.find_element(By.CSS_SELECTOR, "#why summary").click()
        self.assertTrue(self.by_id("why").get_property("open"))

    def test_the_notice_leaves_the_marked_place_in_view(self):
        # A mark in the middle of the field, "Kvifor?" open: on a laptop, and 320 by 640,
        # where the dialog's body scrolls and OK stays in view.
        text = "4=" + "1+" * 8 + "2\u00b7x" + "+1" * 8
        for size in ((1280, 800), (320, 640)):
            with self.subTest(size=size):
                self.driver.set_window_size(*size)
                try:
                    self.driver.refresh()
                    self.setUp()
                    self.open_why_on(text)
                    boxes = self.driver.execute_script("""
                        var box = (e) => { var r = e.getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
                        return [box(document.querySelector('#field-mirror mark')),
                                box(document.getElementById('notice')),
                                box(document.getElementById('notice-ok')), innerWidth, innerHeight];""")
                    mark, dialog, ok, width, height = boxes
                    covered = not (mark[2] <= dialog[0] or dialog[2] <= mark[0]
                                   or mark[3] <= dialog[1] or dialog[3] <= mark[1])
                    self.assertFalse(covered, f"the dialog {dialog} covers the mark {mark}")
                    self.assertTrue(ok[0] >= 0 and ok[1] >= 0 and ok[2] <= width and ok[3] <= height,
                                    f"OK {ok} is out of the view {width}x{height}")
                    self.by_id("notice-ok").click()
                    self.assert_closed_with_field_unchanged(text)
                finally:
                    self.driver.set_window_size(1280, 800)

    def test_without_script_the_page_says_so(self):
        cdp = self.driver.execute_cdp_cmd
        cdp("Emulation.setScriptExecutionDisabled", {"value": True})
        try:
            self.driver.get(site_url("index.html"))
            message = self.driver.find_element(By.CSS_SELECTOR, "noscript p")
            self.assertTrue(message.is_displayed())
            self.assertIn("treng JavaScript", message.text)
            self.assertEqual(message.find_element(By.TAG_NAME, "a").get_property("href"),
                             site_url("reglar.html"))
        finally:
            cdp("Emulation.setScriptExecutionDisabled", {"value": False})

    def test_phone_width(self):
        with at_phone_width(self):
            tops = set()
            for button in self.driver.find_elements(By.TAG_NAME, "button"):
                if not button.is_displayed():
                    continue
                self.assertGreaterEqual(button.size["width"], 44, button.text)
                self.assertGreaterEqual(button.size["height"], 44, button.text)
                if button.get_attribute("data-char"):
                    tops.add(button.location["y"])
            self.assertGreater(len(tops), 1, "the keypad does not wrap")
            # The check button fills its row for a thumb; a notice's OK keeps its size at the
            # right of the box.
            check = self.by_id("check").rect
            self.assertGreater(check["width"], 200)
            self.field = self.by_id("field")
            self.set_field("x=3")
            self.by_id("check").click()
            self.notice()
            ok, dialog = self.by_id("notice-ok").rect, self.by_id("notice").rect
            self.assertLess(ok["width"], 120)
            self.assertGreater(ok["x"], dialog["x"] + dialog["width"] / 2)
            self.by_id("notice-ok").click()


class BrowserCheckerTest(unittest.TestCase):
    """The checker in this browser's engine against the native one, as differential.js
    does in Node: brimt_web_verdicts' texts (BRIMT_VERDICTS), among them lone surrogates,
    pairs, Nynorsk letters and texts of a million code units."""

    def test_every_text_gets_the_native_verdict(self):
        lines = subprocess.run([os.environ["BRIMT_VERDICTS"], "2000", "20261216"],
                               capture_output=True, check=True).stdout.decode("ascii").splitlines()
        rows = [json.loads(line) for line in lines]
        self.assertTrue(any(len(row[0]) >= 1_000_000 for row in rows))
        driver = start_browser()
        try:
            driver.set_script_timeout(300)
            driver.get(site_url("index.html"))
            # The lines go over as they are, ASCII: chromedriver takes no lone surrogate.
            got = driver.execute_async_script("""
                const [lines, done] = arguments;
                BrimtChecker().then((c) => done(lines.map((line) => {
                  const v = c.check(JSON.parse(line)[0]);
                  return [v.stage, v.notice, v.place && [v.place.start, v.place.end]];
                })));""", lines)
        finally:
            driver.quit()
        self.assertEqual(len(got), len(rows))
        differ = [(row[0][:60], len(row[0]), row[1:], verdict) for row, verdict in zip(rows, got)
                  if row[1:] != verdict]
        self.assertEqual(differ[:5], [], f"{len(differ)} texts differ")


class RulesPageTest(BrowserTestCase):
    """reglar.html from disk: the introduction, the glossary, every rule notice with its
    explanation and examples, and the section for teachers."""

    def setUp(self):
        self.driver.get(site_url("reglar.html"))

    def rules(self):
        """Each rule section as (id, stage heading, notice, explanation, wrong, marked, right),
        the heading, notice and explanation as shown (see as_shown)."""
        return self.driver.execute_script(f"""
            var shown = {SHOWN_JS};
            return [...document.querySelectorAll('article.rule')].map((a) => {{
              var text = (selector) => {{ var e = a.querySelector(selector); return e ? e.textContent : ''; }};
              return [a.id, shown(a.closest('section').querySelector('h2')), shown(a.querySelector('.notice')),
                      shown(a.querySelector('p')), text('code.wrong'), text('code.wrong mark'),
                      text('code.right')];
            }});""")

    def test_every_rule_notice_in_stage_order_with_its_anchor(self):
        rules = self.rules()
        expected = native_rules()
        book = native_rule_book()
        self.assertEqual(len(rules), 31)
        self.assertEqual([(as_shown(f"Regel {stage}: {rule}"), as_shown(notice),
                           as_shown(book[notice][0])) for stage, rule, notice in expected],
                         [(heading, notice, explanation) for _, heading, notice, explanation, *_ in rules])
        # regel-S for a stage with one notice, regel-Sa, regel-Sb, ... for a stage with several.
        stages = [stage for stage, _, _ in expected]
        ids = []
        for i, stage in enumerate(stages):
            several = stages.count(stage) > 1
            ids.append(f"regel-{stage}" + ("abcdefgh"[i - stages.index(stage)] if several else ""))
        self.assertEqual([r[0] for r in rules], ids)
        # Static: it reads, prints and links without script. Its one script keeps the site
        # for use without a network, which needs no checker.
        self.assertEqual(self.driver.execute_script(
            "return [...document.scripts].map((s) => s.getAttribute('src'))"), ["brimt-shared.js", None])

    def test_symbols_in_backticks_are_shown_as_code(self):
        # Anywhere on the page: the introduction, the glossary, the rules, the teachers' part.
        text = self.driver.execute_script("return document.body.textContent")
        self.assertEqual([line.strip() for line in text.splitlines() if "`" in line], [])
        self.assertEqual(self.driver.execute_script(
            "return getComputedStyle(document.querySelector('.notice code')).fontFamily"),
            self.driver.execute_script(
                "return getComputedStyle(document.querySelector('code.wrong')).fontFamily"))

    def test_introduction_and_glossary_come_from_the_checker(self):
        glossary, introduction = module_words()
        self.assertEqual(self.driver.execute_script(
            f"return ({SHOWN_JS})(document.querySelector('.intro'))"), as_shown(introduction))
        table = self.driver.execute_script(f"""
            var shown = {SHOWN_JS};
            var table = document.querySelector('#ordliste table');
            return [[...table.tHead.rows[0].cells].map((c) => c.textContent),
                    [...table.tBodies[0].rows].map((r) => [r.cells[0].textContent,
                      [...r.cells[1].querySelectorAll('code')].map((c) => c.textContent),
                      r.cells[1].childNodes.length === 0,
                      shown(r.cells[2]), shown(r.cells[3])])];""")
        self.assertEqual(table[0], ["Brimt-ordet", "Teikn", "Ordet i skulen", "D\u00f8me"])
        # One code a symbol, as typed; a word that names no symbol shows nothing there.
        self.assertEqual(table[1], [[e["word"], list(e["symbols"]), e["symbols"] == "",
                                     as_shown(e["school"]), as_shown(e["example"])]
                                    for e in glossary])

    def test_phone_width_needs_no_sideways_scrolling(self):
        with at_phone_width(self):
            pass

    def test_contents_number_each_rule_once(self):
        entries = self.driver.execute_script("""
            return [...document.querySelectorAll('nav .contents li')].map((li) =>
              [li.textContent, li.querySelector('a').getAttribute('href'),
               getComputedStyle(li).listStyleType]);""")
        stages = []
        for stage, rule, _ in native_rules():
            if not stages or stages[-1][0] != stage:
                stages.append((stage, rule))
        self.assertEqual([text for text, *_ in entries],
                         ["Ordliste"] + [as_shown(f"Regel {stage}: {rule}")[0] for stage, rule in stages]
                         + ["S\u00e6rtrekk ved reglane"])
        self.assertEqual({style for *_, style in entries}, {"none"})
        self.assertEqual([entries[0][1], entries[-1][1]], ["#ordliste", "#saertrekk"])

    def test_teachers_examples_get_the_stage_they_are_given(self):
        examples = self.driver.execute_script("""
            return [...document.querySelectorAll('#saertrekk code[data-stage]')].map((c) =>
              [c.textContent, Number(c.dataset.stage)]);""")
        self.assertTrue(examples)
        out = subprocess.run([CHECK, "--tsv", "--"] + [text for text, _ in examples],
                             capture_output=True, text=True, encoding="utf-8", check=False)
        self.assertIn(out.returncode, (0, 1), out.stderr)
        got = [int(line.split("\t")[0]) for line in out.stdout.splitlines()]
        self.assertEqual(list(zip([text for text, _ in examples], got)), [tuple(e) for e in examples])

    def test_examples_get_their_notice_and_the_place_marked_as_in_the_field(self):
        with_examples = [r for r in self.rules() if r[4]]
        # Only a notice that no field reaches goes without an example, and it says so.
        self.assertGreaterEqual(len(with_examples), 30)
        wrong = native_places([r[4] for r in with_examples])
        right = native_places([r[6] for r in with_examples])
        for rule, (notice, marked), (right_notice, _) in zip(with_examples, wrong, right):
            with self.subTest(rule[0]):
                self.assertEqual(as_shown(notice), rule[2])
                self.assertEqual(rule[5], marked)
                self.assertEqual(right_notice, "Brimtet er rett.")

    def test_links_work_from_disk(self):
        links = self.driver.execute_script(
            "return [...document.querySelectorAll('a[href]')].map((a) => a.getAttribute('href'))")
        inside = [h for h in links if h.startswith("#")]
        self.assertEqual(len(inside), 18)  # one a stage, the glossary and the teachers' part
        for href in inside:
            self.assertTrue(self.driver.execute_script(
                "return document.getElementById(arguments[0]) !== null", href[1:]), href)
        # A link in the page lands on its rule.
        self.driver.find_element(By.CSS_SELECTOR, "a[href='#regel-8a']").click()
        self.assertEqual(self.driver.execute_script(
            "return document.querySelector(':target').id"), "regel-8a")
        # A deep link from outside lands there too.
        self.driver.get(site_url("reglar.html") + "#regel-18a")
        self.assertEqual(self.driver.execute_script("""
            var rule = document.querySelector(':target'), box = rule.getBoundingClientRect();
            return [rule.id, box.top >= 0 && box.top < innerHeight / 2];"""), ["regel-18a", True])
        # And back to the page with the field.
        self.driver.find_element(By.LINK_TEXT, "Tilbake til Brimt").click()
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(
            "return performance.getEntriesByName('brimt-ready').length > 0"))
        self.assertEqual(self.driver.current_url, site_url("index.html"))
        self.assertEqual([h for h in links if not h.startswith("#")], ["index.html", "tilgjengelegheit.html"])


class LoadTest(unittest.TestCase):
    """The site loads from disk and from a static server, and asks no other host for anything."""

    def check_load(self, url, allowed):
        driver = start_browser()
        try:
            driver.get(url)
            WebDriverWait(driver, 10).until(lambda d: d.execute_script(
                "return performance.getEntriesByName('brimt-ready').length > 0"))
            driver.find_element(By.ID, "field").send_keys("x=1", Keys.ENTER)
            WebDriverWait(driver, 10).until(
                lambda d: d.find_element(By.ID, "notice").get_property("open"))
            self.assertEqual(driver.find_element(By.ID, "notice-text").text, "Brimtet er rett.")
            urls = requested_urls(driver)
            errors = [e for e in driver.get_log("browser") if e["level"] == "SEVERE"]
        finally:
            driver.quit()
        self.assertEqual(errors, [])
        self.assertTrue(urls)
        for u in urls:
            # The WebAssembly inside brimt-checker.js is read from a data: URL.
            self.assertTrue(u.startswith("data:") or allowed(u), f"request to {u[:100]}")
        return urls

    def test_from_disk(self):
        site = SITE.as_uri() + "/"
        urls = self.check_load(SITE.joinpath("index.html").as_uri(),
                               lambda u: u.startswith(site))
        self.assertIn(site + "brimt-checker.js", urls)

    def test_marks_and_symbols_look_alike_on_every_page(self):
        # From brimt-shared.css, which each page links; without it a mark is the browser's own.
        driver = start_browser()
        try:
            looks = {}
            for name in ("index.html", "klasse.html", "reglar.html"):
                driver.get(SITE.joinpath(name).as_uri())
                looks[name] = driver.execute_script("""
                    var mark = getComputedStyle(document.body.appendChild(document.createElement('mark')));
                    var code = getComputedStyle(document.body.appendChild(document.createElement('code')));
                    return [mark.backgroundColor, mark.textDecorationLine, mark.textDecorationStyle,
                            code.fontFamily, code.backgroundColor];""")
        finally:
            driver.quit()
        self.assertEqual(looks["index.html"][1:3], ["underline", "wavy"])
        self.assertEqual(looks["klasse.html"], looks["index.html"])
        self.assertEqual(looks["reglar.html"], looks["index.html"])

    def test_from_a_local_static_server(self):
        server = LocalServer()
        try:
            self.check_load(server.url, lambda u: urllib.parse.urlsplit(u).hostname == "127.0.0.1")
        finally:
            server.close()
        # The page's own files, and those the service worker keeps for use without a network,
        # all of them files of the site.
        paths = set(server.paths)
        self.assertLessEqual({"/brimt-checker.js", "/brimt-shared.css", "/brimt-shared.js", "/brimt.css",
                              "/brimt.js", "/brimt.svg", "/index.html"}, paths)
        self.assertLessEqual(paths, {"/" + p.name for p in SITE.iterdir()})


if __name__ == "__main__":
    unittest.main(verbosity=2)
