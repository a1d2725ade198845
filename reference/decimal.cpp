/*
 * Converts between int64 values and their decimal text, exactly over the whole int64 range, and
 * builds the message for the error thrown when a text holds no such number.
 */
#include "decimal.h"

#include <limits>
#include <string>

namespace brimt::reference {

namespace {
std::string Describe(TextView t) {
  std::string out = "not a decimal integer: \"";
  for (char16_t c : t) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\u";
      static constexpr char kHex[] = "0123456789ABCDEF";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    }
  }
  return out + "\"";
}
}  // namespace

ConversionError::ConversionError(TextView offending)
    : std::runtime_error(Describe(offending)), offending_(offending) {}

Text ToDecimal(std::int64_t n) {
  Text out;
  // Work on the magnitude as unsigned so that the smallest int64 needs no special case.
  std::uint64_t magnitude =
      n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
  // A do loop, so that zero still gives one digit, "0".
  do {
    out.insert(out.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  if (n < 0) out.insert(out.begin(), u'-');
  return out;
}

std::int64_t ToNumber(TextView decimal) {
  const bool negative = !decimal.empty() && decimal.front() == u'-';
  const TextView digits = negative ? decimal.substr(1) : decimal;
  if (digits.empty()) throw ConversionError(decimal);
  const std::uint64_t limit =
      static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
  std::uint64_t value = 0;
  for (char16_t c : digits) {
    if (c < u'0' || c > u'9') throw ConversionError(decimal);
    const auto digit = static_cast<std::uint64_t>(c - u'0');
    // Tests value * 10 + digit > limit without overflowing; limit is 2^63 - 1, or 2^63 after a
    // minus sign, so "-9223372036854775808" converts.
    if (value > (limit - digit) / 10) throw ConversionError(decimal);
    value = value * 10 + digit;
  }
  return negative ? static_cast<std::int64_t>(0 - value) : static_cast<std::int64_t>(value);
}

}  // namespace brimt::reference
