"""Every page of the site against WCAG 2.1 A and AA in headless Chromium: axe-core in every
state of every page, light and dark, at a laptop's and a phone's width; the contrast of the
edges of controls and of the focus, which axe-core does not measure, computed from the
styles; and each page used with the keyboard alone.

Run with Debian's /usr/bin/python3 after `npm ci` in this folder, which installs the
axe-core of package-lock.json (scripts/test-web.sh does both); BRIMT_SITE, BRIMT_CHECK and
BRIMT_VERDICTS as for page_test.py.
"""
import functools
import pathlib
import unittest

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

from page_test import BrowserTestCase, contrast, site_url

AXE = pathlib.Path(__file__).resolve().parent / "node_modules" / "axe-core" / "axe.min.js"
WCAG_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"]
SCHEMES = ("light", "dark")
# (name, width, height, touch)
LAPTOP = ("laptop", 1280, 800, False)
PHONE = ("phone", 390, 844, True)
# Shift+Tab: keys in a tuple are pressed together.
BACK = (Keys.SHIFT, Keys.TAB)


def url(page):
    name, _, fragment = page.partition("#")
    return site_url(name) + (f"#{fragment}" if fragment else "")


def wait_for(driver, script, seconds=10):
    """Waits until the script, run in the page, returns something true."""
    return WebDriverWait(driver, seconds).until(lambda d: d.execute_script(script))


def reached(driver, mark):
    wait_for(driver, f"return performance.getEntriesByName('{mark}').length > 0")


# ---- The pages and their states ------------------------------------------------------------
# Each state is a function that brings its page, freshly opened, into that state.

def main_page(driver):
    reached(driver, "brimt-ready")


def checked(text, why=False):
    def enter(driver):
        main_page(driver)
        driver.execute_script("document.getElementById('field').value = arguments[0]", text)
        driver.find_element(By.ID, "check").click()
        wait_for(driver, "return document.getElementById('notice').open")
        if why:
            driver.find_element(By.CSS_SELECTOR, "#why summary").click()
            wait_for(driver, "return document.getElementById('why').open")
    return enter


def about_box(driver):
    main_page(driver)
    driver.find_element(By.ID, "about-button").click()
    wait_for(driver, "return document.getElementById('about').open")


def cannot_check(driver):
    cdp = driver.execute_cdp_cmd
    added = cdp("Page.addScriptToEvaluateOnNewDocument", {"source": "delete window.WebAssembly"})
    try:
        driver.refresh()
    finally:
        cdp("Page.removeScriptToEvaluateOnNewDocument", {"identifier": added["identifier"]})
    wait_for(driver, "return !document.getElementById('status').hidden")


def as_opened(driver):
    pass


def class_page(driver):
    reached(driver, "klasse-ready")


def class_results(driver):
    """Every rule book example, wrong and right, checked, and only the wrong ones shown: each
    notice in the chart, the summary and the table."""
    class_page(driver)
    runs = driver.execute_async_script("""
        var done = arguments[0];
        BrimtChecker().then((c) => {
          document.getElementById('lines').value = c.rules().flatMap((r) => [r.wrong, r.right])
            .filter((t) => t && !/[\\r\\n]/.test(t)).join('\\n');
          done(performance.getEntriesByName('klasse-check').length);
        });""")
    driver.find_element(By.ID, "check").click()
    wait_for(driver, f"return performance.getEntriesByName('klasse-check').length > {runs}")
    driver.find_element(By.ID, "only-wrong").click()
    wait_for(driver, "return document.querySelectorAll('#lines-table tbody tr').length > 20")


def class_views(driver):
    """The class page's other views: blank answers among the lines, sorted by the notice,
    a bar of the chart chosen, a search typed."""
    class_page(driver)
    driver.execute_script("document.getElementById('lines').value = arguments[0]",
                          "x=3\n\nxx=3\n3=x=\n  \nx=.5\n=1+1")
    driver.find_element(By.ID, "check").click()
    wait_for(driver, "return performance.getEntriesByName('klasse-check').length > 0")
    driver.find_element(By.CSS_SELECTOR, "#lines-table th:last-child button").click()
    driver.find_element(By.CSS_SELECTOR, "#chart .bar").click()
    driver.find_element(By.ID, "search").send_keys("x")
    wait_for(driver, "return document.querySelector('#chart .bar[aria-pressed=true]') !== null")


def class_nothing_to_check(driver):
    class_page(driver)
    driver.execute_script("document.getElementById('lines').value = ' \\n'")
    driver.find_element(By.ID, "check").click()
    wait_for(driver, "return document.getElementById('run-status').textContent !== ''")


# A quiz's answers, dropped on the class page as a file is.
DROP_QUIZ_JS = """
    const data = new DataTransfer();
    data.items.add(new File(['Etternamn;Fornamn;E-post;Svar 1;Svar 2\\n' +
      'Nordmann;Kari;kari@example.org;x=3;2\\u00b7x=6\\nHansen;Ola;ola@example.org;x=4;x\\n'],
      'prove.csv', {type: 'text/csv'}));
    document.getElementById('drop-zone').dispatchEvent(
      new DragEvent('drop', {dataTransfer: data, bubbles: true, cancelable: true}));"""


def class_file(driver):
    """A quiz's file opened: its columns shown, each with its role."""
    class_page(driver)
    driver.execute_script(DROP_QUIZ_JS)
    wait_for(driver, "return !document.getElementById('columns').hidden")


def class_quiz(then):
    """The quiz's answers checked, with its pupils and questions, and then in a view of them."""
    def enter(driver):
        class_file(driver)
        driver.find_element(By.ID, "check").click()
        wait_for(driver, "return performance.getEntriesByName('klasse-check').length > 0")
        then(driver)
    return enter


def choose(name, index):
    """The option of a list, which the page fills as the list takes the focus."""
    def enter(driver):
        driver.execute_script("document.getElementById(arguments[0]).focus()", name)
        Select(driver.find_element(By.ID, name)).select_by_index(index)
    return enter


def switch(name):
    return lambda driver: driver.find_element(By.ID, name).click()


def checking_while_typing(driver):
    """The switch turned on and a text typed: its notice below the field, its place marked;
    the device's setting put back, as every state starts from a fresh page."""
    main_page(driver)
    driver.find_element(By.CSS_SELECTOR, ".live-switch").click()
    driver.execute_script("localStorage.clear()")
    driver.find_element(By.ID, "field").send_keys("2\u00b7x+1=7")
    wait_for(driver, "return document.getElementById('live-result').classList.contains('fault')")


def element_checked(driver):
    """The first <brimt-sjekk> of the example page checked: its notice and mark shown."""
    wait_for(driver, "var e = document.querySelector('brimt-sjekk');"
                     " return e && e.shadowRoot && e.shadowRoot.querySelector('input')")
    driver.execute_script("""
        var root = document.querySelector('brimt-sjekk').shadowRoot;
        root.querySelector('input').value = 'x = 3 = 4';
        [...root.querySelectorAll('button')].find((b) => b.textContent === 'Tilsj\\u00e5 skrivereglar').click();""")
    wait_for(driver, "return document.querySelector('brimt-sjekk').shadowRoot.querySelector('mark') !== null")


# (page, state, the function that brings the page into it)
STATES = [
    ("index.html", "fresh", main_page),
    ("index.html", "a notice with its mark", checked("x = 3 = 4")),
    ("index.html", "\u00abKvifor?\u00bb open", checked("2\u00b7(x-3)+1=4", why=True)),
    ("index.html", "success", checked("x=3")),
    ("index.html", "the about box", about_box),
    ("index.html", "cannot check", cannot_check),
    ("reglar.html", "as opened", as_opened),
    ("reglar.html#regel-8a", "a rule linked to", as_opened),
    ("klasse.html", "empty", class_page),
    ("klasse.html", "results, filtered", class_results),
    ("klasse.html", "blank answers, sorted, a bar chosen, a search", class_views),
    ("klasse.html", "nothing to check", class_nothing_to_check),
    ("klasse.html", "a file's columns", class_file),
    ("klasse.html", "a pupil's view", class_quiz(choose("pupil", 2))),
    ("klasse.html", "the chart narrowed to a question", class_quiz(choose("question", 1))),
    ("klasse.html", "the summary by question", class_quiz(switch("grouped"))),
    ("klasse.html", "the pupils anonymised", class_quiz(switch("anonymous"))),
    ("tilgjengelegheit.html", "as opened", as_opened),
    ("personvern.html", "as opened", as_opened),
    ("index.html", "checking while typing", checking_while_typing),
    ("dome-element.html", "two elements, one checked", element_checked),
    ("dome-iframe.html", "as opened", as_opened),
]


# ---- Measures in the page --------------------------------------------------------------

# Put before each script that uses them:
#   behind(e)    the colour that lies behind an element: the first background of its
#                ancestors that is not transparent;
#   tabbable()   every element that takes the focus from Tab, in the order of the document,
#                within the open modal dialog where there is one;
#   nameOf(e)    a name for an element in a message: its id, its aria-label or its text.
HELPERS_JS = """
    var transparent = (c) => c === 'transparent' || /^rgba\\(.*, 0\\)$/.test(c);
    var behind = (e) => {
      for (e = e.parentElement; e; e = e.parentElement) {
        var c = getComputedStyle(e).backgroundColor;
        if (!transparent(c)) return c;
      }
      return 'rgb(255, 255, 255)';
    };
    var tabbable = () => {
      var within = document.querySelector('dialog:modal') || document;
      return [...within.querySelectorAll('a[href], button, input, select, textarea, summary, [tabindex]')]
        .filter((e) => e.tabIndex >= 0 && !e.disabled && e.checkVisibility({visibilityProperty: true}));
    };
    var nameOf = (e) => e.id || e.getAttribute('aria-label') || e.textContent.trim().slice(0, 60) || e.tagName;
"""

# Every control that a pupil or teacher sees, with its edge: the border where it has one,
# else its own background where that is not transparent, else none (a control drawn as text,
# such as «Kvifor?», whose text axe-core measures). A native checkbox is drawn by the browser
# whatever its styles say: 'native', to be measured from the pixels. Left out: a file input
# drawn as its label (the label is listed), and a disabled control, which WCAG leaves out.
# Then each bar of the class page's chart, a button too, against its track.
EDGES_JS = HELPERS_JS + """
    var selector = 'input:not([type=hidden]), textarea, select, button, summary, .file-button, .button-link';
    var bars = [...document.querySelectorAll('.chart .correct, .chart .broken')].map((e) =>
      [e, 'bar ' + nameOf(e.parentElement), getComputedStyle(e).fill, getComputedStyle(e.previousElementSibling).fill]);
    // A native control that something lies over (the open notice) shows none of its own
    // pixels to measure.
    var uncovered = (e) => {
      var r = e.getBoundingClientRect();
      return e.contains(document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2));
    };
    return [...document.querySelectorAll(selector)].filter((e) =>
        e.checkVisibility({visibilityProperty: true, opacityProperty: true}) && !e.disabled)
      .map((e) => {
        var s = getComputedStyle(e), edge = null;
        if (/^(checkbox|radio)$/.test(e.type) && s.appearance !== 'none') edge = uncovered(e) ? 'native' : null;
        else if (parseFloat(s.borderTopWidth) > 0 && s.borderTopStyle !== 'none') edge = s.borderTopColor;
        else if (!transparent(s.backgroundColor)) edge = s.backgroundColor;
        return [e, nameOf(e), edge, behind(e)];
      }).concat(bars);"""

# What shows where the focus is, null where nothing has it: the focused element's outline,
# or for an input drawn as its label, the label's: [whether the element matches
# :focus-visible, the outline's style, width and colour, what lies behind it].
FOCUS_JS = HELPERS_JS + """
    var e = document.activeElement;
    if (!e || e === document.body) return null;
    var shown = e.checkVisibility({opacityProperty: true}) ? e : e.labels && e.labels[0];
    var s = getComputedStyle(shown || e);
    return [e.matches(':focus-visible'), shown ? s.outlineStyle : 'none', parseFloat(s.outlineWidth),
            s.outlineColor, behind(shown || e)];"""

# The colours of a screenshot's pixels, as CSS rgb().
PIXELS_JS = """
    var [png, done] = arguments, image = new Image();
    image.onload = () => {
      var canvas = Object.assign(document.createElement('canvas'), {width: image.width, height: image.height});
      var context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      var data = context.getImageData(0, 0, image.width, image.height).data, colours = new Set();
      for (var i = 0; i < data.length; i += 4) colours.add(`rgb(${data[i]}, ${data[i + 1]}, ${data[i + 2]})`);
      done([...colours]);
    };
    image.src = 'data:image/png;base64,' + png;"""


def assert_focus_shown(test, focus):
    """The focused element matches :focus-visible and shows it with an outline of the page's
    own, 2 pixels wide at least and 3:1 against what lies behind it. focus: FOCUS_JS's answer."""
    test.assertIsNotNone(focus, "nothing has the focus")
    visible, style, width, colour, back = focus
    test.assertTrue(visible, "the focus does not match :focus-visible")
    test.assertNotIn(style, ("none", "auto"), "no outline of the page's own")
    test.assertGreaterEqual(width, 2)
    test.assertGreaterEqual(contrast(colour, back), 3, f"{colour} on {back}")


class PageStates(BrowserTestCase):
    """Each page of STATES, in each scheme and view, brought into its state."""

    def setUp(self):
        self.addCleanup(self.emulate, None, None)

    def emulate(self, scheme, view):
        """The colour scheme and the view (LAPTOP, PHONE) the pages are shown in; None for the
        browser's own."""
        cdp = self.driver.execute_cdp_cmd
        cdp("Emulation.setEmulatedMedia",
            {"features": [{"name": "prefers-color-scheme", "value": scheme}] if scheme else []})
        if view:
            _, width, height, touch = view
            cdp("Emulation.setDeviceMetricsOverride",
                {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": touch})
            cdp("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 1})
        else:
            cdp("Emulation.clearDeviceMetricsOverride", {})
            cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})

    def states(self, views):
        """For each scheme, view and row of STATES: what a subTest names it by, with the page
        opened and in its state (a failure to get there is the subTest's)."""
        for scheme in SCHEMES:
            for view in views:
                self.emulate(scheme, view)
                for page, state, enter in STATES:
                    yield {"page": page, "state": state, "scheme": scheme, "view": view[0]}, \
                        functools.partial(self.enter, page, enter)

    def enter(self, page, enter):
        self.driver.get(url(page))
        enter(self.driver)


class AxeTest(PageStates):
    """axe-core finds nothing against WCAG 2.1 A and AA in any page, state, scheme or view."""

    @classmethod
    def setUpClass(cls):
        if not AXE.exists():
            raise FileNotFoundError(f"no {AXE}: run npm ci in {AXE.parents[2]}")
        cls.axe = AXE.read_text("utf-8")
        super().setUpClass()
        cls.driver.set_script_timeout(60)

    def violations(self):
        """Each violation's id and help, and the targets of its nodes, as lines of text."""
        self.driver.execute_script(self.axe)
        found = self.driver.execute_async_script("""
            var [tags, done] = arguments;
            axe.run(document, {runOnly: {type: 'tag', values: tags}}).then(
              (r) => done(r.violations.map((v) => [v.id, v.help, v.nodes.map((n) => n.target.join(' '))])),
              (e) => done([['axe-core failed', String(e), []]]));""", WCAG_TAGS)
        return "".join(f"\n  {rule}: {text}" + "".join(f"\n    {t}" for t in targets)
                       for rule, text, targets in found)

    def test_no_violation_anywhere(self):
        for label, enter in self.states(views=(LAPTOP, PHONE)):
            with self.subTest(**label):
                enter()
                found = self.violations()
                if found:
                    self.fail(f"axe-core finds:{found}")


class ContrastTest(PageStates):
    """What axe-core does not measure, from the styles: the edge of each control against what
    lies behind it and the focus on each element that can take it, 3:1 as WCAG asks of a
    control's boundary and of what shows its state; in light and dark, at a laptop's width
    (the colours are the same at both)."""

    def edges(self):
        """(name, edge, behind) for each control that draws an edge."""
        out = []
        for element, name, edge, back in self.driver.execute_script(EDGES_JS):
            if edge == "native":
                edge = max(self.pixels(element), key=lambda colour: contrast(colour, back))
            if edge:
                out.append((name, edge, back))
        return out

    def pixels(self, element):
        return self.driver.execute_async_script(PIXELS_JS, element.screenshot_as_base64)

    def test_the_edges_of_controls_stand_out(self):
        for label, enter in self.states(views=(LAPTOP,)):
            with self.subTest(**label):
                enter()
                edges = self.edges()
                if (label["page"], label["state"]) == ("index.html", "fresh"):
                    # The field, the keypad's 22 keys, and the switch and the two buttons
                    # beside it.
                    self.assertEqual(len(edges), 26)
                for name, edge, back in edges:
                    with self.subTest(control=name):
                        self.assertGreaterEqual(contrast(edge, back), 3, f"{edge} on {back}")

    def test_the_focus_shows_on_everything_that_takes_it(self):
        for label, enter in self.states(views=(LAPTOP,)):
            with self.subTest(**label):
                enter()
                # A key first, so that the focus a script moves shows as the keyboard's does.
                ActionChains(self.driver).send_keys(Keys.SHIFT).perform()
                for element in self.driver.execute_script(
                        "return document.querySelectorAll('a[href], button, input, select, textarea,"
                        " summary, [tabindex]')"):
                    if not self.driver.execute_script(
                            "var e = arguments[0]; e.focus(); return document.activeElement === e", element):
                        continue  # hidden, disabled, or outside the open modal dialog
                    with self.subTest(element=self.driver.execute_script(
                            HELPERS_JS + "return nameOf(arguments[0])", element)):
                        assert_focus_shown(self, self.driver.execute_script(FOCUS_JS))

    def test_the_mark_reads_in_both_schemes(self):
        # In the field the field's own text lies over the mark: 4.5:1 on its background, as
        # for text, and the wavy line 3:1, as it alone marks the place for a pupil who does
        # not tell the colours apart.
        for scheme in SCHEMES:
            with self.subTest(scheme=scheme):
                self.emulate(scheme, LAPTOP)
                self.driver.get(url("index.html"))
                text, line, back = self.driver.execute_script("""
                    var mark = document.getElementById('field-mirror').appendChild(document.createElement('mark'));
                    return [getComputedStyle(document.getElementById('field')).color,
                            getComputedStyle(mark).textDecorationColor, getComputedStyle(mark).backgroundColor];""")
                self.assertGreaterEqual(contrast(text, back), 4.5, f"{text} on {back}")
                self.assertGreaterEqual(contrast(line, back), 3, f"{line} on {back}")

    def test_print_stays_light(self):
        # reglar.html prints for a classroom wall: light, whatever the screen's scheme.
        looks = {}
        for media, scheme in (("screen", "light"), ("print", "light"), ("print", "dark")):
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                "media": media, "features": [{"name": "prefers-color-scheme", "value": scheme}]})
            self.driver.get(url("reglar.html"))
            looks[media, scheme] = self.driver.execute_script("""
                var style = (selector) => getComputedStyle(document.querySelector(selector));
                return [style('h1').color, style('main').backgroundColor, style('code').backgroundColor,
                        style('mark').backgroundColor, style(':root').colorScheme];""")
        self.assertEqual(looks["print", "dark"][:4], looks["screen", "light"][:4])
        self.assertEqual(looks["print", "dark"], looks["print", "light"])


class KeyboardTest(BrowserTestCase):
    """Each page used with the keyboard alone: Tab reaches every element that takes the focus
    in the order of the page, the main features work, the focus always shows, a screen reader
    gets a name for what has it, and it is never trapped or dropped to the body, except where
    Tab leaves the page for the browser's own controls."""

    def press(self, *keys):
        """Presses the keys one after the other, those in a tuple together (BACK)."""
        chain = ActionChains(self.driver)
        for key in keys:
            *held, key = key if isinstance(key, tuple) else (key,)
            for k in held:
                chain.key_down(k)
            chain.send_keys(key)
            for k in reversed(held):
                chain.key_up(k)
        chain.perform()

    def focused(self):
        """The focused element and its name (nameOf), (None, None) where the focus is not in
        the page; checks that the focus shows and that it has an accessible name."""
        element = self.driver.switch_to.active_element
        name = self.driver.execute_script(
            HELPERS_JS + "var e = arguments[0]; return e === document.body ? null : nameOf(e)", element)
        if name is None:
            return None, None
        with self.subTest(focused=name):
            assert_focus_shown(self, self.driver.execute_script(FOCUS_JS))
            self.assertTrue(element.accessible_name, "no accessible name")
        return element, name

    def step(self, *keys):
        """Presses the keys and gives the name of the element that has the focus then, which
        must be in the page."""
        self.press(*keys)
        _, name = self.focused()
        self.assertIsNotNone(name, f"the focus left the page after {keys!r}")
        return name

    def until(self, name, key, steps=100):
        """Presses the key until the element of that name has the focus."""
        for _ in range(steps):
            if self.focused()[1] == name:
                return
            self.press(key)
        self.fail(f"{key!r} never reached {name}")

    def assert_tab_order(self):
        """From the focused element, Tab reaches every element that takes the focus, in the
        order of the page (or of its open modal dialog), and leaves the page once, after the
        last; Shift+Tab goes back the same way. Gives the names in that order."""
        order = self.driver.execute_script(HELPERS_JS + "return tabbable()")
        self.assertEqual(self.driver.execute_script(
            "return [...document.querySelectorAll('[tabindex]')].filter((e) => e.tabIndex > 0).length"),
            0, "a tabindex that reorders the page")
        cycle = [self.focused()]
        for _ in range(len(order) + 2):
            self.press(Keys.TAB)
            cycle.append(self.focused())
            if cycle[-1][0] == cycle[0][0] and cycle[-1][0] is not None:
                break
        else:
            self.fail(f"Tab never came back to {cycle[0][1]}: {[name for _, name in cycle]}")
        cycle.pop()
        names = [name for _, name in cycle]
        self.assertEqual(names.count(None), 1, names)
        at = names.index(None)
        self.assertEqual([e for e, _ in cycle[at + 1:] + cycle[:at]], order, names)
        # Backwards the browser need not leave the page on the way.
        back = []
        for _ in range(len(cycle) + 1):
            if len(back) == len(order):
                break
            self.press(BACK)
            back += [focused for focused in [self.focused()] if focused[0] is not None]
        forth = [focused for focused in cycle if focused[0] is not None]
        self.assertEqual([e for e, _ in back[::-1]], [e for e, _ in forth],
                         f"Shift+Tab goes {[name for _, name in back]}")
        return names[at + 1:] + names[:at]

    def open(self, page, mark=None):
        self.driver.get(url(page))
        if mark:
            reached(self.driver, mark)

    def value(self, name):
        return self.driver.find_element(By.ID, name).get_property("value")

    def rows(self):
        return self.driver.execute_script("return document.querySelectorAll('#lines-table tbody tr').length")

    def test_the_main_page(self):
        self.open("index.html", "brimt-ready")
        # The field has the focus from the start.
        self.assertEqual(self.focused()[1], "field")
        self.assertEqual(self.assert_tab_order(),
                         ["field", "x Nufe (den ukjende)", "live", "check", "about-button",
                          "Mange brimt om gongen: heile klassen"])
        # Typed and checked with Enter: the notice has the focus and keeps it to itself.
        self.press("x = 3 = 4", Keys.ENTER)
        wait_for(self.driver, "return document.activeElement.id === 'notice-ok'")
        self.assertTrue(self.driver.execute_script("return document.querySelector('#field-mirror mark') !== null"))
        self.assertEqual(self.assert_tab_order(), ["Kvifor?", "notice-ok"])
        # «Kvifor?» opened with Enter: its link comes next, before OK.
        self.assertEqual(self.step(BACK), "Kvifor?")
        self.step(Keys.ENTER)
        self.assertTrue(self.driver.find_element(By.ID, "why").get_property("open"))
        self.assertEqual(self.step(Keys.TAB), "why-link")
        self.assertEqual(self.step(Keys.TAB), "notice-ok")
        # Closed with Escape: the focus is back in the field, the text as it was.
        self.press(Keys.ESCAPE)
        wait_for(self.driver, "return document.activeElement.id === 'field'")
        self.assertEqual(self.value("field"), "x = 3 = 4")
        # On to the keypad, along it with the arrows, a key written with Space, and back.
        self.press(Keys.HOME)
        self.assertEqual(self.step(Keys.TAB), "x Nufe (den ukjende)")
        self.assertEqual(self.step(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT), "- Fr\u00e5trekkjing (subtraksjon, minus)")
        self.assertEqual(self.step(Keys.ARROW_LEFT), "+ Tilleggjing (addisjon, pluss)")
        self.assertEqual(self.step(Keys.SPACE), "field")
        self.assertEqual(self.value("field"), "+x = 3 = 4")
        self.assertEqual(self.step(Keys.TAB), "+ Tilleggjing (addisjon, pluss)")
        keys = {self.step(Keys.ARROW_RIGHT) for _ in range(22)}
        self.assertEqual(len(keys), 22, "the arrows do not reach every key")
        self.assertEqual(self.step(Keys.TAB), "live")
        # «Sjekk medan eg skriv» turned on and off again with Space.
        switch = self.driver.find_element(By.ID, "live")
        for on in (True, False):
            self.press(Keys.SPACE)
            self.assertEqual(switch.is_selected(), on)
            self.assertEqual(self.driver.find_element(By.ID, "live-result").is_displayed(), on)
        self.assertEqual(self.step(BACK), "+ Tilleggjing (addisjon, pluss)")
        self.assertEqual(self.step(BACK), "field")
        # The about box: opened with Enter, its links reached, closed with Escape.
        self.assertEqual(self.step(Keys.TAB, Keys.TAB, Keys.TAB, Keys.TAB), "about-button")
        self.assertEqual(self.step(Keys.ENTER), "about-close")
        self.assertEqual(self.step(BACK), "Tilgjengelegheitserkl\u00e6ring")
        self.assertEqual(self.step(BACK), "Alle skrivereglane med forklaring og d\u00f8me")
        self.assertEqual(self.step(Keys.TAB, Keys.TAB), "about-close")
        self.press(Keys.ESCAPE)
        wait_for(self.driver, "return document.activeElement.id === 'about-button'")
        self.assertFalse(self.driver.find_element(By.ID, "about").get_property("open"))
        self.focused()

    def test_the_rules_page(self):
        self.open("reglar.html")
        self.press(Keys.TAB)
        order = self.assert_tab_order()
        self.assertEqual([order[0], order[1], order[-1]],
                         ["Tilbake til Brimt", "Ordliste", "Tilgjengelegheitserkl\u00e6ring"])
        # Each contents link brings its section into view and gives it the focus: the next
        # Tab goes to what follows the section, not to the next link.
        targets = [a.get_attribute("hash")[1:] for a in self.driver.find_elements(By.CSS_SELECTOR, "nav a")]
        self.assertEqual(len(targets), len(order) - 2)
        for i, target in enumerate(targets):
            with self.subTest(target):
                self.open("reglar.html")
                self.press(*[Keys.TAB] * (i + 2))
                self.assertEqual(self.focused()[1], order[i + 1])
                self.assertEqual(self.step(Keys.ENTER), target)
                self.assertTrue(self.driver.execute_script("""
                    var box = document.getElementById(arguments[0]).getBoundingClientRect();
                    return box.top > -1 && box.top < innerHeight / 2;""", target))
                after = self.driver.execute_script(HELPERS_JS + """
                    var target = document.getElementById(arguments[0]);
                    return nameOf(tabbable().find((e) => !target.contains(e) &&
                      target.compareDocumentPosition(e) & Node.DOCUMENT_POSITION_FOLLOWING));""", target)
                self.assertEqual(self.step(Keys.TAB), after)

    def test_the_class_page(self):
        self.open("klasse.html", "klasse-ready")
        self.press(Keys.TAB)
        self.assertEqual(self.assert_tab_order(),
                         ["Tilbake til eitt brimt om gongen", "lines", "file", "check",
                          "Personvern", "Tilgjengelegheitserkl\u00e6ring"])
        # Two pages of lines typed, and checked with Enter on the button.
        self.assertEqual(self.step(Keys.TAB), "lines")
        self.press("x=3\n" * 200 + "xx=3\nx=.5\n3=x=")
        self.assertEqual(self.step(Keys.TAB), "file")
        self.assertEqual(self.step(Keys.TAB), "check")
        self.press(Keys.ENTER)
        reached(self.driver, "klasse-check")
        self.assertEqual(self.focused()[1], "check")
        # What the results brought comes in the order of the page too.
        order = self.assert_tab_order()
        self.assertEqual([name for name in order if name in (
            "only-wrong", "rule-filter", "export-csv", "copy", "previous-page", "next-page")],
            ["only-wrong", "rule-filter", "export-csv", "copy", "next-page"])
        self.assertEqual(order[-1], "Tilgjengelegheitserkl\u00e6ring")
        # The pager, to the last page and back: a button disabled there hands the focus on.
        self.until("next-page", Keys.TAB)
        self.assertEqual(self.step(Keys.ENTER), "previous-page")
        self.assertIn("side 2 av 2", self.driver.find_element(By.ID, "page-text").text)
        self.assertEqual(self.step(Keys.ENTER), "next-page")
        self.assertIn("side 1 av 2", self.driver.find_element(By.ID, "page-text").text)
        # The filters: Space on the box, an arrow key in the list.
        self.until("only-wrong", BACK)
        self.step(Keys.SPACE)
        self.assertTrue(self.driver.find_element(By.ID, "only-wrong").is_selected())
        self.assertEqual(self.rows(), 3)
        self.assertEqual(self.step(Keys.TAB), "rule-filter")
        self.step(Keys.ARROW_DOWN)
        self.assertNotEqual(self.value("rule-filter"), "")
        self.assertEqual(self.rows(), 1)
        # A bar of the chart filters with Enter too.
        for _ in range(20):
            if self.driver.execute_script("return document.activeElement.matches('.bar')"):
                break
            self.press(BACK)
        rule = self.driver.switch_to.active_element.get_attribute("data-rule")
        self.assertIsNotNone(rule, "Shift+Tab reached no bar of the chart")
        self.step(Keys.ENTER)
        self.assertEqual(self.value("rule-filter"), rule)
        # Pressed again, it takes the choice back; the focus stays on it throughout.
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("aria-pressed"), "true")
        self.step(Keys.SPACE)
        self.assertEqual(self.value("rule-filter"), "")
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("data-rule"), rule)
        # The skip link, before the chart, leads to the table's heading; Tab goes on to the
        # filters.
        self.until("Hopp til tabellen over kvar linje", BACK)
        self.assertEqual(self.step(Keys.ENTER), "lines-heading")
        self.assertEqual(self.step(Keys.TAB), "only-wrong")
        self.step(Keys.SPACE)
        self.assertEqual(self.rows(), 200)
        # A search typed, a column sorted with Enter, a page chosen by its number.
        self.until("search", Keys.TAB)
        self.press("3=")
        self.assertEqual(self.rows(), 1)
        self.press(Keys.BACKSPACE, Keys.BACKSPACE)
        self.until("Brimt", Keys.TAB)
        self.step(Keys.ENTER)
        self.assertEqual(self.driver.execute_script(
            "return document.querySelector('#lines-table th:nth-child(2)').getAttribute('aria-sort')"), "ascending")
        self.until("page-number", Keys.TAB)
        self.press(Keys.BACKSPACE, "2", Keys.ENTER)
        self.assertIn("side 2 av 2", self.driver.find_element(By.ID, "page-text").text)
        self.focused()

    def test_the_columns_of_a_file(self):
        self.open("klasse.html", "klasse-ready")
        self.driver.execute_script(DROP_QUIZ_JS)
        wait_for(self.driver, "return !document.getElementById('columns').hidden")
        self.press(Keys.TAB)
        self.assertEqual(self.assert_tab_order(),
                         ["Tilbake til eitt brimt om gongen", "lines", "file", "check", "has-header",
                          "rolle-0", "rolle-1", "rolle-2", "rolle-3", "rolle-4", "Personvern",
                          "Tilgjengelegheitserkl\u00e6ring"])
        # An arrow key gives a column another role; Space takes the first row for answers.
        self.until("rolle-4", Keys.TAB)
        self.assertEqual(self.value("lines"), "x=3\n2\u00b7x=6\nx=4\nx")
        self.step(Keys.ARROW_DOWN)
        self.assertEqual(self.value("lines"), "x=3\nx=4")
        self.until("has-header", BACK)
        self.step(Keys.SPACE)
        self.assertEqual(self.value("lines"), "Svar 1\nx=3\nx=4")
        self.assertEqual(self.driver.find_element(By.ID, "kolonne-3").text, "Kolonne 4")

    def test_a_pupil_and_the_way_back(self):
        self.open("klasse.html", "klasse-ready")
        self.driver.execute_script(DROP_QUIZ_JS)
        wait_for(self.driver, "return !document.getElementById('columns').hidden")
        self.until("check", Keys.TAB)
        self.press(Keys.ENTER)
        reached(self.driver, "klasse-check")
        # The pupil and the switch first among the results; the chart's question before the
        # chart, the summary's switch before the summary, the print with the export.
        order = self.assert_tab_order()
        self.assertEqual([name for name in order if name in (
            "pupil", "anonymous", "question", "grouped", "only-wrong", "copy", "print")],
            ["pupil", "anonymous", "question", "grouped", "only-wrong", "copy", "print"])
        # A pupil chosen with an arrow key: the pupil's view, its way back next but one.
        self.until("pupil", Keys.TAB)
        self.step(Keys.ARROW_DOWN)
        view = self.driver.find_element(By.ID, "pupil-view")
        self.assertTrue(view.is_displayed())
        self.assertEqual(view.find_element(By.TAG_NAME, "h2").text, "Kari Nordmann")
        self.assertFalse(self.driver.find_element(By.ID, "chart").is_displayed())
        # Anonymised with Space, and back with Enter, to the choice of pupil.
        self.assertEqual(self.step(Keys.TAB), "anonymous")
        self.step(Keys.SPACE)
        self.assertEqual(view.find_element(By.TAG_NAME, "h2").text, "Elev 1")
        self.assertEqual(self.step(Keys.TAB), "pupil-back")
        self.assertEqual(self.step(Keys.ENTER), "pupil")
        self.assertFalse(view.is_displayed())
        self.assertTrue(self.driver.find_element(By.ID, "chart").is_displayed())

    def test_the_statement(self):
        self.open("tilgjengelegheit.html")
        self.press(Keys.TAB)
        self.assertEqual(self.assert_tab_order(), ["Tilbake til Brimt"])

    def test_the_privacy_page(self):
        self.open("personvern.html")
        self.press(Keys.TAB)
        self.assertEqual(self.assert_tab_order(), ["Tilbake til sida for heile klassen"])


class StatementTest(BrowserTestCase):
    """The accessibility statement: a page of its own, without script, linked from the main
    page's about box, the rules page and the class page."""

    def test_every_page_links_to_it(self):
        statement = url("tilgjengelegheit.html")
        for page, within in (("index.html", "#about"), ("reglar.html", "main"), ("klasse.html", "main")):
            with self.subTest(page):
                self.driver.get(url(page))
                links = self.driver.find_elements(By.CSS_SELECTOR, f"{within} a[href='tilgjengelegheit.html']")
                self.assertEqual([a.get_property("href") for a in links], [statement])
        self.driver.get(statement)
        self.assertEqual(self.driver.execute_script("return document.scripts.length"), 0)
        self.assertEqual(self.driver.execute_script("return document.documentElement.lang"), "nn")
        self.assertIn("WCAG 2.1", self.driver.find_element(By.TAG_NAME, "main").text)
        # The places its publisher fills in: a contact and the date of their own assessment.
        self.assertEqual([p.text.split(":")[0] for p in self.driver.find_elements(By.CSS_SELECTOR, ".fill-in")
                          if p.text.startswith("Fyll inn")], ["Fyll inn", "Fyll inn"])


if __name__ == "__main__":
    unittest.main(verbosity=2)
