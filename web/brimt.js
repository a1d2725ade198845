// The page's window behaviour. The rules live only in the checker (brimt-checker.js);
// this file reads the field, asks the checker and shows its answer.
'use strict';
(function () {
  var field = document.getElementById('field');
  var notice = document.getElementById('notice');
  var noticeCaption = document.getElementById('notice-caption');
  var noticeText = document.getElementById('notice-text');
  var about = document.getElementById('about');
  var aboutOpener = null;
  // From the click or key until the notice is closed, no second check starts.
  var checking = false;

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

  function showFailure(error) {
    showNotice('Feil', 'Tilsynet stoppa på ein intern feil og gav inga melding om brimtet.\n' +
      'Teksten i feltet er som før, og du kan prøva på nytt.\n\n' + String(error));
  }

  function runCheck() {
    if (checking) return;
    checking = true;
    var text = field.value;
    checker.then(function (c) {
      var verdict = c.check(text);
      showNotice('Feilmelding', verdict.notice);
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

  document.querySelector('.keypad').addEventListener('click', function (event) {
    var key = event.target.closest('button[data-char]');
    if (!key) return;
    // At the end, whatever the caret or selection; then the caret after the last character.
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
