// Operation mixing, stage 18: in every layer of each half, deepest first, only
// operations that may be read together without parentheses stand side by side.
#pragma once

#include <optional>

#include "finding.h"
#include "halves.h"
#include "text.h"

namespace brimt {

std::optional<Finding> OperationsMixOnlyAsAllowed(const Halves& halves);  // stage 18

}  // namespace brimt
