// Number token rules, stage 15: no parentheses around a number, no x written together
// with digits, no parentheses around a half of one signed term.
#pragma once

#include <cstdint>

#include "finding.h"
#include "scan.h"
#include "text.h"

namespace brimt {

// equals: the index of the first "=", npos when there is none.
template <typename Offset = std::uint32_t>
BasicFinding<Offset> NumberTokens(TextView working, std::size_t equals);  // stage 15
template <typename Offset = std::uint32_t>
BasicFinding<Offset> NumberTokens(TextView working) {
  return NumberTokens<Offset>(working, FindChar(working, u'='));
}

// How many terms (maximal runs of number characters) a side of the text holds.
std::size_t TermCount(TextView side);

}  // namespace brimt
