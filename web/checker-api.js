// Runs inside the compiled module, next to its heap views: check(text) for one field.
// The answer and the text live in blocks that this module instance keeps for its next
// checks, so a typical check allocates nothing; the text's block grows with the longest
// text so far. No check leaves anything behind that the next one reads.
var kAnswerBytes = 28;  // sizeof(Answer) in binding.cpp
var answerBlock = 0;
var textBlock = 0;
var textCapacity = 0;  // in code units
// The notice texts are fixed; each is read out of the module once.
var noticeTexts = [];

function reserveText(length) {
  if (length <= textCapacity && textBlock) return;
  var capacity = Math.max(length, 256);
  var block = _malloc(2 * capacity);
  if (!block) throw new RangeError('brimt: no memory for a text of ' + length + ' code units');
  if (textBlock) _free(textBlock);
  textBlock = block;
  textCapacity = capacity;
}

Module['check'] = function (text) {
  text = String(text);
  var length = text.length;
  if (!answerBlock) {
    answerBlock = _malloc(kAnswerBytes);
    if (!answerBlock) throw new RangeError('brimt: no memory for an answer');
  }
  reserveText(length);
  // Code units as they are, lone surrogates included, exactly as the window hands them over.
  var units = HEAPU16;
  var at = textBlock >> 1;
  for (var i = 0; i < length; ++i) units[at + i] = text.charCodeAt(i);
  _brimt_check(textBlock, length, answerBlock);
  // The check may grow the memory, so the views are read only now.
  var answer = answerBlock >> 2;
  var id = HEAP32[answer + 1];
  var notice = noticeTexts[id];
  if (notice === undefined) {
    var start = HEAPU32[answer + 2] >> 1;
    notice = String.fromCharCode.apply(null, HEAPU16.subarray(start, start + HEAPU32[answer + 3]));
    noticeTexts[id] = notice;
  }
  var place = HEAPU32[answer + 4] ? { start: HEAPU32[answer + 5], end: HEAPU32[answer + 6] } : null;
  return { stage: HEAP32[answer], notice: notice, place: place };
};
