// Parenthesis placement, stage 14: which parenthesis may stand next to a number
// character, next to one of "·:/\", and next to another parenthesis.
#pragma once

#include <cstdint>

#include "finding.h"
#include "text.h"

namespace brimt {

template <typename Offset = std::uint32_t>
BasicFinding<Offset> ParenthesisPlacement(TextView working);  // stage 14

}  // namespace brimt
