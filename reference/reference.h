// The check run with stages 15, 16 and 18 computed literally, over the text-encoded
// bracket map and run counts, step for step as the rules describe them. Slow on long
// input; it exists to be compared with the check run.
#pragma once

#include "check_run.h"

namespace brimt::reference {

std::optional<Notice> NumberTokens(TextView working);                    // stage 15
std::optional<Notice> NoDoubleParentheses(TextView working);             // stage 16
std::optional<Notice> OperationsMixOnlyAsAllowed(const Halves& halves);  // stage 18

std::span<const Stage> Stages() noexcept;
Verdict CheckRun(TextView field);

}  // namespace brimt::reference
