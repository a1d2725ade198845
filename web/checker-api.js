// Runs inside the compiled module, next to its heap views: check(text) for one field.
// The answer and the text live in blocks that this module instance keeps for its next
// checks, so a typical check allocates nothing; the text's blocks grow with the longest
// text so far. No check leaves anything behind that the next one reads.
var kAnswerBytes = 28;  // sizeof(Answer) in binding.cpp
var answerBlock = 0;
var textBlock = 0;      // the text's UTF-16 code units
var textCapacity = 0;   // in code units
var bytesBlock = 0;     // the text as UTF-8, for the one-copy path
var bytesCapacity = 0;  // in bytes
// The notice texts are fixed; each is read out of the module once.
var noticeTexts = [];
var encoder = typeof TextEncoder === 'function' && TextEncoder.prototype.encodeInto ?
  new TextEncoder() : null;

// A fresh block of at least size bytes in place of block; blocks only grow.
function grow(block, size) {
  var fresh = _malloc(size);
  if (!fresh) throw new RangeError('brimt: no memory for a text of ' + size + ' bytes');
  if (block) _free(block);
  return fresh;
}

// A text without lone surrogates, which UTF-8 carries unchanged.
function wellFormed(text) {
  if (typeof text.isWellFormed === 'function') return text.isWellFormed();
  return !/[\uD800-\uDFFF]/u.test(text);  // with u, a pair is one code point and no match
}

Module['check'] = function (text) {
  text = String(text);
  var length = text.length;
  if (!answerBlock) {
    answerBlock = _malloc(kAnswerBytes);
    if (!answerBlock) throw new RangeError('brimt: no memory for an answer');
  }
  var capacity;
  if (length > textCapacity || !textBlock) {
    capacity = Math.max(length, 256);
    textBlock = grow(textBlock, 2 * capacity);
    textCapacity = capacity;  // only once the block is there
  }
  if (encoder && wellFormed(text)) {
    // One copy: the engine writes the text as UTF-8 into the module's memory, at most
    // three bytes a code unit, and the module decodes it into textBlock.
    if (3 * length > bytesCapacity || !bytesBlock) {
      capacity = Math.max(3 * length, 768);
      bytesBlock = grow(bytesBlock, capacity);
      bytesCapacity = capacity;
    }
    var written = encoder.encodeInto(text, HEAPU8.subarray(bytesBlock, bytesBlock + 3 * length))
      .written;
    _brimt_check_utf8(bytesBlock, written, textBlock, length, answerBlock);
  } else {
    // Code units as they are, lone surrogates included, exactly as the window hands them
    // over.
    var units = HEAPU16;
    var at = textBlock >> 1;
    for (var i = 0; i < length; ++i) units[at + i] = text.charCodeAt(i);
    _brimt_check(textBlock, length, answerBlock);
  }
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
