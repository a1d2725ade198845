// Runs inside the compiled module, next to its heap views: check(text) for one field.
// Each call allocates the answer and the text in one block and frees it again, so no state
// outlives a check, in the module or here.
var kAnswerBytes = 28;  // sizeof(Answer) in binding.cpp

Module['check'] = function (text) {
  text = String(text);
  var length = text.length;
  var block = _malloc(kAnswerBytes + 2 * length);
  if (!block) throw new RangeError('brimt: no memory for a text of ' + length + ' code units');
  try {
    var at = (block + kAnswerBytes) >> 1;
    // Code units as they are, lone surrogates included, exactly as the window hands them over.
    for (var i = 0; i < length; ++i) HEAPU16[at + i] = text.charCodeAt(i);
    _brimt_check(block + kAnswerBytes, length, block);
    // The check may grow the memory, so the views are read only now.
    var answer = block >> 2;
    var start = HEAPU32[answer + 2] >> 1;
    var notice = '';
    var units = HEAPU16.subarray(start, start + HEAPU32[answer + 3]);
    for (var k = 0; k < units.length; ++k) notice += String.fromCharCode(units[k]);
    var place = HEAPU32[answer + 4] ? { start: HEAPU32[answer + 5], end: HEAPU32[answer + 6] } : null;
    return { stage: HEAP32[answer], notice: notice, place: place };
  } finally {
    _free(block);
  }
};
