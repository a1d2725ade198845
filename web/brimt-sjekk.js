// <brimt-sjekk>: the main page's field, keypad and check as one element for a teacher's page.
// One <script src=".../brimt-sjekk.js"> is enough: brimt-shared.js and the checker
// (brimt-checker.js) are loaded from the folder this script came from, unless the page has
// them already. The element is defined once brimt-shared.js is there.
//   tekst="2·(x-3)+1=4"   the field's text, unchecked; a new value sets the field again
//   utan-tastar           no keypad
// Each check fires 'brimt-resultat' (bubbles, composed), its detail {stage, notice, place}
// as the checker's check(text) returns them. The notice stands below the field in a live
// region, not in a modal dialog: the element is one part of a page that goes on around it,
// maybe beside another one.
'use strict';
(function () {
  if (!window.customElements || customElements.get('brimt-sjekk')) return;
  var own = document.currentScript;
  var folder = new URL('.', own ? own.src : location.href).href;

  // A script of the site beside this one, once per page however many elements ask.
  var loads = {};
  function load(name) {
    if (!loads[name]) {
      loads[name] = new Promise(function (resolve, reject) {
        var script = document.createElement('script');
        script.src = folder + name;
        script.onload = resolve;
        script.onerror = function () {
          // Gone, so that the next check tries again.
          script.remove();
          delete loads[name];
          reject(new Error(name + ' did not load'));
        };
        document.head.append(script);
      });
    }
    return loads[name];
  }

  // One checker for all the page's elements; after a failed check, a fresh one, as the page
  // does it.
  var checker = null;
  function loadChecker(fresh) {
    var loading = checker;
    if (fresh) {
      loading = BrimtShared.reloadChecker();
    } else if (!loading) {
      loading = (typeof BrimtChecker === 'function' ? Promise.resolve() : load('brimt-checker.js'))
        .then(function () { return BrimtChecker(); });
    }
    checker = loading;
    loading.catch(function () { if (checker === loading) checker = null; });
    return loading;
  }

  // The page's keypad: its x key, the window's keys, and ⌫, each named as the page names it,
  // in the glossary's words; a key of another kind than the one before starts a group.
  var kKeys = [
    ['x', 'x Nufe (den ukjende)', 'x'],
    ['+', '+ Tilleggjing (addisjon, pluss)', 'op'],
    ['-', '- Fr\u00e5trekkjing (subtraksjon, minus)', 'op'],
    ['\u00b7', '\u00b7 Gonging (multiplikasjon)', 'op'],
    [':', ': Deling (divisjon)', 'op'],
    ['/', '/ Opph\u00f8gjing (potens)', 'op'],
    ['\\', '\\ Omvend opph\u00f8gjing (rot)', 'op'],
    ['=', '= Likheitsteikn (likskapsteikn)', 'eq']
  ];
  for (var digit = 0; digit <= 9; ++digit) kKeys.push([String(digit), 'Sifferet ' + digit, 'digit']);
  kKeys.push(['.', '. Stikk (desimalkomma)', 'point'],
    ['(', '( Byrjingsparentes (venstre parentes)', 'point'],
    [')', ') Endingsparentes (h\u00f8gre parentes)', 'point']);

  function keyMarkup(key, i) {
    var shown = key[0] === '\u00b7' ? '<span class="dot">\u00b7</span>' : key[0];
    var group = i > 0 && kKeys[i - 1][2] !== key[2] ? ' group-start' : '';
    return '<button type="button" class="key key-' + key[2] + group + '" data-char="' + key[0] +
      '" aria-label="' + key[1] + '" title="' + key[1] + '">' + shown + '</button>';
  }

  // The wrapper sets every property anew (all: initial), so that nothing the page sets on the
  // element or around it is inherited, and the page's rules cannot reach inside. The field
  // draws its text over a mirror of it, which marks the place a check found: both share every
  // property that moves a glyph, and the mirror covers exactly the field's content box.
  var kStyle = `
:host { display: block; }
:host([hidden]) { display: none; }
.brimt {
  all: initial; display: block;
  --face: #f3f5f8; --ink: #1b2330; --muted: #5b6575; --line: #c9d0da; --edge: #767f8c;
  --key: #ffffff; --key-op: #e8eefa; --field: #ffffff; --accent: #1d5bbf; --accent-hover: #174c9f;
  --accent-ink: #ffffff; --focus: #2563eb; --mark: #fddcdc; --wavy: #c62828; --success: #166534;
  color-scheme: light;
  font-family: system-ui, "Segoe UI", Roboto, "DejaVu Sans", "Noto Sans", sans-serif;
  color: var(--ink); background: var(--face);
  padding: 14px; border: 1px solid var(--line); border-radius: 12px;
}
@media (prefers-color-scheme: dark) {
  .brimt {
    --face: #1c2129; --ink: #e8ecf2; --muted: #aab3c0; --line: #3a4350; --edge: #8a94a3;
    --key: #12161c; --key-op: #232c3a; --field: #12161c; --accent: #8ab4ff; --accent-hover: #a9c7ff;
    --accent-ink: #0b1220; --focus: #8ab4ff; --mark: #5c2228; --wavy: #ff8a80; --success: #6fd99a;
    color-scheme: dark;
  }
}
* { box-sizing: border-box; }
.head {
  display: flex; flex-wrap: wrap; align-items: baseline; justify-content: space-between;
  gap: 0 16px; margin-bottom: 8px;
}
label { font-weight: 600; }
.hint { margin: 0; font-size: 0.85em; color: var(--muted); }
.field-box { position: relative; background: var(--field); border-radius: 10px; }
input, .mirror {
  font: inherit; font-size: 1.5em; font-variant-numeric: tabular-nums; font-kerning: none;
  font-variant-ligatures: none; letter-spacing: normal; word-spacing: normal; text-transform: none;
  text-indent: 0;
}
input {
  position: relative; display: block; width: 100%; min-height: 52px; margin: 0; padding: 10px 14px;
  color: var(--ink); background: transparent; border: 1px solid var(--edge); border-radius: 10px;
}
.mirror {
  position: absolute; inset: 1px 15px; display: flex; align-items: center; overflow: hidden;
  white-space: pre; color: transparent; pointer-events: none; user-select: none;
}
.mirror > span { flex: none; padding-right: 1em; }
mark {
  color: inherit; background: var(--mark); border-radius: 3px;
  text-decoration: underline wavy var(--wavy); text-decoration-thickness: 2px;
  text-decoration-skip-ink: none; text-underline-offset: 3px;
}
.controls { display: flex; flex-wrap: wrap; align-items: flex-start; gap: 12px 20px; margin-top: 12px; }
.keypad { display: flex; flex-wrap: wrap; gap: 6px; }
.keypad[hidden] { display: none; }
button {
  display: inline-flex; align-items: center; justify-content: center; min-width: 44px; min-height: 44px;
  margin: 0; padding: 0 14px; font: inherit; color: var(--ink); background: var(--key);
  border: 1px solid var(--edge); border-radius: 8px; cursor: pointer;
}
button:hover { border-color: var(--ink); }
button:focus-visible, input:focus-visible { outline: 3px solid var(--focus); outline-offset: 2px; }
.key { width: 44px; padding: 0; font-size: 1.35em; font-weight: 600; font-variant-numeric: tabular-nums; }
.key-op, .key-eq { background: var(--key-op); }
.group-start { margin-left: 8px; }
.dot { font-size: 1.6em; line-height: 1; font-weight: 900; }
.check {
  margin-left: auto; font-weight: 600; color: var(--accent-ink); background: var(--accent);
  border-color: var(--accent);
}
.check:hover { background: var(--accent-hover); border-color: var(--accent-hover); }
.notice {
  margin-top: 12px; padding: 10px 14px; background: var(--field); border: 1px solid var(--line);
  border-radius: 10px;
}
.notice.success { border-color: var(--success); border-left-width: 6px; }
.caption { margin: 0 0 4px; font-weight: 600; color: var(--muted); }
.success .caption { color: var(--success); }
.text { margin: 0; line-height: 1.45; white-space: pre-line; overflow-wrap: anywhere; }
.where {
  position: absolute; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0); white-space: nowrap;
}
@media (max-width: 480px) { .group-start { margin-left: 0; } .check { margin-left: 0; flex: 1; } }
`;

  var kMarkup = '<style>' + kStyle + '</style><div class="brimt">' +
    '<div class="head"><label for="field">Brimt (likning)</label>' +
    '<p id="hint" class="hint">Tasten * p\u00e5 tastaturet skriv \u00b7.</p></div>' +
    '<div class="field-box"><div class="mirror" aria-hidden="true"></div>' +
    '<input id="field" type="text" autocomplete="off" autocapitalize="off" autocorrect="off"' +
    ' spellcheck="false" aria-describedby="hint"></div>' +
    '<div class="controls"><div class="keypad" role="toolbar" aria-label="Teikn">' +
    kKeys.map(keyMarkup).join('') +
    '<button type="button" class="key group-start" data-action="delete" aria-label="Slett teiknet' +
    ' f\u00f8r skrivemerket" title="Slett teiknet f\u00f8r skrivemerket">\u232b</button></div>' +
    '<button type="button" class="check">Tilsj\u00e5 skrivereglar</button></div>' +
    '<div class="region" role="status"></div></div>';

  class BrimtSjekk extends HTMLElement {
    static get observedAttributes() { return ['tekst', 'utan-tastar']; }

    constructor() {
      super();
      var root = this.attachShadow({ mode: 'open' });
      root.innerHTML = kMarkup;
      var self = this;
      var field = this.field = root.getElementById('field');
      var mirror = this.mirror = root.querySelector('.mirror');
      var keypad = this.keypad = root.querySelector('.keypad');
      this.region = root.querySelector('.region');
      this.marked = false;
      this.checking = false;
      function clearMark() { self.clearMark(); }
      BrimtShared.keypad(field, keypad, clearMark);
      field.addEventListener('input', clearMark);
      field.addEventListener('scroll', function () { mirror.scrollLeft = field.scrollLeft; });
      root.querySelector('.check').addEventListener('click', function () { self.check(); });
      // Enter in the field or on a key checks, and the key writes nothing.
      root.addEventListener('keydown', function (event) {
        if (event.key !== 'Enter' || event.defaultPrevented || event.isComposing) return;
        if (event.target !== field && !keypad.contains(event.target)) return;
        event.preventDefault();
        self.check();
      });
    }

    attributeChangedCallback(name, old, value) {
      if (name === 'utan-tastar') {
        this.keypad.hidden = value !== null;
      } else if (value !== null) {
        // A new text, as a link gives it: nothing checked, the caret after it.
        this.clearMark();
        this.region.replaceChildren();
        this.field.value = value;
        this.field.setSelectionRange(value.length, value.length);
      }
    }

    clearMark() {
      if (!this.marked) return;
      this.marked = false;
      this.mirror.replaceChildren();
      this.field.removeAttribute('aria-invalid');
    }

    // The place in the mirror, and the field scrolled to it where a long text hides it:
    // scrolling moves neither the caret nor the selection.
    showMark(text, place) {
      var field = this.field;
      var line = document.createElement('span');
      BrimtShared.appendMarked(line, text, place.start, place.end);
      this.mirror.append(line);
      this.marked = true;
      field.setAttribute('aria-invalid', 'true');
      var mark = line.querySelector('mark');
      var view = this.mirror.clientWidth;
      var left = mark.offsetLeft;
      var width = mark.offsetWidth;
      if (left < field.scrollLeft || left + width > field.scrollLeft + view) {
        field.scrollLeft = left - Math.max(0, (view - width) / 2);
      }
      this.mirror.scrollLeft = field.scrollLeft;
    }

    // Caption, notice, and for a screen reader the place in words; plain text always, never
    // read as markup. A new node each time, so that the same notice twice is heard twice.
    showNotice(caption, text, where, success) {
      var notice = document.createElement('div');
      notice.className = success ? 'notice success' : 'notice';
      [['caption', caption], ['text', text], ['where', where]].forEach(function (part) {
        if (!part[1]) return;
        var p = document.createElement('p');
        p.className = part[0];
        p.textContent = part[1];
        notice.append(p);
      });
      this.region.replaceChildren(notice);
    }

    // Reads the field and nothing more: its text, caret and selection stay as they are.
    check() {
      if (this.checking) return;
      this.checking = true;
      this.clearMark();
      var self = this;
      var text = this.field.value;
      loadChecker(false).then(function (c) {
        var verdict;
        try {
          verdict = c.check(text);
        } catch (error) {
          // The module may be left in any state: the next check gets a new one.
          loadChecker(true).catch(function () {});
          self.showNotice('Feil', BrimtShared.failureText(error), '', false);
          return;
        }
        // While the checker was loading the pupil may have typed on: mark only the text
        // that was checked.
        var place = verdict.place;
        var marked = place && place.end > place.start && self.field.value === text;
        if (marked) self.showMark(text, place);
        self.showNotice(verdict.stage === 0 ? 'Rett' : 'Feilmelding', verdict.notice,
          marked ? BrimtShared.placeInWords(text, place) : '', verdict.stage === 0);
        self.dispatchEvent(new CustomEvent('brimt-resultat', { bubbles: true, composed: true,
          detail: { stage: verdict.stage, notice: verdict.notice, place: place } }));
      }, function () {
        self.showNotice('Feil', BrimtShared.whyNoChecker(), '', false);
      }).finally(function () {
        self.checking = false;
      });
    }
  }

  (typeof BrimtShared === 'object' ? Promise.resolve() : load('brimt-shared.js')).then(function () {
    // This script twice on one page defines the element once.
    if (!customElements.get('brimt-sjekk')) customElements.define('brimt-sjekk', BrimtSjekk);
  });
})();
