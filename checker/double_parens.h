// Double parentheses, stage 16: no pair whose only content is another group, with at
// most one character in front of it.
#pragma once

#include <cstdint>

#include "finding.h"
#include "scan.h"
#include "text.h"

namespace brimt {

// equals: the index of the first "=", npos when there is none; openings: how many "(" the
// text holds.
template <typename Offset = std::uint32_t>
BasicFinding<Offset> ParenthesesNotDoubled(TextView working, std::size_t equals,
                                           std::size_t openings);  // stage 16
template <typename Offset = std::uint32_t>
BasicFinding<Offset> ParenthesesNotDoubled(TextView working) {
  return ParenthesesNotDoubled<Offset>(working, FindChar(working, u'='), CountChar(working, u'('));
}

}  // namespace brimt
