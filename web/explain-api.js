// Runs inside the compiled module: rules() for the rule book, one entry per rule notice in
// the order the check run tries them: {stage, rule, notice, anchor, explanation, wrong,
// place, right}, place being {start, end} in the UTF-16 code units of wrong, or null.
var kRuleBytes = 64;  // sizeof(Rule) in explain_binding.cpp
var ruleTable = null;  // read out of the module once; the texts are fixed

function readRules() {
  var block = _malloc(kRuleBytes);
  if (!block) throw new RangeError('brimt: no memory for the rules');
  var rules = [];
  try {
    var count = _brimt_rule_count();
    for (var i = 0; i < count; ++i) {
      if (!_brimt_rule(i, block)) break;
      // Views read after each call, in case the memory grew.
      var words = HEAPU32.subarray(block >> 2, (block >> 2) + kRuleBytes / 4);
      var piece = function (at) {
        var start = words[at] >> 1;
        return String.fromCharCode.apply(null, HEAPU16.subarray(start, start + words[at + 1]));
      };
      rules.push({
        stage: words[0] | 0,
        rule: piece(1),
        notice: piece(3),
        anchor: piece(5),
        explanation: piece(7),
        wrong: piece(9),
        place: words[11] ? { start: words[12], end: words[13] } : null,
        right: piece(14)
      });
    }
  } finally {
    _free(block);
  }
  return rules;
}

Module['rules'] = function () {
  if (!ruleTable) ruleTable = readRules();
  // Fresh objects each time: a caller that changes its copy changes no one else's.
  return ruleTable.map(function (r) {
    var copy = Object.assign({}, r);
    copy.place = r.place && { start: r.place.start, end: r.place.end };
    return copy;
  });
};
