// The operation set of one layer and the four mixing tests over it, in their literal form.
#pragma once

#include <optional>

#include "notices.h"
#include "text.h"

namespace brimt::reference {

// The distinct operations that stand in one layer; only presence counts.
class OperationSet {
 public:
  // Adds c when it is one of the six operations; any other character is ignored.
  void add(char16_t c);
  bool has(char16_t operation) const noexcept;
  // The first of the four mixing tests that fires for these operations, in their order.
  std::optional<Notice> MixingTest() const;

 private:
  Text operations_;
};

}  // namespace brimt::reference
