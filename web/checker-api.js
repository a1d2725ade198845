// Runs inside the compiled module, next to its heap views: check(text) for one field.
Module['check'] = function (text) {
  text = String(text);
  var length = text.length;
  var at = _brimt_field(length) >> 1;
  // Code units as they are, lone surrogates included, exactly as the window hands them over.
  for (var i = 0; i < length; ++i) HEAPU16[at + i] = text.charCodeAt(i);
  var answer = _brimt_check() >> 2;
  var start = HEAPU32[answer + 2] >> 1;
  var notice = '';
  var units = HEAPU16.subarray(start, start + HEAPU32[answer + 3]);
  for (var k = 0; k < units.length; ++k) notice += String.fromCharCode(units[k]);
  return { stage: HEAP32[answer], notice: notice };
};
