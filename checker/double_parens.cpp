#include "double_parens.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace brimt {

namespace {

// The rule compares the depths and positions of numbered parentheses pair by pair. Two of
// its conditions (every parenthesis between X+1 and Y is deeper than X+1, and X+1..Y
// balance) together say exactly that Y is the ")" that closes X+1; the others then make
// Y+1 the ")" that closes X. So one walk with a stack of open "(" finds every hit: at a
// ")" that closes X, directly after the ")" that closed X+1, where X+1 was the very next
// parenthesis after X.
// The outer pair of the first double parentheses, from its "(" to its ")".
template <typename Position>
std::optional<Place> FirstDoubleParentheses(TextView t) {
  const std::size_t equalsAt = FindChar(t, u'=');
  const std::size_t e = equalsAt == TextView::npos ? 0 : equalsAt + 1;  // 1-based

  std::vector<Position> open;  // 1-based positions of the "(" not yet closed
  // The group closed by the ")" just before the current character, if any.
  bool justClosed = false;
  Position innerOpening = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c == u'(') {
      open.push_back(static_cast<Position>(i + 1));
    } else if (c == u')' && !open.empty()) {
      const std::size_t opening = open.back();
      open.pop_back();
      if (justClosed) {
        const std::size_t q = i + 1;  // this ")"; the inner group's ")" stands at q-1
        const std::size_t gap = innerOpening - opening;
        const bool nextParenthesis = gap == 1 || (gap == 2 && !ParenChars.contains(t[opening]));
        const bool oneSide = e < opening || e > q - 1;
        if (nextParenthesis && oneSide) return Place{opening - 1, q};
      }
      justClosed = true;
      innerOpening = static_cast<Position>(opening);
      continue;
    }
    justClosed = false;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Finding> NoDoubleParentheses(TextView t) {
  // Narrow positions halve the stack that deep nesting builds.
  const bool narrow = t.size() < std::numeric_limits<std::uint32_t>::max();
  const std::optional<Place> place =
      narrow ? FirstDoubleParentheses<std::uint32_t>(t) : FirstDoubleParentheses<std::size_t>(t);
  if (place) return Finding{Notice::DoubleParentheses, *place};
  return std::nullopt;
}

}  // namespace brimt
