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

  var kNoWebAssembly = 'Denne nettlesaren kan ikkje k\u00f8yre tilsynet av skrivereglane ' +
    '(han manglar WebAssembly). Opne sida i ein nyare nettlesar.';
  var kNotLoaded = 'Tilsynet blei ikkje lasta inn. Last inn sida p\u00e5 nytt, og pr\u00f8v igjen.';
  var kTooLong = 'Teksten er for lang: nettlesaren har ikkje minne nok til tilsynet.\n' +
    'Teksten i feltet er som f\u00f8r. Gjer han kortare, og pr\u00f8v p\u00e5 nytt.';

  // On a touch screen the field's focus brings up the on-screen keyboard, which covers the
  // keypad; there the keypad and the notice leave the focus where it is.
  function coarsePointer() {
    return window.matchMedia('(pointer: coarse)').matches;
  }

  // Why no check can run, once the checker has failed to load.
  function whyNoChecker() {
    return typeof WebAssembly === 'object' ? kNotLoaded : kNoWebAssembly;
  }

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

  // The place in words for a screen reader, which does not see the mark: the marked
  // characters (a long stretch by its two ends) and their positions, counted from 1.
  function placeInWords(text, place) {
    if (!place || place.end <= place.start) return '';
    var marked = Array.from(text.slice(place.start, place.end));
    var shown = marked.length > 40
      ? marked.slice(0, 20).join('') + ' \u2026 ' + marked.slice(-20).join('')
      : marked.join('');
    var columns = BrimtShared.columns(text, place.start, place.end);
    var first = columns[0];
    var last = columns[1];
    return 'Staden: ' + shown + ', teikn ' + (first === last ? first : first + ' til ' + last);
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
    if (error instanceof RangeError) {
      showNotice('Feil', kTooLong);
    } else {
      showNotice('Feil', 'Tilsynet stoppa på ein intern feil og gav inga melding om brimtet.\n' +
        'Teksten i feltet er som før, og du kan prøve på nytt.\n\n' + String(error));
    }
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
    showLiveLine('fault', error instanceof RangeError ? kTooLong
      : 'Tilsynet stoppa p\u00e5 ein intern feil og gav inga melding om brimtet.');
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

  // Without the focus the field does not follow its caret: scroll it into view. The text
  // before the caret is measured as the mark of a long text is.
  function showCaret(at) {
    if (at >= field.value.length) {
      field.scrollLeft = field.scrollWidth;
      return;
    }
    var text = field.value;
    var x = (widthsAt(text, [at]) || widthsAt(text, [at]))[0];
    var style = getComputedStyle(field);
    var view = field.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    if (x < field.scrollLeft) field.scrollLeft = x;
    else if (x > field.scrollLeft + view) field.scrollLeft = x - view + 2;
  }

  // Writes `text` at the caret, in place of the selection, or with '' deletes the selection
  // or the character before the caret (a surrogate pair whole). Where the field has the
  // focus the browser's own editing does it, so that undo brings the old text back; on a
  // touch screen, where the focus would raise the on-screen keyboard, the text is set.
  //
  // Some browsers forget the selection of a field without the focus once its text is set
  // (a second key then wrote at the start): the caret a key left there is kept here, and
  // holds while the text is the one it was left in.
  var keptCaret = null;
  field.addEventListener('focus', function () { keptCaret = null; });
  function edit(text) {
    var start = field.selectionStart;
    var end = field.selectionEnd;
    if (keptCaret && keptCaret.text === field.value && document.activeElement !== field) {
      start = end = keptCaret.at;
    }
    keptCaret = null;
    clearMark();
    if (!coarsePointer() || document.activeElement === field) {
      field.focus();
      field.setSelectionRange(start, end);
      if (document.execCommand(text ? 'insertText' : 'delete', false, text)) return;
    }
    if (!text && start === end) {
      if (start === 0) return;
      start -= BrimtShared.splitsPair(field.value, start - 1) ? 2 : 1;
    }
    // Unlike the browser's own editing, this fires no input event.
    field.setRangeText(text, start, end, 'end');
    textChanged();
    if (document.activeElement !== field) {
      keptCaret = { text: field.value, at: start + text.length };
      field.setSelectionRange(keptCaret.at, keptCaret.at);
      showCaret(keptCaret.at);
    }
  }

  keypad.addEventListener('click', function (event) {
    var key = event.target.closest('button');
    if (!key || !keypad.contains(key)) return;
    edit(key.dataset.action === 'delete' ? '' : key.dataset.char);
  });

  // The keypad is one Tab stop: the key last used keeps it, and the arrow keys, Home and End
  // move along the keys, as in a toolbar.
  var keys = Array.prototype.slice.call(keypad.querySelectorAll('button'));
  function makeTabStop(key) {
    keys.forEach(function (k) { k.tabIndex = k === key ? 0 : -1; });
  }
  makeTabStop(keys[0]);
  keypad.addEventListener('focusin', function (event) {
    if (keys.indexOf(event.target) >= 0) makeTabStop(event.target);
  });
  keypad.addEventListener('keydown', function (event) {
    var at = keys.indexOf(event.target);
    if (at < 0 || event.altKey || event.ctrlKey || event.metaKey) return;
    var to = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: keys.length - 1 }[event.key];
    if (to === undefined) return;
    event.preventDefault();
    keys[(to + keys.length) % keys.length].focus();
  });

  // "*" typed on a keyboard writes "·", as the keypad's key for gonging does; a pasted "*"
  // stays as it is, for the check to name.
  field.addEventListener('beforeinput', function (event) {
    if (event.inputType !== 'insertText' || event.data !== '*') return;
    event.preventDefault();
    edit('\u00b7');
  });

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
})();
