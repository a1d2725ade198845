// Checks the lines of klasse.html off the page's thread, with the same checker as the page.
// In: {run, texts}. Out, as they are done: the slices of BrimtShared.checkSlice, each with
// its run; or {run, error}.
'use strict';
importScripts('brimt-checker.js', 'brimt-shared.js');

var kSlice = 2000;
var checker = BrimtChecker();

function always() { return true; }

self.onmessage = function (event) {
  var run = event.data.run;
  var texts = event.data.texts;
  checker.then(function (c) {
    var noticeIds = new Map();
    for (var from = 0; from < texts.length; from += kSlice) {
      var slice = BrimtShared.checkSlice(c.check, texts, from, Math.min(kSlice, texts.length - from),
        always, noticeIds);
      slice.run = run;
      self.postMessage(slice, [slice.notices.buffer, slice.starts.buffer, slice.ends.buffer]);
    }
  }).catch(function (error) {
    self.postMessage({ run: run, error: String(error) });
  });
};
