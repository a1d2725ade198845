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
    showNotice('Feil', BrimtShared.failureText(error));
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
      tellOpphav(text, verdict);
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

  BrimtShared.keypad(field, keypad, clearMark);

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
