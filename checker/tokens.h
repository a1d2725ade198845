// Number token rules, stage 15: no parentheses around a number, no x written together
// with digits, no parentheses around a half of one signed term.
#pragma once

#include <optional>

#include "finding.h"
#include "text.h"

namespace brimt {

std::optional<Finding> NumberTokens(TextView working);  // stage 15

}  // namespace brimt
