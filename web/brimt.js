// The page's window behaviour. The rules live only in the checker (brimt-checker.js);
// this file reads the field, asks the checker and shows its answer.
'use strict';
(function () {
  var field = document.getElementById('field');
  var mirror = document.getElementById('field-mirror');
  var notice = document.getElementById('notice');
  var noticeCaption = document.getElementById('notice-caption');
  var noticeText = document.getElementById('notice-text');
  var about = document.getElementById('about');
  var aboutOpener = null;
  // From the click or key until the notice is closed, no second check starts.
  var checking = false;
  // The field's text that the mirror holds with its mark, or null while nothing is marked.
  var markedText = null;
  // The field's selection when the check started, given back when the notice closes: a
  // dialog that hands the focus back after a mouse click may have put the caret at 0.
  var keptSelection = null;

  var checker = BrimtChecker();
  checker.then(function () {
    // The moment from which a check answers at once; scripts/bench-web.sh reads it.
    performance.mark('brimt-ready');
  }, function () {});

  function showNotice(caption, text) {
    noticeCaption.textContent = caption;
    // Plain text always: a notice must never be read as markup.
    noticeText.textContent = text;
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
    var mark = document.createElement('mark');
    mark.textContent = text.slice(place.start, place.end);
    line.append(text.slice(0, place.start), mark, text.slice(place.end));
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
    showNotice('Feil', 'Tilsynet stoppa på ein intern feil og gav inga melding om brimtet.\n' +
      'Teksten i feltet er som før, og du kan prøva på nytt.\n\n' + String(error));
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
    checker.then(function (c) {
      var verdict = c.check(text);
      // While the checker was still loading the pupil may have typed on: mark only the text
      // that was checked.
      if (field.value === text) showMark(text, verdict.place);
      showNotice('Feilmelding', verdict.notice);
      // After the notice took the focus: the field may scroll back as it loses it.
      revealMark();
    }).catch(showFailure);
  }

  notice.addEventListener('keydown', function (event) {
    if (event.key === 'Enter') {
      event.preventDefault();
      notice.close();
    }
  });
  notice.addEventListener('close', function () {
    checking = false;
    field.focus();
    var kept = keptSelection;
    keptSelection = null;
    if (kept && field.value === kept.text) {
      field.setSelectionRange(kept.start, kept.end, kept.direction);
    }
  });

  // Enter anywhere runs a check, as the window's key preview does; the key goes no
  // further, or the focused button would act on it too (and a keypad key would append).
  document.addEventListener('keydown', function (event) {
    if (event.key !== 'Enter' || event.defaultPrevented || event.isComposing) return;
    if (notice.open || about.contains(event.target)) return;
    event.preventDefault();
    runCheck();
  });

  document.getElementById('check').addEventListener('click', runCheck);

  // The mark belongs to the text that was checked; any change of the text removes it.
  field.addEventListener('input', clearMark);
  field.addEventListener('scroll', followScroll);

  document.querySelector('.keypad').addEventListener('click', function (event) {
    var key = event.target.closest('button[data-char]');
    if (!key) return;
    // At the end, whatever the caret or selection; then the caret after the last character.
    clearMark();
    field.value += key.dataset.char;
    field.focus();
    field.setSelectionRange(field.value.length, field.value.length);
  });

  document.getElementById('about-button').addEventListener('click', function () {
    aboutOpener = document.activeElement;
    if (!about.open) about.show();
    document.getElementById('about-close').focus();
  });
  document.getElementById('about-close').addEventListener('click', function () {
    about.close();
  });
  about.addEventListener('close', function () {
    (aboutOpener || field).focus();
    aboutOpener = null;
  });
})();
