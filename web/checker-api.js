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
  // Eight code units to four 32-bit words a step, the first of each pair in the word's low
  // half as the module's memory is little-endian. In Chromium, medians of 25 on three texts
  // of 1M units with middle dots: 0.56, 1.26 and 1.26 ms, against 0.78, 1.58 and 1.56 one
  // word a step and 1.88, 1.62 and 1.58 a unit a step; a loop that only reads every unit
  // takes 0.66, 1.32 and 1.26. textBlock comes from malloc and is 8-byte aligned. _malloc may
  // have grown the memory, so the views are read only now.
  var words = HEAPU32;
  var word = textBlock >> 2;
  var eights = length - (length & 7);
  var i = 0;
  for (; i < eights; i += 8) {
    words[word] = text.charCodeAt(i) | (text.charCodeAt(i + 1) << 16);
    words[word + 1] = text.charCodeAt(i + 2) | (text.charCodeAt(i + 3) << 16);
    words[word + 2] = text.charCodeAt(i + 4) | (text.charCodeAt(i + 5) << 16);
    words[word + 3] = text.charCodeAt(i + 6) | (text.charCodeAt(i + 7) << 16);
    word += 4;
  }
  for (; i + 2 <= length; i += 2) words[word++] = text.charCodeAt(i) | (text.charCodeAt(i + 1) << 16);
  if (i < length) HEAPU16[(textBlock >> 1) + i] = text.charCodeAt(i);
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
