// Working memory for a walk whose size is known before it starts: the stages that keep a
// stack of open parentheses count the "(" first, so the stack never grows while they walk
// and its pushes and pops need no test. Up to kInline slots live inline, so a typical
// equation allocates nothing; a deeper text allocates once, uninitialised, and touches only
// the part its nesting reaches.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

namespace brimt {

template <typename T, std::size_t kInline = 64>
class Scratch {
 public:
  static constexpr std::size_t kInlineSize = kInline;

  explicit Scratch(std::size_t size)
      : heap_(size > kInline ? new T[size] : nullptr),
        data_(heap_ ? heap_.get() : inline_.data()) {}
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  T* data() noexcept { return data_; }

 private:
  std::array<T, kInline> inline_;
  std::unique_ptr<T[]> heap_;
  T* data_;
};

}  // namespace brimt
