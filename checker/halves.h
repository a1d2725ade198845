// Half rules, stages 9 to 13: the split at "=" and what may stand at the ends of a half,
// between opening parentheses, before the first term, and in which order ( and ) come.
#pragma once

#include <optional>

#include "finding.h"
#include "text.h"

namespace brimt {

// The side that holds the "x" and the other one, as views into the split text. A half
// for which the split finds no non-empty segment is empty.
struct Halves {
  TextView x;
  TextView other;
  std::size_t xAt = 0;  // where each half begins in the split text
  std::size_t otherAt = 0;
};

Halves SplitHalves(TextView working);                                             // stages 9 and 17
std::optional<Finding> HalvesBeginAndEndRight(const Halves& halves);              // stage 10
std::optional<Finding> AtMostOneSignBetweenOpeningParentheses(TextView working);  // stage 11
std::optional<Finding> AtMostOneSignBeforeFirstTerm(TextView working);            // stage 12
std::optional<Finding> OpeningBeforeClosingOnEachSide(TextView working);          // stage 13

}  // namespace brimt
