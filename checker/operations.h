// Operation and decimal point rules, stages 7 and 8.
#pragma once

#include <optional>

#include "finding.h"
#include "text.h"

namespace brimt {

std::optional<Finding> OperationsStandAlone(TextView working);    // stage 7
std::optional<Finding> DecimalPointsInNumbers(TextView working);  // stage 8

}  // namespace brimt
