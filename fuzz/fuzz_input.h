// The fuzzers' bytes as a 16-bit text: each pair of bytes, low byte first, is one unit,
// as a text field would hold it; an odd last byte is dropped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text.h"

namespace brimt::fuzz {

inline Text TextFromBytes(const std::uint8_t* data, std::size_t size) {
  Text text(size / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  }
  return text;
}

// libFuzzer reports the trap with the input that caused it.
inline void Require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace brimt::fuzz
