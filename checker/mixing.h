// Operation mixing, stage 18: in every layer of each half, deepest first, only
// operations that may be read together without parentheses stand side by side.
#pragma once

#include <cstdint>
#include <optional>

#include "halves.h"
#include "notices.h"
#include "text.h"

namespace brimt {

// The distinct operations that stand in one layer; only presence counts.
class OperationSet {
 public:
  // Adds c when it is one of the six operations; any other character is ignored.
  void add(char16_t c) noexcept;
  bool has(char16_t operation) const noexcept;
  // The first of the four mixing tests that fires for these operations, in their order.
  std::optional<Notice> MixingTest() const noexcept;

 private:
  std::uint8_t bits_ = 0;
};

std::optional<Notice> OperationsMixOnlyAsAllowed(const Halves& halves);  // stage 18

}  // namespace brimt
