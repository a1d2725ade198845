// Runs inside the compiled module: the rule book and the words a pupil needs to read it.
//   rules(): one entry per rule notice in the order the check run tries them: {stage, rule,
//     notice, anchor, explanation, wrong, place, right}, place being {start, end} in the
//     UTF-16 code units of wrong, or null;
//   glossary(): the program's words beside the school's, {word, symbols, school, example};
//   rulesIntroduction(): the text that stands above the rules.
// The texts are fixed, so each is read out of the module once.
var kRuleBytes = 64;  // sizeof(Rule) in explain_binding.cpp
var kWordBytes = 32;  // sizeof(Word) in explain_binding.cpp
var kPieceBytes = 8;  // sizeof(Piece)
var ruleTable = null;
var glossaryTable = null;
var introduction = null;

// The text whose pointer and length are words[at] and words[at + 1]: UTF-16 code units
// (pieceAt), or the UTF-8 bytes that the table keeps words for people in (wordsAt).
function pieceAt(words, at) {
  var start = words[at] >> 1;
  return String.fromCharCode.apply(null, HEAPU16.subarray(start, start + words[at + 1]));
}
var utf8 = new TextDecoder();
function wordsAt(words, at) {
  return utf8.decode(HEAPU8.subarray(words[at], words[at] + words[at + 1]));
}

// read(words) for every block that fill(index, block) fills, for index 0, 1, ... until it
// returns false.
function readTable(bytes, fill, read) {
  var block = _malloc(bytes);
  if (!block) throw new RangeError('brimt: no memory for the rule book');
  var out = [];
  try {
    for (var i = 0; fill(i, block); ++i) {
      // Views read after each call, in case the memory grew.
      out.push(read(HEAPU32.subarray(block >> 2, (block >> 2) + bytes / 4)));
    }
  } finally {
    _free(block);
  }
  return out;
}

Module['rules'] = function () {
  if (!ruleTable) {
    ruleTable = readTable(kRuleBytes, _brimt_rule, function (words) {
      return {
        stage: words[0] | 0,
        rule: pieceAt(words, 1),
        notice: pieceAt(words, 3),
        anchor: pieceAt(words, 5),
        explanation: wordsAt(words, 7),
        wrong: pieceAt(words, 9),
        place: words[11] ? { start: words[12], end: words[13] } : null,
        right: pieceAt(words, 14)
      };
    });
  }
  // Fresh objects each time: a caller that changes its copy changes no one else's.
  return ruleTable.map(function (r) {
    var copy = Object.assign({}, r);
    copy.place = r.place && { start: r.place.start, end: r.place.end };
    return copy;
  });
};

Module['glossary'] = function () {
  if (!glossaryTable) {
    glossaryTable = readTable(kWordBytes, _brimt_glossary_entry, function (words) {
      return {
        word: wordsAt(words, 0),
        symbols: pieceAt(words, 2),
        school: wordsAt(words, 4),
        example: wordsAt(words, 6)
      };
    });
  }
  return glossaryTable.map(function (entry) { return Object.assign({}, entry); });
};

Module['rulesIntroduction'] = function () {
  if (introduction === null) {
    var block = _malloc(kPieceBytes);
    if (!block) throw new RangeError('brimt: no memory for the rule book');
    try {
      _brimt_rules_introduction(block);
      introduction = wordsAt(HEAPU32.subarray(block >> 2, (block >> 2) + 2), 0);
    } finally {
      _free(block);
    }
  }
  return introduction;
};
