// Parenthesis placement, stage 14: which parenthesis may stand next to a number
// character, next to one of "·:/\", and next to another parenthesis.
#pragma once

#include <optional>

#include "finding.h"
#include "text.h"

namespace brimt {

std::optional<Finding> ParenthesisPlacement(TextView working);  // stage 14

}  // namespace brimt
