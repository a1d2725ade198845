// Counting rules, stages 1 to 6: they look at how many characters of a kind the working
// text holds, never at their order, so every later stage may rely on them.
#pragma once

#include <optional>

#include "finding.h"
#include "text.h"

namespace brimt {

std::optional<Finding> HasOneEqualsSign(TextView working);              // stage 1
std::optional<Finding> HasOneX(TextView working);                       // stage 2
std::optional<Finding> HasKnownTerm(TextView working);                  // stage 3
std::optional<Finding> OnlyPermittedCharacters(TextView working);       // stage 4
std::optional<Finding> ParenthesesBalanceInWhole(TextView working);     // stage 5
std::optional<Finding> ParenthesesBalanceOnEachSide(TextView working);  // stage 6

}  // namespace brimt
