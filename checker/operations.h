// Operation and decimal point rules, stages 7 and 8.
#pragma once

#include <cstdint>

#include "finding.h"
#include "text.h"

namespace brimt {

template <typename Offset = std::uint32_t>
BasicFinding<Offset> OperationsStandAlone(TextView working);  // stage 7
template <typename Offset = std::uint32_t>
BasicFinding<Offset> DecimalPointsInNumbers(TextView working);  // stage 8

}  // namespace brimt
