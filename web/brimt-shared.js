// What the pages share: the check of many texts at once (klasse.js and klasse-worker.js), a
// text with its place marked, places counted in characters as brimt-check counts them and
// told in words, texts with symbols in backticks, the keypad of a field (brimt.js and
// brimt-sjekk.js), a fresh checker after a failed check, and the site kept for use without a
// network. A classic script, not a module, so that the pages also work opened from disk; its
// one global is BrimtShared.
// make-reglar.js loads it in Node for the parts that need no page.
'use strict';
var BrimtShared = (function () {
  // The rows brimt-check gives an input without a verdict; the page meets two of its three
  // (a file that is not valid UTF-8 is read with U+FFFD in its place).
  var kNoMemoryLine = 'Feil: teksten fekk ikkje plass i minnet.';
  var kFailedRunLine = 'Feil: tilsynet stoppa med ein feil.';
  // What a page says when it cannot check a text; the page and <brimt-sjekk> say the same.
  var kNoWebAssembly = 'Denne nettlesaren kan ikkje k\u00f8yre tilsynet av skrivereglane ' +
    '(han manglar WebAssembly). Opne sida i ein nyare nettlesar.';
  var kNotLoaded = 'Tilsynet blei ikkje lasta inn. Last inn sida p\u00e5 nytt, og pr\u00f8v igjen.';
  var kTooLong = 'Teksten er for lang: nettlesaren har ikkje minne nok til tilsynet.\n' +
    'Teksten i feltet er som f\u00f8r. Gjer han kortare, og pr\u00f8v p\u00e5 nytt.';
  // How many units of text a cut view shows before its place.
  var kShownBefore = 20;
  var kOfflineReady = 'Klar til bruk utan nett';

  function isHigh(c) { return c >= 0xd800 && c <= 0xdbff; }
  function isLow(c) { return c >= 0xdc00 && c <= 0xdfff; }

  // Whether string index i falls between the two units of a surrogate pair.
  function splitsPair(text, i) {
    return i > 0 && i < text.length && isLow(text.charCodeAt(i)) && isHigh(text.charCodeAt(i - 1));
  }

  // The first and last character of the place [start, end), counted from 1 in characters
  // (a surrogate pair is one), spaces included, as brimt-check --tsv --where counts them;
  // [0, 0] without a place (start < 0).
  function columns(text, start, end) {
    if (start < 0) return [0, 0];
    var column = 0;
    var first = 0;
    for (var i = 0; i < end && i < text.length; ++i) {
      if (splitsPair(text, i)) continue;
      ++column;
      if (i <= start) first = column;
    }
    return [first, column];
  }

  // The text around its place [start, end) as {before, marked, after}, marked null where
  // nothing is marked (start < 0). With `limit`, a longer text is cut to that many units
  // around the place, never between the two units of a pair; cutBefore and cutAfter tell
  // where it was cut.
  function markedPieces(text, start, end, limit) {
    var from = 0;
    var to = text.length;
    if (limit !== undefined && to > limit) {
      from = start < 0 ? 0 : Math.max(0, Math.min(start - kShownBefore, text.length - limit));
      to = from + limit;
      if (splitsPair(text, from)) --from;
      if (splitsPair(text, to)) --to;
    }
    var pieces = { before: text.slice(from, to), marked: null, after: '',
      cutBefore: from > 0, cutAfter: to < text.length };
    if (start >= 0 && end > start && end > from && start < to) {
      var markFrom = Math.max(start, from);
      var markTo = Math.min(end, to);
      pieces.before = text.slice(from, markFrom);
      pieces.marked = text.slice(markFrom, markTo);
      pieces.after = text.slice(markTo, to);
    }
    return pieces;
  }

  function cutSign() {
    var sign = document.createElement('span');
    sign.className = 'cut';
    sign.title = 'Linja er lengre enn det som er vist her';
    sign.textContent = '\u2026';
    return sign;
  }

  // Appends the text to `element` with its place in a <mark>, as the field shows it; with
  // `limit`, cut as markedPieces cuts it, a "…" where text is left out.
  function appendMarked(element, text, start, end, limit) {
    var pieces = markedPieces(text, start, end, limit);
    if (pieces.cutBefore) element.append(cutSign());
    element.append(pieces.before);
    if (pieces.marked !== null) {
      var mark = document.createElement('mark');
      mark.textContent = pieces.marked;
      element.append(mark, pieces.after);
    }
    if (pieces.cutAfter) element.append(cutSign());
  }

  // Why no check can run, once the checker has failed to load.
  function whyNoChecker() {
    return typeof WebAssembly === 'object' ? kNotLoaded : kNoWebAssembly;
  }

  // What a check that threw says: the checker's memory could not take the text
  // (RangeError), or the checker failed inside.
  function failureText(error) {
    if (error instanceof RangeError) return kTooLong;
    return 'Tilsynet stoppa p\u00e5 ein intern feil og gav inga melding om brimtet.\n' +
      'Teksten i feltet er som f\u00f8r, og du kan pr\u00f8ve p\u00e5 nytt.\n\n' + String(error);
  }

  // A text for people, split at its backticks: the even parts are plain text, the odd ones
  // a symbol or a formula to be shown as code. A backtick without a partner stays plain.
  function quotedParts(text) {
    var parts = text.split('`');
    if (parts.length % 2 === 0) {
      var last = parts.pop();
      parts[parts.length - 1] += '`' + last;
    }
    return parts;
  }

  // The place in words for a screen reader, which does not see the mark: the marked
  // characters (a long stretch by its two ends) and their positions, counted from 1.
  function placeInWords(text, place) {
    if (!place || place.end <= place.start) return '';
    var marked = Array.from(text.slice(place.start, place.end));
    var shown = marked.length > 40
      ? marked.slice(0, 20).join('') + ' \u2026 ' + marked.slice(-20).join('')
      : marked.join('');
    var cols = columns(text, place.start, place.end);
    var first = cols[0];
    var last = cols[1];
    return 'Staden: ' + shown + ', teikn ' + (first === last ? first : first + ' til ' + last);
  }

  // On a touch screen the field's focus brings up the on-screen keyboard, which covers the
  // keypad; there a key leaves the focus where it is.
  function coarsePointer() {
    return window.matchMedia('(pointer: coarse)').matches;
  }

  // The keypad of a field, for the page and for <brimt-sjekk>: `toolbar` holds its keys,
  // buttons with data-char, or data-action="delete" for ⌫. `edited` is called before a key
  // or a typed "*" changes the text; `changed`, where given, after a key has changed it
  // without an input event (the browser's own editing fires one).
  function keypad(field, toolbar, edited, changed) {
    // In a shadow root the document's activeElement is the host, never the field.
    var root = field.getRootNode();
    function focused() { return root.activeElement === field; }

    // Without the focus the field does not follow its caret: scroll it into view. The text
    // before the caret is measured in the field's font, named by its parts: the shorthand
    // is empty for a font with numeric variants, which would measure in the canvas's 10 px.
    var measure = null;
    function showCaret(at) {
      if (at >= field.value.length) {
        field.scrollLeft = field.scrollWidth;
        return;
      }
      var style = getComputedStyle(field);
      measure = measure || document.createElement('canvas').getContext('2d');
      measure.font = [style.fontStyle, style.fontWeight, style.fontSize, style.fontFamily].join(' ');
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
      if (keptCaret && keptCaret.text === field.value && !focused()) {
        start = end = keptCaret.at;
      }
      keptCaret = null;
      edited();
      if (!coarsePointer() || focused()) {
        field.focus();
        field.setSelectionRange(start, end);
        if (document.execCommand(text ? 'insertText' : 'delete', false, text)) return;
      }
      if (!text && start === end) {
        if (start === 0) return;
        start -= splitsPair(field.value, start - 1) ? 2 : 1;
      }
      field.setRangeText(text, start, end, 'end');
      if (changed) changed();
      if (!focused()) {
        keptCaret = { text: field.value, at: start + text.length };
        field.setSelectionRange(keptCaret.at, keptCaret.at);
        showCaret(keptCaret.at);
      }
    }

    toolbar.addEventListener('click', function (event) {
      var key = event.target.closest('button');
      if (!key || !toolbar.contains(key)) return;
      edit(key.dataset.action === 'delete' ? '' : key.dataset.char);
    });

    // The keypad is one Tab stop: the key last used keeps it, and the arrow keys, Home and End
    // move along the keys, as in a toolbar.
    var keys = Array.prototype.slice.call(toolbar.querySelectorAll('button'));
    function makeTabStop(key) {
      keys.forEach(function (k) { k.tabIndex = k === key ? 0 : -1; });
    }
    makeTabStop(keys[0]);
    toolbar.addEventListener('focusin', function (event) {
      if (keys.indexOf(event.target) >= 0) makeTabStop(event.target);
    });
    toolbar.addEventListener('keydown', function (event) {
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
  }

  // Checks texts[from], texts[from + 1], ... with check(text) (the checker's), at most
  // `limit` of them and for as long as more(count) says, into one slice: for each text the
  // number of its notice (`noticeIds` numbers each notice text at its first use, across
  // slices; the slice's `texts` are the ones first used in it) and its place's start and
  // end, -1 without one. A check that throws gives its text the row brimt-check gives it:
  // a text the checker's memory could not take (RangeError) kNoMemoryLine, any other
  // failure kFailedRunLine. Such a check ends the slice with `failed`: the checker may be
  // left in any state, and the next text wants a fresh one.
  function checkSlice(check, texts, from, limit, more, noticeIds) {
    var notices = new Int16Array(limit);
    var starts = new Int32Array(limit);
    var ends = new Int32Array(limit);
    var newTexts = [];
    var count = 0;
    var failed = false;
    do {
      var verdict;
      try {
        verdict = check(texts[from + count]);
      } catch (error) {
        verdict = { notice: error instanceof RangeError ? kNoMemoryLine : kFailedRunLine, place: null };
        failed = true;
      }
      var id = noticeIds.get(verdict.notice);
      if (id === undefined) {
        id = noticeIds.size;
        noticeIds.set(verdict.notice, id);
        newTexts.push(verdict.notice);
      }
      notices[count] = id;
      starts[count] = verdict.place ? verdict.place.start : -1;
      ends[count] = verdict.place ? verdict.place.end : -1;
      ++count;
    } while (!failed && count < limit && more(count));
    return { from: from, notices: notices.subarray(0, count), starts: starts.subarray(0, count),
      ends: ends.subarray(0, count), texts: newTexts, failed: failed };
  }

  // A new instance of the checker for a page, for after a failed check, which may have left
  // the old one in any state: the checker's script runs once more and defines BrimtChecker
  // afresh. A worker imports the script again instead.
  function reloadChecker() {
    var loaded = document.querySelector('script[src$="brimt-checker.js"]');
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = loaded.src;
      script.onload = function () {
        script.remove();
        resolve(BrimtChecker());
      };
      script.onerror = function () {
        script.remove();
        reject(new Error('brimt-checker.js did not load'));
      };
      document.body.append(script);
    });
  }

  // From a web server the site installs as an app (brimt.webmanifest), and its service
  // worker (sw.js) keeps all of it for use without a network; `status`, where given, says so
  // once the worker's cache is complete, whether the worker controls this page already or
  // only the next one. From disk nothing changes: there is no worker to have, and Chromium
  // refuses a file:// manifest with an error, so the pages link it only here.
  function keepOffline(status) {
    if (!/^https?:$/.test(location.protocol)) return;
    var manifest = document.createElement('link');
    manifest.rel = 'manifest';
    manifest.href = 'brimt.webmanifest';
    document.head.append(manifest);
    if (!('serviceWorker' in navigator)) return;
    // After the page's own loading, which the worker's would slow.
    function start() {
      navigator.serviceWorker.register('sw.js').then(function () {
        return navigator.serviceWorker.ready;
      }).then(function () {
        if (status) status.textContent = kOfflineReady;
        // Else the browser may clear the cache when it is short of room.
        var storage = navigator.storage;
        if (storage && storage.persist) {
          return storage.persisted().then(function (kept) { return kept || storage.persist(); });
        }
      }).catch(function () {
        // No worker (a private window, a host without sw.js): the page works as from disk.
      });
    }
    if (document.readyState === 'complete') start();
    else window.addEventListener('load', start);
  }

  return {
    noMemoryLine: kNoMemoryLine,
    failedRunLine: kFailedRunLine,
    whyNoChecker: whyNoChecker,
    failureText: failureText,
    splitsPair: splitsPair,
    columns: columns,
    markedPieces: markedPieces,
    appendMarked: appendMarked,
    quotedParts: quotedParts,
    placeInWords: placeInWords,
    coarsePointer: coarsePointer,
    keypad: keypad,
    checkSlice: checkSlice,
    reloadChecker: reloadChecker,
    keepOffline: keepOffline
  };
})();
if (typeof module === 'object' && module.exports) module.exports = BrimtShared;
