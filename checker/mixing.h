// Operation mixing, stage 18: in every layer of each half, deepest first, only
// operations that may be read together without parentheses stand side by side.
#pragma once

#include <cstdint>

#include "finding.h"
#include "halves.h"
#include "text.h"

namespace brimt {

// openings: how many "(" the split text holds, or more.
template <typename Offset = std::uint32_t>
BasicFinding<Offset> OperationsMixOnlyAsAllowed(const Halves& halves,
                                                std::size_t openings);  // stage 18

}  // namespace brimt
