// What the pages share: the check of many texts at once (klasse.js and klasse-worker.js), a
// text with its place marked, places counted in characters as brimt-check counts them, texts
// with symbols in backticks, a fresh checker after a failed check, and the site kept for use
// without a network. A classic script, not a module, so that the pages also work opened from
// disk; its one global is BrimtShared.
// make-reglar.js loads it in Node for the parts that need no page.
'use strict';
var BrimtShared = (function () {
  // The rows brimt-check gives an input without a verdict; the page meets two of its three
  // (a file that is not valid UTF-8 is read with U+FFFD in its place).
  var kNoMemoryLine = 'Feil: teksten fekk ikkje plass i minnet.';
  var kFailedRunLine = 'Feil: tilsynet stoppa med ein feil.';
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
    splitsPair: splitsPair,
    columns: columns,
    markedPieces: markedPieces,
    appendMarked: appendMarked,
    quotedParts: quotedParts,
    checkSlice: checkSlice,
    reloadChecker: reloadChecker,
    keepOffline: keepOffline
  };
})();
if (typeof module === 'object' && module.exports) module.exports = BrimtShared;
