// Half rules, stages 9 to 13: the split at "=" and what may stand at the ends of a half,
// between opening parentheses, before the first term, and in which order ( and ) come.
#pragma once

#include <cstdint>

#include "finding.h"
#include "scan.h"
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

Halves SplitHalves(TextView working);  // stages 9 and 17
// The same split of a text whose only "=" stands at equals, without looking for it.
Halves SplitHalvesAt(TextView working, std::size_t equals);
template <typename Offset = std::uint32_t>
BasicFinding<Offset> HalvesBeginAndEndRight(const Halves& halves);  // stage 10
template <typename Offset = std::uint32_t>
BasicFinding<Offset> AtMostOneSignBetweenOpeningParentheses(TextView working);  // stage 11
// equals: the index of the first "=", npos when there is none.
template <typename Offset = std::uint32_t>
BasicFinding<Offset> AtMostOneSignBeforeFirstTerm(TextView working, std::size_t equals);  // 12
template <typename Offset = std::uint32_t>
BasicFinding<Offset> OpeningBeforeClosingOnEachSide(TextView working, std::size_t equals);  // 13

template <typename Offset = std::uint32_t>
BasicFinding<Offset> AtMostOneSignBeforeFirstTerm(TextView working) {
  return AtMostOneSignBeforeFirstTerm<Offset>(working, FindChar(working, u'='));
}
template <typename Offset = std::uint32_t>
BasicFinding<Offset> OpeningBeforeClosingOnEachSide(TextView working) {
  return OpeningBeforeClosingOnEachSide<Offset>(working, FindChar(working, u'='));
}

}  // namespace brimt
