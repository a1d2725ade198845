// Counting rules, stages 1 to 6: they look at how many characters of a kind the working
// text holds, never at their order, so every later stage may rely on them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finding.h"
#include "text.h"

namespace brimt {

// How many of the characters that the counting rules ask about the working text holds,
// counted in one pass where the run begins; the walks that keep a stack of "(" size it by
// opening.
struct CharCounts {
  std::size_t equals = 0;
  std::size_t x = 0;
  std::size_t opening = 0;
  std::size_t closing = 0;
};

// Each stage is built for 32-bit and for 64-bit places (see kMaxNarrowLength).
template <typename Offset = std::uint32_t>
BasicFinding<Offset> HasOneEqualsSign(TextView working, const CharCounts& counts);  // stage 1
template <typename Offset = std::uint32_t>
BasicFinding<Offset> HasOneX(TextView working, const CharCounts& counts);  // stage 2
template <typename Offset = std::uint32_t>
BasicFinding<Offset> HasKnownTerm(TextView working);  // stage 3
template <typename Offset = std::uint32_t>
BasicFinding<Offset> OnlyPermittedCharacters(TextView working);  // stage 4
template <typename Offset = std::uint32_t>
BasicFinding<Offset> ParenthesesBalanceInWhole(TextView working,
                                               const CharCounts& counts);  // stage 5
// equals: the index of the first "=", npos when there is none.
template <typename Offset = std::uint32_t>
BasicFinding<Offset> ParenthesesBalanceOnEachSide(TextView working, std::size_t equals,
                                                  const CharCounts& counts);  // stage 6

}  // namespace brimt
