// Counting rules, stages 1 to 6: they look at how many characters of a kind the working
// text holds, never at their order, so every later stage may rely on them.
#pragma once

#include <optional>

#include "notices.h"
#include "text.h"

namespace brimt {

std::optional<Notice> HasOneEqualsSign(TextView working);              // stage 1
std::optional<Notice> HasOneX(TextView working);                       // stage 2
std::optional<Notice> HasKnownTerm(TextView working);                  // stage 3
std::optional<Notice> OnlyPermittedCharacters(TextView working);       // stage 4
std::optional<Notice> ParenthesesBalanceInWhole(TextView working);     // stage 5
std::optional<Notice> ParenthesesBalanceOnEachSide(TextView working);  // stage 6

}  // namespace brimt
