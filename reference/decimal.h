// Decimal text, the form in which the literal rules pass counts, depths and positions
// between their parts.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "text.h"

namespace brimt::reference {

// A text that should hold a decimal integer and does not. Only a caller that breaks a
// bracket-map operation's preconditions can meet it.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(TextView offending);
  const Text& offending() const noexcept { return offending_; }

 private:
  Text offending_;
};

Text ToDecimal(std::int64_t n);
// Accepts an optional "-" and one or more ASCII digits that fit in 64 bits; throws
// ConversionError for anything else.
std::int64_t ToNumber(TextView decimal);

}  // namespace brimt::reference
