// Checks the lines of klasse.html off the page's thread, with the same checker as the page.
// In: {run, texts}. Out, in slices as they are done: {run, from, stages, notices, starts,
// ends, texts}: notices are numbers the run gives each notice text in the order of its
// first use, `texts` the notice texts first used in that slice; starts and ends are -1
// without a place.
'use strict';
importScripts('brimt-checker.js');

var kSlice = 2000;
var checker = BrimtChecker();

self.onmessage = function (event) {
  var run = event.data.run;
  var texts = event.data.texts;
  checker.then(function (c) {
    var noticeIds = new Map();
    for (var from = 0; from < texts.length; from += kSlice) {
      var count = Math.min(kSlice, texts.length - from);
      var stages = new Int8Array(count);
      var notices = new Int16Array(count);
      var starts = new Int32Array(count);
      var ends = new Int32Array(count);
      var newTexts = [];
      for (var i = 0; i < count; ++i) {
        var verdict = c.check(texts[from + i]);
        var id = noticeIds.get(verdict.notice);
        if (id === undefined) {
          id = noticeIds.size;
          noticeIds.set(verdict.notice, id);
          newTexts.push(verdict.notice);
        }
        stages[i] = verdict.stage;
        notices[i] = id;
        starts[i] = verdict.place ? verdict.place.start : -1;
        ends[i] = verdict.place ? verdict.place.end : -1;
      }
      self.postMessage({ run: run, from: from, stages: stages, notices: notices, starts: starts, ends: ends,
        texts: newTexts }, [stages.buffer, notices.buffer, starts.buffer, ends.buffer]);
    }
  }).catch(function (error) {
    self.postMessage({ run: run, error: String(error) });
  });
};
