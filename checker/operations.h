// Operation and decimal point rules, stages 7 and 8.
#pragma once

#include <optional>

#include "notices.h"
#include "text.h"

namespace brimt {

std::optional<Notice> OperationsStandAlone(TextView working);    // stage 7
std::optional<Notice> DecimalPointsInNumbers(TextView working);  // stage 8

}  // namespace brimt
