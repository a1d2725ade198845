// Runs inside the compiled module, next to its heap views: check(text) for one field.
// The answer and the text live in blocks that this module instance keeps for its next
// checks, so a check allocates nothing in the module; the text's block grows with the
// longest text so far. No check leaves anything behind that the next one reads.
//
// The text goes over code unit by code unit with charCodeAt. Measured in Chromium, that
// is the fastest way in: TextEncoder.encodeInto plus a decoder in the module costs more
// on texts with a middle dot or a Nynorsk letter, and several times more on strings that
// the engine keeps as two bytes a character; on ASCII it saves less than a millisecond
// in a million characters. It also hands over lone surrogates as they are.
var kAnswerBytes = 28;  // sizeof(Answer) in binding.cpp
var answerBlock = 0;
var textBlock = 0;     // the text's UTF-16 code units
var textCapacity = 0;  // in code units
// The notice texts are fixed; each is read out of the module once.
var noticeTexts = [];

Module['check'] = function (text) {
  text = String(text);
  var length = text.length;
  if (!answerBlock) {
    answerBlock = _malloc(kAnswerBytes);
    if (!answerBlock) throw new RangeError('brimt: no memory for an answer');
  }
  if (length > textCapacity || !textBlock) {
    var capacity = Math.max(length, 256);
    var fresh = _malloc(2 * capacity);
    if (!fresh) throw new RangeError('brimt: no memory for a text of ' + length + ' characters');
    if (textBlock) _free(textBlock);
    textBlock = fresh;
    textCapacity = capacity;  // only once the block is there
  }
  // Two code units to a 32-bit word, the first in its low half as the module's memory is
  // little-endian: a quarter or so faster in Chromium than a unit at a time. textBlock
  // comes from malloc and is 8-byte aligned. _malloc may have grown the memory, so the
  // views are read only now.
  var words = HEAPU32;
  var word = textBlock >> 2;
  var even = length - (length & 1);
  for (var i = 0; i < even; i += 2) {
    words[word++] = text.charCodeAt(i) | (text.charCodeAt(i + 1) << 16);
  }
  if (even < length) HEAPU16[(textBlock >> 1) + even] = text.charCodeAt(even);
  _brimt_check(textBlock, length, answerBlock);
  // So may the check.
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
