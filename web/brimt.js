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

  // The field's text again behind the field, the place in a <mark>; nothing is marked for
  // success and for the rules without a place.
  function showMark(text, place) {
    clearMark();
    if (!place || place.end <= place.start) return;
    var line = document.createElement('span');
    BrimtShared.appendMarked(line, text, place.start, place.end);
    mirror.append(line);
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

  function runCheck() {
    if (checking) return;
    checking = true;
    clearMark();
    var text = field.value;
    keptSelection = {
      text: text, start: field.selectionStart, end: field.selectionEnd,
      direction: field.selectionDirection
    };
    startedInField = document.activeElement === field;
    checker.then(function (c) {
      var verdict;
      try {
        verdict = c.check(text);
      } catch (error) {
        // Out of memory, say, the module may be left in any state: the next check gets a new
        // one.
        checker = loadChecker(true);
        showFailure(error);
        return;
      }
      // While the checker was still loading the pupil may have typed on: mark only the text
      // that was checked.
      var marked = field.value === text;
      if (marked) showMark(text, verdict.place);
      var success = verdict.stage === 0;
      showNotice(success ? 'Rett' : 'Feilmelding', verdict.notice,
                 marked ? placeInWords(text, verdict.place) : '', ruleOf(c, verdict.notice), success);
      // After the notice took the focus: the field may scroll back as it loses it.
      revealMark();
    }, showNoChecker).catch(showFailure);
  }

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
  field.addEventListener('input', clearMark);
  field.addEventListener('scroll', followScroll);

  // Without the focus the field does not follow its caret: scroll it into view. The text
  // before the caret is measured in the field's font.
  var measure = null;
  function showCaret(at) {
    if (at >= field.value.length) {
      field.scrollLeft = field.scrollWidth;
      return;
    }
    var style = getComputedStyle(field);
    measure = measure || document.createElement('canvas').getContext('2d');
    measure.font = style.font;
    var x = measure.measureText(field.value.slice(0, at)).width;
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
    field.setRangeText(text, start, end, 'end');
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
