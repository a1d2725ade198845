// Half rules, stages 9 to 13: the split at "=" and what may stand at the ends of a half,
// between opening parentheses, before the first term, and in which order ( and ) come.
#pragma once

#include <optional>

#include "notices.h"
#include "text.h"

namespace brimt {

// The side that holds the "x" and the other one, as views into the split text. A half
// for which the split finds no non-empty segment is empty.
struct Halves {
  TextView x;
  TextView other;
};

Halves SplitHalves(TextView working);                                            // stages 9 and 17
std::optional<Notice> HalvesBeginAndEndRight(const Halves& halves);              // stage 10
std::optional<Notice> AtMostOneSignBetweenOpeningParentheses(TextView working);  // stage 11
std::optional<Notice> AtMostOneSignBeforeFirstTerm(TextView working);            // stage 12
std::optional<Notice> OpeningBeforeClosingOnEachSide(TextView working);          // stage 13

}  // namespace brimt
