// Checks the lines of klasse.html off the page's thread, with the same checker as the page.
// In: {run, texts}. Out, as they are done: the slices of BrimtShared.checkSlice, each with
// its run; or {run, error}.
'use strict';
importScripts('brimt-checker.js', 'brimt-shared.js');

var kSlice = 2000;
var checker = BrimtChecker();
// The newest run: an older one that waits for a fresh checker goes no further.
var latestRun = null;

function always() { return true; }

self.onmessage = function (event) {
  var run = latestRun = event.data.run;
  var texts = event.data.texts;
  var noticeIds = new Map();

  function checkFrom(from) {
    return checker.then(function (c) {
      while (from < texts.length && run === latestRun) {
        var slice = BrimtShared.checkSlice(c.check, texts, from, Math.min(kSlice, texts.length - from),
          always, noticeIds);
        // Read before the slice's buffers go to the page.
        from += slice.notices.length;
        slice.run = run;
        self.postMessage(slice, [slice.notices.buffer, slice.starts.buffer, slice.ends.buffer]);
        if (slice.failed) {
          // As BrimtShared.reloadChecker does on a page.
          importScripts('brimt-checker.js');
          checker = BrimtChecker();
          return checkFrom(from);
        }
      }
    });
  }

  checkFrom(0).catch(function (error) {
    self.postMessage({ run: run, error: String(error) });
  });
};
