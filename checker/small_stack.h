// A stack that keeps its first entries inline: the nesting of a typical equation fits
// there, so a check allocates nothing, while a pasted text may nest as deep as it likes.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace brimt {

template <typename T, std::size_t kInline = 64>
class SmallStack {
 public:
  bool empty() const noexcept { return size_ == 0; }
  void push(T value) {
    if (size_ < kInline) {
      inline_[size_] = value;
    } else {
      spill_.push_back(value);
    }
    ++size_;
  }
  // Only on a stack that is not empty.
  T pop() noexcept {
    --size_;
    if (size_ < kInline) return inline_[size_];
    const T value = spill_.back();
    spill_.pop_back();
    return value;
  }

 private:
  std::array<T, kInline> inline_;
  std::vector<T> spill_;
  std::size_t size_ = 0;
};

}  // namespace brimt
