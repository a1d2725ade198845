// Counting rules, stages 1 to 6: they look at how many characters of a kind the working
// text holds, never at their order, so every later stage may rely on them.
#pragma once

#include <cstdint>

#include "finding.h"
#include "scan.h"
#include "text.h"

namespace brimt {

// Each stage is built for 32-bit and for 64-bit places (see kMaxNarrowLength).
template <typename Offset = std::uint32_t>
BasicFinding<Offset> HasOneEqualsSign(TextView working);  // stage 1
template <typename Offset = std::uint32_t>
BasicFinding<Offset> HasOneX(TextView working);  // stage 2
template <typename Offset = std::uint32_t>
BasicFinding<Offset> HasKnownTerm(TextView working);  // stage 3
template <typename Offset = std::uint32_t>
BasicFinding<Offset> OnlyPermittedCharacters(TextView working);  // stage 4
template <typename Offset = std::uint32_t>
BasicFinding<Offset> ParenthesesBalanceInWhole(TextView working);  // stage 5
// equals: the index of the first "=", npos when there is none.
template <typename Offset = std::uint32_t>
BasicFinding<Offset> ParenthesesBalanceOnEachSide(TextView working, std::size_t equals);  // stage 6
template <typename Offset = std::uint32_t>
BasicFinding<Offset> ParenthesesBalanceOnEachSide(TextView working) {
  return ParenthesesBalanceOnEachSide<Offset>(working, FindChar(working, u'='));
}

}  // namespace brimt
