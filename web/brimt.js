// The page's window behaviour. The rules live only in the checker (brimt-checker.js);
// this file reads the field, asks the checker and shows its answer.
'use strict';
(function () {
  var field = document.getElementById('field');
  var mirror = document.getElementById('field-mirror');
  var notice = document.getElementById('notice');
  var noticeCaption = document.getElementById('notice-caption');
  var noticeText = document.getElementById('notice-text');
  var noticePlace = document.getElementById('notice-place');
  var status = document.getElementById('status');
  var why = document.getElementById('why');
  var keypad = document.querySelector('.keypad');
  var about = document.getElementById('about');
  var busy = document.getElementById('busy');
  var liveSwitch = document.getElementById('live');
  var liveResult = document.getElementById('live-result');
  var aboutOpener = null;
  // From the click or key until the notice is closed, no second check starts.
  var checking = false;
  // The field's text that the mirror holds with its mark, or null while nothing is marked.
  var markedText = null;
  // The field's selection when the check started, given back when the notice closes: a
  // dialog that hands the focus back after a mouse click may have put the caret at 0.
  var keptSelection = null;
  // Whether the field had the focus when the check started.
  var startedInField = false;
  // The checker's rule book by notice text, read at the first notice.
  var ruleBook = null;

  // In brimt-shared.js, as <brimt-sjekk> says and does the same.
  var whyNoChecker = BrimtShared.whyNoChecker;
  var placeInWords = BrimtShared.placeInWords;
  // On a touch screen the field's focus brings up the on-screen keyboard, which covers the
  // keypad; there the keypad and the notice leave the focus where it is.
  var coarsePointer = BrimtShared.coarsePointer;

  function showStatus(text) {
    status.textContent = text || '';
    status.hidden = !text;
  }

  // The checker, loaded or loading; a load that failed says why in the page, and the next
  // check tries again.
  function loadChecker(fresh) {
    var loading;
    try {
      // Without BrimtChecker its script did not load (or run): it may the next time.
      loading = fresh || typeof BrimtChecker !== 'function' ? BrimtShared.reloadChecker()
        : Promise.resolve(BrimtChecker());
    } catch (error) {
      // No checker script at all, or a browser that cannot even start it.
      loading = Promise.reject(error);
    }
    loading.then(function () {
      showStatus(null);
      // The moment from which a check answers at once; scripts/bench-web.sh reads it.
      performance.mark('brimt-ready');
    }, function () {
      showStatus(whyNoChecker());
    });
    return loading;
  }
  var checker = loadChecker(false);

  function ruleOf(c, text) {
    if (!ruleBook) ruleBook = new Map(c.rules().map(function (r) { return [r.notice, r]; }));
    return ruleBook.get(text) || null;
  }

  // A text for people: what stands between two backticks is a symbol or a formula, shown
  // as code without the backticks.
  function showQuoted(element, text) {
    element.replaceChildren();
    BrimtShared.quotedParts(text).forEach(function (part, i) {
      if (i % 2 === 0) {
        element.append(part);
      } else {
        var code = document.createElement('code');
        code.textContent = part;
        element.append(code);
      }
    });
  }

  // An example as the field shows it: the place that breaks the rule in a <mark>.
  function showExample(code, text, place) {
    code.replaceChildren();
    BrimtShared.appendMarked(code, text, place ? place.start : -1, place ? place.end : -1);
  }

  // "Kvifor?" under a rule's notice, closed; none for success and for a failure.
  function showWhy(rule) {
    why.open = false;
    why.hidden = !rule;
    if (!rule) return;
    showQuoted(document.getElementById('why-text'), rule.explanation);
    document.getElementById('why-examples').hidden = !rule.wrong;
    showExample(document.getElementById('why-wrong'), rule.wrong, rule.place);
    showExample(document.getElementById('why-right'), rule.right, null);
    document.getElementById('why-link').href = 'reglar.html#' + rule.anchor;
  }

  // The notice below the field, or above it where there is more room there, so that it
  // never covers the marked place; its body scrolls in what room there is, the buttons stay.
  function placeNotice() {
    var box = field.parentElement.getBoundingClientRect();
    var gap = 8;
    var height = window.innerHeight;
    // A field scrolled out of view counts as standing at the edge it left by.
    var top = Math.min(Math.max(box.bottom, 0), height) + gap;
    var bottom = Math.min(Math.max(height - box.top, 0), height) + gap;
    var below = height - top - gap;
    var above = height - bottom - gap;
    var style = notice.style;
    style.marginTop = style.marginBottom = '0';
    if (below >= 240 || below >= above) {
      style.top = top + 'px';
      style.bottom = 'auto';
      style.maxHeight = below + 'px';
    } else {
      style.top = 'auto';
      style.bottom = bottom + 'px';
      style.maxHeight = above + 'px';
    }
  }

  function showNotice(caption, text, place, rule, success) {
    noticeCaption.textContent = caption;
    notice.classList.toggle('success', !!success);
    // Plain text always: a notice must never be read as markup.
    noticeText.textContent = text;
    noticePlace.textContent = place || '';
    showWhy(rule || null);
    placeNotice();
    notice.showModal();
    document.getElementById('notice-ok').focus();
  }

  function clearMark() {
    if (markedText === null) return;
    markedText = null;
    mirror.textContent = '';
    field.removeAttribute('aria-invalid');
  }

  // Up to this many units, the mirror holds the whole text, as the field lays it out. Past
  // it, laying the text out a second time would hold the page for as long as the field
  // itself took (half a second for a million units): the mirror then holds the mark alone,
  // between two blank stretches as wide as the text before and after it.
  var kWholeMirror = 10000;
  // Of a longer mark, only the start is drawn; the pupil is shown the place's start.
  var kDrawnMark = 4000;
  // The widest the browser lays a line out (2^25 px): a place beyond it cannot be drawn.
  var kWidestLine = 33554432;

  // The width of each character in the field's font, measured once per page from a run of
  // it in the mirror: the field lays its text out without kerning or ligatures, so a
  // stretch of it is as wide as the sum of its characters. Code units by index, surrogate
  // pairs (hi << 16 | lo) in a Map.
  var kRun = 32;
  var unitWidths = new Float64Array(65536).fill(-1);
  var pairWidths = new Map();
  function measureWidths(chars) {
    var probes = chars.map(function (c) {
      var probe = document.createElement('span');
      probe.className = 'measure';
      probe.textContent = c.repeat(kRun);
      return probe;
    });
    mirror.append.apply(mirror, probes);
    chars.forEach(function (c, i) {
      var width = probes[i].getBoundingClientRect().width / kRun;
      if (c.length === 1) unitWidths[c.charCodeAt(0)] = width;
      else pairWidths.set(c.charCodeAt(0) << 16 | c.charCodeAt(1), width);
    });
    probes.forEach(function (probe) { probe.remove(); });
  }

  // The widths of text[0, at) for each of the ascending offsets `ats` (none inside a pair),
  // and of the whole text; null where a character's width is not yet measured, after
  // measuring it.
  function widthsAt(text, ats) {
    var missing = new Set();
    var out = [];
    var sum = 0;
    var next = 0;
    for (var i = 0; i < text.length; ++i) {
      while (next < ats.length && ats[next] === i) out[next++] = sum;
      var c = text.charCodeAt(i);
      var width = unitWidths[c];
      if (c >= 0xd800 && c <= 0xdbff && BrimtShared.splitsPair(text, i + 1)) {
        width = pairWidths.get(c << 16 | text.charCodeAt(++i));
        if (width === undefined) {
          missing.add(text.slice(i - 1, i + 1));
          width = 0;
        }
      } else if (width < 0) {
        missing.add(text[i]);
        width = 0;
      }
      sum += width;
    }
    while (next < ats.length) out[next++] = sum;
    out.push(sum);
    if (missing.size === 0) return out;
    measureWidths(Array.from(missing));
    return null;
  }

  // Characters of the scripts written from right to left, and the controls that turn a
  // stretch around: the browser then shows the text in another order than it is kept in,
  // and only laying it out tells where a character stands.
  var kTurning = /[\u0590-\u08ff\ufb1d-\ufdff\ufe70-\ufefc\u200f\u202b\u202e\u2067]|\ud802[\udc00-\udfff]|\ud803[\udc00-\udeff]|\ud83a[\udc00-\udfff]|\ud83b[\udc00-\udeff]/;

  // The mark of a long text: blank stretches before and after it as wide as the text there,
  // so that the mark lies under its characters however the field is scrolled. False where
  // the text does not run plainly from left to right, or its widths do not add up to the
  // field's own (characters that join), and the whole text must be laid out after all. A
  // place beyond what the browser lays out of the field's text is not drawn: it could not
  // be seen.
  function drawMarkAlone(text, start, end) {
    if (kTurning.test(text)) return false;
    end = Math.min(end, start + kDrawnMark);
    if (BrimtShared.splitsPair(text, end)) --end;
    var widths = widthsAt(text, [start, end]) || widthsAt(text, [start, end]);
    var style = getComputedStyle(field);
    var padding = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    var total = widths[2];
    if (total + padding < kWidestLine && Math.abs(total + padding - field.scrollWidth) > 1) return false;
    if (widths[1] >= kWidestLine - field.clientWidth) return true;
    var line = document.createElement('span');
    var before = document.createElement('span');
    var mark = document.createElement('mark');
    var after = document.createElement('span');
    before.className = after.className = 'blank';
    before.style.width = widths[0] + 'px';
    after.style.width = Math.min(total, kWidestLine) - widths[1] + 'px';
    mark.textContent = text.slice(start, end);
    line.append(before, mark, after);
    mirror.append(line);
    return true;
  }

  // The field's text again behind the field, the place in a <mark>; nothing is marked for
  // success and for the rules without a place.
  function showMark(text, place) {
    clearMark();
    if (!place || place.end <= place.start) return;
    if (text.length <= kWholeMirror || !drawMarkAlone(text, place.start, place.end)) {
      var line = document.createElement('span');
      BrimtShared.appendMarked(line, text, place.start, place.end);
      mirror.append(line);
    }
    markedText = text;
    field.setAttribute('aria-invalid', 'true');
    followScroll();
  }

  function followScroll() {
    if (markedText !== null) mirror.scrollLeft = field.scrollLeft;
  }

  // A long text's mark may lie outside the field's view: scroll the field to it. Scrolling
  // moves neither the caret nor the selection.
  function revealMark() {
    var mark = mirror.querySelector('mark');
    if (!mark) return;
    var left = mark.offsetLeft;
    var width = mark.offsetWidth;
    var view = mirror.clientWidth;
    if (left < field.scrollLeft || left + width > field.scrollLeft + view) {
      field.scrollLeft = width < view ? left - (view - width) / 2 : left;
    }
    followScroll();
  }

  function showFailure(error) {
    showNotice('Feil', BrimtShared.failureText(error));
  }

  // A check that cannot start says why, not the error of the failed load.
  function showNoChecker() {
    showNotice('Feil', whyNoChecker());
    checker = loadChecker(false);
  }

  // A check of a long text takes a moment: from this many units the page first says that it
  // is at work, and lets the browser draw that before the check holds the page.
  var kBusyFrom = 100000;
  function afterShowingBusy(length) {
    if (length < kBusyFrom) return Promise.resolve();
    busy.hidden = false;
    return new Promise(function (resolve) {
      // After a frame is drawn, or soon in a tab in the background, which draws none.
      requestAnimationFrame(function () { setTimeout(resolve, 0); });
      setTimeout(resolve, 100);
    });
  }

  // One check of `text` with the checker c: its verdict, or null after a failure, which
  // `fail` shows. Out of memory, say, the module may be left in any state: the next check
  // gets a new one.
  function verdictOf(c, text, fail) {
    try {
      return c.check(text);
    } catch (error) {
      checker = loadChecker(true);
      fail(error);
      return null;
    } finally {
      if (!busy.hidden) busy.hidden = true;
    }
  }

  function runCheck() {
    if (checking) return;
    checking = true;
    clearTimeout(liveTimer);
    clearMark();
    var text = field.value;
    keptSelection = {
      text: text, start: field.selectionStart, end: field.selectionEnd,
      direction: field.selectionDirection
    };
    startedInField = document.activeElement === field;
    checker.then(function (c) {
      return afterShowingBusy(text.length).then(function () {
        var verdict = verdictOf(c, text, showFailure);
        if (!verdict) return;
        tellOpphav(text, verdict);
        // While the checker was still loading the pupil may have typed on: mark only the
        // text that was checked.
        var marked = field.value === text;
        if (marked) {
          showMark(text, verdict.place);
          showLive(text, verdict);
        }
        var success = verdict.stage === 0;
        showNotice(success ? 'Rett' : 'Feilmelding', verdict.notice,
                   marked ? placeInWords(text, verdict.place) : '', ruleOf(c, verdict.notice), success);
        // After the notice took the focus: the field may scroll back as it loses it.
        revealMark();
      });
    }, showNoChecker).catch(showFailure);
  }

  // "Sjekk medan eg skriv": the text is checked when the pupil pauses and on leaving the
  // field; the place is marked in the field and the notice told in the line below it, a
  // live region, not a dialog. Off unless the pupil turned it on on this device. The check
  // button and its notice stay as they are.
  var kLiveSetting = 'brimt.sjekkMedanEgSkriv';
  var kLivePause = 1000;  // ms after the last change
  var kNotChecked = 'Ikkje sjekka enno';
  var liveTimer = 0;
  // The text that the line below the field tells of, or null.
  var liveText = null;

  function liveStored() {
    try {
      return localStorage.getItem(kLiveSetting) === '1';
    } catch (error) {
      return false;  // no storage here (a sandboxed frame, say): off, as for a new device
    }
  }

  function storeLive(on) {
    try {
      localStorage.setItem(kLiveSetting, on ? '1' : '0');
    } catch (error) {
      // Then it holds for this visit only.
    }
  }

  // The line below the field: `kind` "waiting", "success" or "fault".
  function showLiveLine(kind, text, place, rule) {
    liveResult.className = 'live-result ' + kind;
    document.getElementById('live-notice').textContent = text;
    document.getElementById('live-place').textContent = place || '';
    var link = document.getElementById('live-why');
    link.hidden = !rule;
    if (rule) link.href = 'reglar.html#' + rule.anchor;
  }

  function showLive(text, verdict) {
    if (!liveSwitch.checked) return;
    liveText = text;
    showLiveLine(verdict.stage === 0 ? 'success' : 'fault', verdict.notice,
                 placeInWords(text, verdict.place), ruleBook && ruleBook.get(verdict.notice));
  }

  function liveWaiting() {
    liveText = null;
    // Once, not at every key, for a screen reader would tell it again.
    if (document.getElementById('live-notice').textContent !== kNotChecked) {
      showLiveLine('waiting', kNotChecked);
    }
  }

  function liveFailure(error) {
    liveText = null;
    showLiveLine('fault', BrimtShared.failureText(error));
  }

  // An empty field has nothing to check yet; a text already told of is not checked again.
  function liveCheck() {
    clearTimeout(liveTimer);
    var text = field.value;
    if (!liveSwitch.checked || checking || text === liveText || text === '') return;
    checker.then(function (c) {
      return afterShowingBusy(text.length).then(function () {
        // The pupil may have typed on meanwhile, or started a check: the next pause, or
        // that check, tells of the text as it is now.
        if (field.value !== text || checking || !liveSwitch.checked) {
          if (!busy.hidden) busy.hidden = true;
          return;
        }
        var verdict = verdictOf(c, text, liveFailure);
        if (!verdict) return;
        ruleOf(c, verdict.notice);
        tellOpphav(text, verdict);
        showMark(text, verdict.place);
        showLive(text, verdict);
      });
    }, function () {
      showLiveLine('fault', whyNoChecker());
      checker = loadChecker(false);
    });
  }

  // Any change of the field's text, typed or from a key.
  function textChanged() {
    clearMark();
    if (!liveSwitch.checked) return;
    liveWaiting();
    clearTimeout(liveTimer);
    liveTimer = setTimeout(liveCheck, kLivePause);
  }

  function applyLive() {
    clearTimeout(liveTimer);
    liveText = null;
    liveResult.hidden = !liveSwitch.checked;
    if (liveSwitch.checked) showLiveLine('waiting', kNotChecked);
    else showLiveLine('waiting', '');
  }

  liveSwitch.checked = liveStored();
  applyLive();
  liveSwitch.addEventListener('change', function () {
    storeLive(liveSwitch.checked);
    applyLive();
    // Turned on by the pupil: the text there is checked at once.
    if (liveSwitch.checked) liveCheck();
    else clearMark();
  });
  // Leaving the field for a key of the keypad is no leaving: the key writes into the field.
  field.addEventListener('focusout', function (event) {
    if (event.relatedTarget && keypad.contains(event.relatedTarget)) return;
    if (liveSwitch.checked) liveCheck();
  });

  notice.addEventListener('keydown', function (event) {
    // Enter closes the notice, except on "Kvifor?", which it opens, and on its link.
    if (event.key === 'Enter' && !event.target.closest('summary, a')) {
      event.preventDefault();
      notice.close();
    }
  });
  notice.addEventListener('close', function () {
    checking = false;
    var kept = keptSelection;
    keptSelection = null;
    // A check started by touch from a key or button leaves the focus there (the dialog hands
    // it back), so that no on-screen keyboard comes up.
    if (coarsePointer() && !startedInField) return;
    field.focus();
    if (kept && field.value === kept.text) {
      field.setSelectionRange(kept.start, kept.end, kept.direction);
    }
  });

  window.addEventListener('resize', function () { if (notice.open) placeNotice(); });

  // Enter in the field or on a keypad key runs a check; the key goes no further, or the key
  // would write its character too. Links and other buttons do what they say.
  document.addEventListener('keydown', function (event) {
    if (event.key !== 'Enter' || event.defaultPrevented || event.isComposing) return;
    if (notice.open || (event.target !== field && !keypad.contains(event.target))) return;
    event.preventDefault();
    runCheck();
  });

  document.getElementById('check').addEventListener('click', runCheck);

  // The mark belongs to the text that was checked; any change of the text removes it.
  field.addEventListener('input', textChanged);
  field.addEventListener('scroll', followScroll);

  BrimtShared.keypad(field, keypad, clearMark, textChanged);

  document.getElementById('about-button').addEventListener('click', function () {
    aboutOpener = document.activeElement;
    if (!about.open) about.show();
    document.getElementById('about-close').focus();
  });
  document.getElementById('about-close').addEventListener('click', function () {
    about.close();
  });
  // Escape closes the about box, as it closes the window's about window; while a notice is
  // open, Escape belongs to the notice.
  document.addEventListener('keydown', function (event) {
    if (event.key !== 'Escape' || event.defaultPrevented || !about.open || notice.open) return;
    event.preventDefault();
    about.close();
  });
  about.addEventListener('close', function () {
    // The focus goes back to where it was before the box opened, unless the pupil has moved
    // it out of the box meanwhile.
    var active = document.activeElement;
    if (!active || active === document.body || about.contains(active)) {
      (aboutOpener || field).focus();
    }
    aboutOpener = null;
  });

  BrimtShared.keepOffline(document.getElementById('offline-status'));

  // Links and frames, read once here. index.html?brimt=TEXT opens with TEXT in the field,
  // unchecked, the caret after it.
  // index.html?opphav=ORIGIN, in a frame of a page from ORIGIN, tells that page each check's
  // result, {type: 'brimt-resultat', stage, notice, place, tekst}, and takes from it one
  // message, {type: 'brimt-tekst', tekst}, which sets the field's text as the link does.
  // Either text only ever becomes the field's value.
  var linkParams = new URLSearchParams(location.search);

  function setText(text) {
    clearMark();
    field.value = text;
    field.setSelectionRange(text.length, text.length);
    if (liveSwitch.checked) liveWaiting();
  }
  if (linkParams.has('brimt')) setText(linkParams.get('brimt'));

  // An http(s) origin exactly as URL writes it: anything more (a path, a name and password)
  // or less ('*', 'null') names no page to tell, and nothing is posted.
  function originOf(text) {
    try {
      var url = new URL(text);
      return (url.protocol === 'http:' || url.protocol === 'https:') && url.origin === text ? text : null;
    } catch (error) {
      return null;
    }
  }
  var opphav = window.parent !== window ? originOf(linkParams.get('opphav')) : null;

  function tellOpphav(text, verdict) {
    if (!opphav) return;
    window.parent.postMessage({ type: 'brimt-resultat', stage: verdict.stage, notice: verdict.notice,
      place: verdict.place, tekst: text }, opphav);
  }

  // Only the framing page itself, from that origin: another frame of it, or a window it
  // opened, may be of the same origin.
  if (opphav) {
    window.addEventListener('message', function (event) {
      if (event.origin !== opphav || event.source !== window.parent) return;
      var data = event.data;
      if (data && data.type === 'brimt-tekst' && typeof data.tekst === 'string') setText(data.tekst);
    });
  }
})();
