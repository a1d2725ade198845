"""The checker in other pages, in headless Chromium: the link that opens an equation
(index.html?brimt=...), the element <brimt-sjekk> (brimt-sjekk.js) on a teacher's page, and
the page in a frame that tells the framing page each result (index.html?opphav=...).

Run with Debian's /usr/bin/python3, as page_test.py is: scripts/test-web.sh passes BRIMT_SITE
(the built site) and BRIMT_CHECK (the native brimt-check, which gives the expected notices).
"""
import contextlib
import pathlib
import tempfile
import unittest
import urllib.parse

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

import page_test
from page_test import (SITE, BrowserTestCase, LocalServer, at_phone_width, ax_nodes, best_shift, contrast,
                       ink_profiles, key_name, module_words, native, native_columns, native_places)

READY_JS = "return performance.getEntriesByName('brimt-ready').length > 0"


def units(text):
    """Length in UTF-16 code units, as a field counts."""
    return len(text.encode("utf-16-le")) // 2


def js_slice(text, start, end=None):
    """text.slice(start, end) as JavaScript takes it, in UTF-16 code units."""
    code = text.encode("utf-16-le")
    return code[2 * start:None if end is None else 2 * end].decode("utf-16-le")


def severe(driver):
    return [e["message"] for e in driver.get_log("browser") if e["level"] == "SEVERE"]


class LinkTest(BrowserTestCase):
    """index.html?brimt=TEXT: TEXT in the field as URLSearchParams decodes it, unchecked,
    and never anything but the field's value."""

    def open(self, query):
        self.driver.get(SITE.joinpath("index.html").as_uri() + query)
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(READY_JS))
        return self.driver.execute_script("""
            var f = document.getElementById('field');
            return [f.value, new URLSearchParams(location.search).get('brimt'), f.selectionStart,
                    f.selectionEnd, document.activeElement.id, document.documentElement.outerHTML];""")

    def test_the_link_sets_only_the_fields_text(self):
        *_, plain = self.open("")
        severe(self.driver)
        million = "x=" + "1-" * 499_999
        # (what, the link's query, the field's text)
        cases = [
            ("an equation", "?brimt=2%C2%B7(x-3)%2B1=4", "2\u00b7(x-3)+1=4"),
            ("+ is a space, %2B a plus", "?brimt=x+%2B+1=2", "x + 1=2"),
            ("markup", "?brimt=%3Cimg%20src%3Dx%20onerror%3Dalert(1)%3E%3C/p%3E%3Cb%3E",
             "<img src=x onerror=alert(1)></p><b>"),
            ("a javascript: URL", "?brimt=javascript:alert(1)", "javascript:alert(1)"),
            ("a lone surrogate in UTF-8", "?brimt=x%ED%A0%80=1", "x\ufffd\ufffd\ufffd=1"),
            ("a %u escape", "?brimt=%uD800=1", "%uD800=1"),
            ("a pair outside the basic plane", "?brimt=x%F0%9F%98%80=1", "x\U0001F600=1"),
            ("several: the first", "?brimt=x%3D1&brimt=x%3D2", "x=1"),
            ("empty", "?brimt=&brimt=x", ""),
            ("a million characters", "?brimt=" + million, million),
        ]
        for what, query, text in cases:
            with self.subTest(what):
                value, decoded, start, end, active, markup = self.open(query)
                self.assertEqual(value, text)
                self.assertEqual(decoded, text)
                self.assertEqual([start, end, active], [units(text), units(text), "field"])
                # No element, attribute or notice more than without the link: nothing checked,
                # nothing marked, nothing read as markup.
                self.assertEqual(markup, plain)
                self.assertEqual(severe(self.driver), [])
        # The link's text is checked when the pupil asks, as a typed one is.
        self.open("?brimt=x%20%3D%203%20%3D%204")
        self.driver.find_element(By.ID, "field").send_keys(Keys.ENTER)
        WebDriverWait(self.driver, 10).until(
            lambda d: d.find_element(By.ID, "notice").get_property("open"))
        self.assertEqual(self.driver.find_element(By.ID, "notice-text").text, native("x = 3 = 4")[1])


# A teacher's page in a folder of its own, with the element from wherever the site is.
TEACHER_PAGE = """<!doctype html>
<html lang="nn"><head><meta charset="utf-8"><title>Oppg\u00e5ver</title><link rel="icon" href="data:,"></head>
<body><p>Oppg\u00e5ve</p><brimt-sjekk tekst="x=1"></brimt-sjekk><script src="{script}"></script></body></html>
"""

# What the element shows and where, for a test to read.
ELEMENT_JS = """
    var root = arguments[0].shadowRoot;
    var line = root.querySelector('.mirror').firstElementChild;
    var notice = root.querySelector('.region .notice');
    var f = root.getElementById('field');
    return {
      value: f.value, selection: [f.selectionStart, f.selectionEnd, f.selectionDirection],
      mark: line ? [...line.childNodes].filter((n) => n.textContent)
        .map((n) => n.nodeName + ':' + n.textContent) : [],
      invalid: f.getAttribute('aria-invalid'),
      notice: notice ? [...notice.children].map((p) => p.className + ':' + p.textContent) : []};"""

# The page's own sheet at its most hostile: rules on the element's kinds of elements, and
# inherited properties set on everything, the element itself among them.
HOSTILE_CSS = """
    input, button, label, p, div, span, mark, [role] { color: transparent !important;
      background: #ff0000 !important; border: 0 !important; font-size: 5px !important;
      display: inline !important; padding: 0 !important; margin: 0 !important; }
    * { font: italic 30px/3 serif !important; letter-spacing: 9px !important; word-spacing: 9px !important;
      text-transform: uppercase !important; text-align: right !important; white-space: pre !important;
      color: #00ff00 !important; cursor: wait !important; --ink: #ff0000; --face: #ff0000; }"""


class ElementTest(BrowserTestCase):
    """<brimt-sjekk> on dome-element.html, the site's example of a teacher's page: two
    elements, the first with tekst, the second utan-tastar."""

    def setUp(self):
        self.open(SITE.joinpath("dome-element.html").as_uri())

    def open(self, url):
        self.driver.get(url)
        self.elements = WebDriverWait(self.driver, 10).until(lambda d: d.execute_script("""
            var all = document.querySelectorAll('brimt-sjekk');
            return customElements.get('brimt-sjekk') && all[0].shadowRoot ? [...all] : null;"""))
        self.driver.execute_script("""
            window.events = [];
            document.addEventListener('brimt-resultat', (e) => events.push(
              [e.target.id, e.detail, e.bubbles, e.composed]));""")

    def inner(self, element, selector):
        return self.driver.execute_script(
            "return arguments[0].shadowRoot.querySelector(arguments[1])", element, selector)

    def state(self, element):
        return self.driver.execute_script(ELEMENT_JS, element)

    def set_field(self, element, text, selection):
        self.driver.execute_script("""
            var f = arguments[0].shadowRoot.getElementById('field');
            f.value = arguments[1]; f.focus(); f.setSelectionRange(...arguments[2]);""",
            element, text, selection)

    def press(self, element, selector, key):
        """A key pressed where the focus is, put on one of the element's parts first. (Selenium's
        own send_keys moves the caret to the end of a field that the document does not see
        focused, as a field in a shadow root is.)"""
        self.driver.execute_script("arguments[0].shadowRoot.querySelector(arguments[1]).focus()",
                                   element, selector)
        ActionChains(self.driver).send_keys(key).perform()

    def checked(self, element, start):
        """Starts a check and waits for its notice; returns the element's state."""
        notice_js = "return arguments[0].shadowRoot.querySelector('.region .notice')"
        old = self.driver.execute_script(notice_js, element)
        start()
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(notice_js, element) not in (None, old))
        return self.state(element)

    def test_the_check_gives_the_native_notice_and_place_and_keeps_the_field(self):
        element = self.elements[0]
        # (text, the selection the pupil left, how the check starts): texts with a place,
        # with none, with success, and a pair outside the basic plane before the place.
        click = lambda: self.inner(element, ".check").click()
        enter = lambda selector: lambda: self.press(element, selector, Keys.ENTER)
        cases = [
            ("x = 3 = 4", [2, 5, "backward"], click),
            ("2\u00b7x+1=5", [0, 0, "forward"], enter("#field")),
            ("\U0001F600 x = 1 = 2", [3, 3, "forward"], enter("[data-char='=']")),
            ("x=3", [1, 3, "forward"], click),
            ("2=3", [3, 3, "forward"], enter("#field")),
        ]
        for (text, selection, start), (notice, marked) in zip(cases, native_places([c[0] for c in cases])):
            with self.subTest(text):
                self.set_field(element, text, selection)
                state = self.checked(element, start)
                stage = native(text)[0]
                self.assertEqual(state["value"], text)
                self.assertEqual(state["selection"], selection)
                caption = "caption:" + ("Rett" if stage == 0 else "Feilmelding")
                self.assertEqual(state["notice"][:2], [caption, "text:" + notice])
                [[target, detail, bubbles, composed]] = self.driver.execute_script(
                    "return events.splice(0)")
                self.assertEqual([target, bubbles, composed], ["oppgave-1", True, True])
                self.assertEqual([detail["stage"], detail["notice"]], [stage, notice])
                if marked:
                    # The place in code units, as text.slice(start, end) takes it.
                    start, end = detail["place"]["start"], detail["place"]["end"]
                    self.assertEqual(js_slice(text, start, end), marked)
                    parts = ["#text:" + js_slice(text, 0, start), "MARK:" + marked, "#text:" + js_slice(text, end)]
                    self.assertEqual(state["mark"], [part for part in parts if part != "#text:"])
                    self.assertEqual(state["invalid"], "true")
                    first, last = native_columns(text)
                    self.assertEqual(state["notice"][2], f"where:Staden: {marked}, teikn "
                                     + (f"{first}" if first == last else f"{first} til {last}"))
                else:
                    self.assertEqual([detail["place"], state["mark"], state["invalid"]], [None, [], None])
                    self.assertEqual(len(state["notice"]), 2)
        # The mark goes with the first change of the text; the notice stays until the next check.
        self.inner(element, "#field").send_keys("1")
        self.assertEqual(self.state(element)["mark"], [])
        self.assertEqual(self.state(element)["notice"][1], "text:" + native("2=3")[1])

    def test_the_mark_lies_under_its_characters(self):
        # A long text, the place in its middle: the field scrolls to it, and the mirror with it.
        element = self.elements[0]
        text = "4=" + "1+" * 40 + "2\u00b7x" + "+1" * 40
        self.set_field(element, text, [0, 0])
        self.checked(element, lambda: self.inner(element, ".check").click())
        scrolled = self.driver.execute_async_script("""
            var root = arguments[0].shadowRoot, done = arguments[1];
            requestAnimationFrame(() => done([root.getElementById('field').scrollLeft,
                                              root.querySelector('.mirror').scrollLeft]));""", element)
        self.assertGreater(scrolled[0], 0)
        self.assertEqual(scrolled[1], scrolled[0])
        box = self.inner(element, ".field-box")

        def drawn(css):
            self.driver.execute_script(
                "arguments[0].shadowRoot.append(Object.assign(document.createElement('style'),"
                " {id: 'test-style', textContent: arguments[1]}))", element, css)
            try:
                return box.screenshot_as_png
            finally:
                self.driver.execute_script(
                    "arguments[0].shadowRoot.getElementById('test-style').remove()", element)

        field = drawn("input { caret-color: transparent !important } .mirror { visibility: hidden !important }")
        mirror = drawn("input { color: transparent !important; caret-color: transparent !important }"
                       " .mirror, mark { color: #1b2330 !important; background: none !important;"
                       " text-decoration: none !important }")
        if field != mirror:
            # Where a mark splits the text a glyph may be smoothed a little differently; it
            # must still lie on the same pixels, across and down.
            (field_columns, field_rows), (mirror_columns, mirror_rows) = ink_profiles(field), ink_profiles(mirror)
            self.assertEqual([best_shift(field_columns, mirror_columns), best_shift(field_rows, mirror_rows)],
                             [0, 0], "the mirror's text does not lie under the field's")

    def test_the_notice_is_heard_and_the_controls_are_named(self):
        element = self.elements[0]
        self.set_field(element, "x = 3 = 4", [0, 0])
        self.checked(element, lambda: self.inner(element, ".check").click())
        self.assertEqual(len(ax_nodes(self.driver, "status")), 2)
        named = [(n["role"]["value"], n.get("name", {}).get("value")) for n in
                 ax_nodes(self.driver, "textbox") + ax_nodes(self.driver, "toolbar")]
        # The second element has no keypad, and so no toolbar.
        self.assertEqual(named, [("textbox", "Brimt (likning)")] * 2 + [("toolbar", "Teikn")])
        self.assertEqual(self.inner(element, ".check").accessible_name, "Tilsj\u00e5 skrivereglar")
        region = self.inner(element, "[role='status']")
        self.assertIn(native("x = 3 = 4")[1], region.text)

    def test_the_keypad_is_the_pages(self):
        element = self.elements[0]
        keys = self.driver.execute_script(
            "return [...arguments[0].shadowRoot.querySelectorAll('.keypad button')]", element)
        glossary, _ = module_words()
        names = [key_name(c, glossary) for c in page_test.KEYPAD] + [page_test.DELETE_KEY[1]]
        self.assertEqual([k.get_property("textContent") for k in keys],
                         page_test.KEYPAD + [page_test.DELETE_KEY[0]])
        self.assertEqual([k.accessible_name for k in keys], names)
        self.assertEqual([k.get_attribute("title") for k in keys], names)
        for text, selection, char, after, caret in page_test.PageTest.KEY_CASES:
            with self.subTest(text=text, selection=selection, key=char):
                self.set_field(element, text, selection)
                keys[page_test.KEYPAD.index(char) if char in page_test.KEYPAD else -1].click()
                state = self.state(element)
                self.assertEqual([state["value"], state["selection"][:2]], [after, [caret, caret]])
        # A typed "*" writes "·"; the keypad is one Tab stop, the last key used (⌫ here), and
        # its arrow keys move along it.
        self.set_field(element, "2", [1, 1])
        ActionChains(self.driver).send_keys("*3", Keys.TAB).perform()
        self.assertEqual(self.state(element)["value"], "2\u00b73")
        focused = lambda: self.driver.execute_script("return arguments[0].shadowRoot.activeElement", element)
        self.assertEqual(focused(), keys[-1])
        for key, at in [(Keys.HOME, 0), (Keys.ARROW_LEFT, len(keys) - 1), (Keys.ARROW_RIGHT, 0),
                        (Keys.ARROW_RIGHT, 1)]:
            ActionChains(self.driver).send_keys(key).perform()
            self.assertEqual(focused(), keys[at])
        ActionChains(self.driver).send_keys(Keys.TAB).perform()
        self.assertEqual(focused(), self.inner(element, ".check"))
        self.assertEqual([k.get_attribute("tabindex") for k in keys].count("0"), 1)

    def test_phone_width(self):
        with at_phone_width(self):
            self.setUp()
            sizes = self.driver.execute_script("""
                return [...arguments[0].shadowRoot.querySelectorAll('button')]
                  .map((b) => [b.textContent, b.offsetWidth, b.offsetHeight]);""", self.elements[0])
            for name, width, height in sizes:
                with self.subTest(name):
                    self.assertGreaterEqual(min(width, height), 44)

    def test_tekst_and_utan_tastar(self):
        first, second = self.elements
        self.assertEqual(self.state(first), {
            "value": "2\u00b7(x-3)+1=4", "selection": [11, 11, "forward"], "mark": [], "invalid": None,
            "notice": []})
        self.assertTrue(self.inner(first, ".keypad").is_displayed())
        self.assertFalse(self.inner(second, ".keypad").is_displayed())
        self.assertEqual(len(ax_nodes(self.driver, "toolbar")), 1)
        # Set later, tekst sets the field again and takes the old check's mark and notice away.
        self.checked(first, lambda: self.inner(first, ".check").click())
        self.driver.execute_script("arguments[0].setAttribute('tekst', 'x=12')", first)
        self.assertEqual(self.state(first), {
            "value": "x=12", "selection": [4, 4, "forward"], "mark": [], "invalid": None, "notice": []})
        # Only ever the field's value, as the link's text.
        markup = "<img src=x onerror=alert(1)>"
        self.driver.execute_script("arguments[0].setAttribute('tekst', arguments[1])", first, markup)
        self.assertEqual(self.state(first)["value"], markup)
        self.assertIsNone(self.inner(first, "img"))
        self.driver.execute_script("arguments[0].removeAttribute('utan-tastar')", second)
        self.assertTrue(self.inner(second, ".keypad").is_displayed())
        # An element made by a script works as one in the markup.
        made = self.driver.execute_script("""
            var e = document.createElement('brimt-sjekk'); e.id = 'laga';
            e.setAttribute('tekst', 'x = 3 = 4'); e.toggleAttribute('utan-tastar');
            return document.querySelector('main').appendChild(e);""")
        self.assertFalse(self.inner(made, ".keypad").is_displayed())
        state = self.checked(made, lambda: self.inner(made, ".check").click())
        self.assertEqual(state["mark"], ["#text:x = 3 ", "MARK:=", "#text: 4"])

    def test_two_elements_do_not_interfere(self):
        first, second = self.elements
        self.set_field(second, "x=2", [1, 1])
        self.inner(first, "[data-char='5']").click()
        self.assertEqual([self.state(first)["value"], self.state(second)["value"]],
                         ["2\u00b7(x-3)+1=45", "x=2"])
        self.checked(first, lambda: self.inner(first, ".check").click())
        self.assertEqual(self.state(second)["notice"], [])
        self.set_field(second, "x = 3 = 4", [0, 0])
        state = self.checked(second, lambda: self.press(second, "#field", Keys.ENTER))
        self.assertEqual(state["mark"][1], "MARK:=")
        self.assertEqual(self.state(first)["notice"][1], "text:" + native("2\u00b7(x-3)+1=45")[1])
        self.assertEqual([e[0] for e in self.driver.execute_script("return events")],
                         ["oppgave-1", "oppgave-2"])
        # The page's own list of results, in the words of dome-element.html.
        self.assertEqual(len(self.driver.find_elements(By.CSS_SELECTOR, "#resultat li")), 2)

    def inside(self):
        """Every computed property of every element in the first element's shadow root."""
        return self.driver.execute_script("""
            return [...arguments[0].shadowRoot.querySelectorAll('*')].filter((e) => e.localName !== 'style')
              .map((e) => { var s = getComputedStyle(e);
                            return [...s].map((p) => p + ':' + s.getPropertyValue(p)); });""",
            self.elements[0])

    def outside(self):
        """What shows of the page's own elements."""
        return self.driver.execute_script("""
            var shown = ['color', 'background-color', 'font', 'letter-spacing', 'display', 'margin', 'padding'];
            return [...document.querySelectorAll('body *')].filter((e) => !e.closest('brimt-sjekk'))
              .map((e) => e.localName + ' ' + shown.map((p) => getComputedStyle(e).getPropertyValue(p)));""")

    def test_the_pages_css_and_the_elements_keep_apart(self):
        # The element's styles stay inside: the page's own elements look as they do without it.
        with_element = self.outside()
        cdp = self.driver.execute_cdp_cmd
        cdp("Network.enable", {})
        cdp("Network.setBlockedURLs", {"urls": ["*brimt-sjekk.js"]})
        try:
            self.driver.refresh()
            self.assertFalse(self.driver.execute_script("return !!customElements.get('brimt-sjekk')"))
            self.assertEqual(self.outside(), with_element)
        finally:
            cdp("Network.setBlockedURLs", {"urls": []})
            cdp("Network.disable", {})
        # The page's rules do not reach inside: every property of every part is as it was.
        self.setUp()
        before = self.inside()
        self.driver.execute_script(
            "document.head.append(Object.assign(document.createElement('style'), {textContent: arguments[0]}))",
            HOSTILE_CSS)
        after = self.inside()
        self.assertEqual(len(after), len(before))
        self.assertEqual([[p for p in a if p not in b] for a, b in zip(after, before)], [[]] * len(before))
        # And the element still checks and marks.
        element = self.elements[0]
        state = self.checked(element, lambda: self.inner(element, ".check").click())
        self.assertEqual(state["mark"], ["MARK:2\u00b7(x-3)+1", "#text:=4"])

    def test_colours_meet_wcag_aa_in_light_and_dark(self):
        # Text 4.5:1 against what lies behind it, the edges of controls and the focus ring 3:1,
        # and the field's text against the mark under it.
        pairs_js = """
            var root = arguments[0].shadowRoot;
            var style = (e) => getComputedStyle(e);
            var clear = (c) => /^rgba\\(.*, 0\\)$/.test(c);
            var behind = (e) => { for (e = e.parentElement; e; e = e.parentElement) {
                if (!clear(style(e).backgroundColor)) return style(e).backgroundColor; } return 'none'; };
            var own = (e) => clear(style(e).backgroundColor) ? behind(e) : style(e).backgroundColor;
            var field = root.getElementById('field');
            var pairs = [...root.querySelectorAll('label, .hint, #field, .keypad button, .check, .caption, .text')]
              .map((e) => [e.className || e.localName, style(e).color, own(e), 4.5])
              .concat([...root.querySelectorAll('#field, .keypad button')]
                .map((e) => ['edge ' + (e.className || e.id), style(e).borderTopColor, behind(e), 3]));
            field.focus();
            pairs.push(['focus', style(field).outlineColor, behind(field.parentElement), 3]);
            var mark = root.querySelector('mark');
            if (mark) pairs.push(['mark', style(field).color, style(mark).backgroundColor, 4.5]);
            return [pairs, style(root.querySelector('.brimt')).backgroundColor];"""
        cdp = self.driver.execute_cdp_cmd
        faces = set()
        try:
            for scheme in ("light", "dark"):
                cdp("Emulation.setEmulatedMedia",
                    {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
                # Success has its own colour; the mark comes with a failure.
                for text, marked in (("x=3", False), ("x = 3 = 4", True)):
                    self.setUp()
                    element = self.elements[0]
                    self.set_field(element, text, [0, 0])
                    self.checked(element, lambda: self.inner(element, ".check").click())
                    pairs, face = self.driver.execute_script(pairs_js, element)
                    faces.add(face)
                    self.assertEqual(len(pairs), 6 + 2 * (len(page_test.KEYPAD) + 2) + marked)
                    for name, ink, back, least in pairs:
                        with self.subTest(scheme=scheme, text=text, part=name):
                            self.assertGreaterEqual(contrast(ink, back), least, f"{ink} on {back}")
        finally:
            cdp("Emulation.setEmulatedMedia", {"features": []})
        self.assertEqual(len(faces), 2, "the same colours in light and dark")

    def test_a_checker_that_does_not_load(self):
        cdp = self.driver.execute_cdp_cmd
        cdp("Network.enable", {})
        cdp("Network.setBlockedURLs", {"urls": ["*brimt-checker.js"]})
        try:
            self.setUp()
            element = self.elements[0]
            state = self.checked(element, lambda: self.inner(element, ".check").click())
            self.assertEqual(state["notice"], ["caption:Feil", "text:" + page_test.NOT_LOADED])
            self.assertEqual(self.driver.execute_script("return events"), [])
        finally:
            cdp("Network.setBlockedURLs", {"urls": []})
            cdp("Network.disable", {})
        # The next check loads it.
        state = self.checked(element, lambda: self.inner(element, ".check").click())
        self.assertEqual(state["notice"][1], "text:" + native("2\u00b7(x-3)+1=4")[1])

    def test_one_script_tag_from_another_folder_or_origin(self):
        # (the teacher's page, the element's script): the checker and brimt-shared.js come
        # from beside the script, not from beside the page.
        with tempfile.TemporaryDirectory() as folder, contextlib.ExitStack() as stack:
            teacher = LocalServer(pathlib.Path(folder))
            site = LocalServer()
            stack.callback(teacher.close)
            stack.callback(site.close)
            site_root = site.url.rsplit("/", 1)[0]
            pages = [("from disk", "disk.html", SITE.joinpath("brimt-sjekk.js").as_uri(),
                      pathlib.Path(folder, "disk.html").as_uri()),
                     ("from another origin", "served.html", site_root + "/brimt-sjekk.js",
                      teacher.url.rsplit("/", 1)[0] + "/served.html")]
            for how, name, script, url in pages:
                with self.subTest(how):
                    pathlib.Path(folder, name).write_text(TEACHER_PAGE.format(script=script), encoding="utf-8")
                    severe(self.driver)
                    self.open(url)
                    [element] = self.elements
                    state = self.checked(element, lambda: self.press(element, "#field", Keys.ENTER))
                    self.assertEqual(state["notice"], ["caption:Rett", "text:Brimtet er rett."])
                    self.assertEqual(severe(self.driver), [])
            self.assertEqual(sorted(set(site.paths)), ["/brimt-checker.js", "/brimt-shared.js", "/brimt-sjekk.js"])
            self.assertEqual(teacher.paths, ["/served.html"])


# The framing page: index.html from another origin in its first frame (?frame=), any page in
# its second (?other=), and every message it receives in `received`.
PARENT_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>Ramme</title></head><body>
<iframe name="brimt" width="1000" height="500"></iframe><iframe name="other"></iframe>
<script>
window.received = [];
addEventListener('message', (e) => received.push({origin: e.origin, data: e.data}));
var q = new URLSearchParams(location.search);
document.querySelector('[name=brimt]').src = q.get('frame');
if (q.get('other')) document.querySelector('[name=other]').src = q.get('other');
</script></body></html>
"""


class FrameTest(BrowserTestCase):
    """index.html?opphav=ORIGIN in a frame: a parent on origin A frames the page from origin B
    (another port); C is a third origin."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        folder = tempfile.TemporaryDirectory()
        cls.addClassCleanup(folder.cleanup)
        pathlib.Path(folder.name, "parent.html").write_text(PARENT_PAGE, encoding="utf-8")
        pathlib.Path(folder.name, "other.html").write_text("<!doctype html><title>Anna</title>", encoding="utf-8")
        servers = [LocalServer(pathlib.Path(folder.name)), LocalServer(), LocalServer(pathlib.Path(folder.name))]
        for server in servers:
            cls.addClassCleanup(server.close)
        cls.a, cls.b, cls.c = (s.url.rsplit("/", 1)[0] for s in servers)

    def open(self, opphav, other=None, text="x = 3 = 4"):
        frame = self.b + "/index.html?" + urllib.parse.urlencode({"opphav": opphav, "brimt": text})
        query = {"frame": frame, **({"other": other + "/other.html"} if other else {})}
        self.driver.switch_to.default_content()
        self.driver.get(self.a + "/parent.html?" + urllib.parse.urlencode(query))
        if other:
            self.driver.switch_to.frame("other")
            WebDriverWait(self.driver, 10).until(lambda d: d.execute_script("return document.title") == "Anna")
            self.driver.switch_to.default_content()
        self.driver.switch_to.frame("brimt")
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(READY_JS))
        # After the page's own listener: a probe seen here comes after what its sender posted
        # before it, which the page has handled by then.
        self.driver.execute_script(
            "window.probes = 0; addEventListener('message', (e) => { if (e.data === 'probe') ++probes; })")
        self.driver.switch_to.default_content()

    def results(self):
        """Checks in the frame and returns what the parent received from that check."""
        self.driver.switch_to.frame("brimt")
        self.driver.find_element(By.ID, "check").click()
        WebDriverWait(self.driver, 10).until(lambda d: d.find_element(By.ID, "notice").get_property("open"))
        self.driver.find_element(By.ID, "notice-ok").click()
        self.driver.execute_script("parent.postMessage('probe', '*')")
        self.driver.switch_to.default_content()
        return WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(
            "var at = received.findIndex((m) => m.data === 'probe');"
            " return at >= 0 ? {before: received.splice(0, at + 1).slice(0, -1)} : null"))["before"]

    def sent_text(self, message, sender=None):
        """Posts `message` to the frame, from the parent or from its other frame, and returns
        the field's text and caret and whether a notice is open, once the frame has handled it."""
        if sender:
            self.driver.switch_to.frame("other")
        self.driver.execute_script("var to = %s.frames[0]; to.postMessage(arguments[0], '*');"
                                   " to.postMessage('probe', '*');" % ("parent" if sender else "window"), message)
        self.driver.switch_to.default_content()
        self.driver.switch_to.frame("brimt")
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script("return probes > 0"))
        state = self.driver.execute_script("""
            probes = 0; var f = document.getElementById('field');
            return [f.value, f.selectionStart, document.getElementById('notice').open];""")
        self.driver.switch_to.default_content()
        return state

    def test_results_go_to_the_named_origin_only(self):
        text = "x = 3 = 4"
        self.open(self.a)
        stage, notice = native(text)
        self.assertEqual(self.results(), [{"origin": self.b, "data": {
            "type": "brimt-resultat", "stage": stage, "notice": notice, "place": {"start": 6, "end": 7},
            "tekst": text}}])
        # (what, opphav): an origin that is not the parent's, and texts that are no origin
        # as they stand, though some are A with a little more.
        user = self.a.replace("http://", "http://brimt@")
        for what, opphav in [("another origin", self.c), ("javascript:", "javascript:alert(1)"),
                             ("any", "*"), ("null", "null"), ("a path", "https://a.example/path"),
                             ("a user", "https://user@a.example"), ("A with a slash", self.a + "/"),
                             ("A with a path", self.a + "/parent.html"), ("A with a user", user),
                             ("A in capitals", self.a.upper()), ("empty", "")]:
            with self.subTest(what):
                self.open(opphav)
                self.assertEqual(self.results(), [])
                # Nor does it take any text from the parent.
                self.assertEqual(self.sent_text({"type": "brimt-tekst", "tekst": "x=9"})[0], text)

    def test_a_check_while_typing_is_told_too(self):
        self.open(self.a, text="")
        self.driver.switch_to.frame("brimt")
        self.addCleanup(lambda: (self.driver.switch_to.default_content(), self.driver.switch_to.frame("brimt"),
                                 self.driver.execute_script("localStorage.clear()"),
                                 self.driver.switch_to.default_content()))
        self.driver.find_element(By.CSS_SELECTOR, ".live-switch").click()
        self.driver.find_element(By.ID, "field").send_keys("x = 3 = 4")
        WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(
            "return document.getElementById('live-result').classList.contains('fault')"))
        self.driver.execute_script("parent.postMessage('probe', '*')")
        self.driver.switch_to.default_content()
        told = WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(
            "var at = received.findIndex((m) => m.data === 'probe');"
            " return at >= 0 ? received.splice(0, at + 1).slice(0, -1) : null"))
        self.assertEqual([(m["origin"], m["data"]["tekst"], m["data"]["notice"]) for m in told],
                         [(self.b, "x = 3 = 4", native("x = 3 = 4")[1])])

    def test_only_the_parent_from_its_origin_sets_the_text(self):
        self.open(self.a, other=self.a)
        # (message, the field's text after it): only brimt-tekst with a text.
        for message, text in [({"type": "brimt-resultat", "tekst": "x=5"}, "x = 3 = 4"),
                              ({"type": "brimt-tekst", "tekst": 5}, "x = 3 = 4"),
                              ("x=5", "x = 3 = 4"), (None, "x = 3 = 4"),
                              ({"type": "brimt-tekst", "tekst": "<b>2</b>\u00b7x=\U0001F600"},
                               "<b>2</b>\u00b7x=\U0001F600"),
                              ({"type": "brimt-tekst", "tekst": ""}, "")]:
            with self.subTest(message=message):
                value, caret, checked = self.sent_text(message)
                self.assertEqual([value, caret, checked], [text, units(text), False])
        # Set as the link sets it: nothing is checked, so nothing is told.
        self.assertEqual(self.results()[0]["data"]["tekst"], "")
        # The parent's other frame, of its own origin or another, is not the parent.
        for other in (self.a, self.c):
            with self.subTest(other=other):
                self.open(self.a, other=other)
                self.assertEqual(self.sent_text({"type": "brimt-tekst", "tekst": "x=9"}, sender="other")[0],
                                 "x = 3 = 4")
        # The parent from another origin than the one named.
        self.open(self.c)
        self.assertEqual(self.sent_text({"type": "brimt-tekst", "tekst": "x=9"})[0], "x = 3 = 4")

    def test_the_example_page(self):
        server = LocalServer()
        self.addCleanup(server.close)
        for how, url in [("served", server.url.replace("index.html", "dome-iframe.html")),
                         ("from disk", SITE.joinpath("dome-iframe.html").as_uri())]:
            with self.subTest(how):
                self.driver.switch_to.default_content()
                self.driver.get(url)
                note = self.driver.find_element(By.ID, "fra-disk")
                self.assertEqual(note.is_displayed(), how == "from disk")
                self.driver.switch_to.frame("ramme")
                WebDriverWait(self.driver, 10).until(lambda d: d.execute_script(READY_JS))
                self.assertEqual(self.driver.find_element(By.ID, "field").get_property("value"),
                                 "2\u00b7(x-3)+1=4")
                self.driver.find_element(By.ID, "check").click()
                WebDriverWait(self.driver, 10).until(
                    lambda d: d.find_element(By.ID, "notice").get_property("open"))
                self.driver.find_element(By.ID, "notice-ok").click()
                self.driver.switch_to.default_content()
                self.driver.find_element(By.CSS_SELECTOR, "#send button").click()
                self.driver.switch_to.frame("ramme")
                if how == "served":
                    WebDriverWait(self.driver, 10).until(
                        lambda d: d.find_element(By.ID, "field").get_property("value") == "x+1=3")
                    self.driver.switch_to.default_content()
                    [item] = WebDriverWait(self.driver, 10).until(
                        lambda d: d.find_elements(By.CSS_SELECTOR, "#meldingar li"))
                    self.assertIn(native("2\u00b7(x-3)+1=4")[1], item.text)
                else:
                    self.assertEqual(self.driver.find_element(By.ID, "field").get_property("value"),
                                     "2\u00b7(x-3)+1=4")
                    self.driver.switch_to.default_content()
                    self.assertEqual(self.driver.find_elements(By.CSS_SELECTOR, "#meldingar li"), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
