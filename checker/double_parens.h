// Double parentheses, stage 16: no pair whose only content is another group, with at
// most one character in front of it.
#pragma once

#include <optional>

#include "finding.h"
#include "text.h"

namespace brimt {

std::optional<Finding> NoDoubleParentheses(TextView working);  // stage 16

}  // namespace brimt
