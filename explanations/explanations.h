// Every rule notice explained for a pupil: the rule in plain words, an equation that gets
// the notice and the same equation put right. Words for people, not rule logic: the check
// run never reads this table.
#pragma once

#include <optional>
#include <span>

#include "finding.h"
#include "notices.h"
#include "text.h"

namespace brimt {

struct Explanation {
  Notice notice;
  TextView anchor;             // the id of the notice's section on the rules page
  TextView text;               // the rule for a pupil: two to four short sentences
  TextView wrong;              // a field that gets exactly this notice; empty if no field can
  std::optional<Place> place;  // where the check run marks `wrong`; none if the rule has none
  TextView right;              // `wrong` put right with the smallest change
};

// One row per rule notice, in the order of the notices (and so of the stages).
std::span<const Explanation> Explanations() noexcept;

// The row of a notice; throws std::invalid_argument for Notice::Correct, which has none.
const Explanation& ExplanationOf(Notice notice);

}  // namespace brimt
