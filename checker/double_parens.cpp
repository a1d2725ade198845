#include "double_parens.h"

#include "small_stack.h"

namespace brimt {

// The rule compares the depths and positions of numbered parentheses pair by pair. Two of
// its conditions (every parenthesis between X+1 and Y is deeper than X+1, and X+1..Y
// balance) together say exactly that Y is the ")" that closes X+1; the others then make
// Y+1 the ")" that closes X. So one walk with a stack of open "(" finds every hit: at a
// ")" that closes X, directly after the ")" that closed X+1, where X+1 was the very next
// parenthesis after X. The place: the outer pair, from its "(" to its ")".
template <typename Offset>
BasicFinding<Offset> NoDoubleParentheses(TextView t, std::size_t equals) {
  // Offsets as narrow as the places: deep nesting keeps one per open "(".
  SmallStack<Offset> open;  // where the "(" not yet closed stand
  // The group closed by the ")" just before the current character, if any.
  bool justClosed = false;
  std::size_t innerOpening = 0;
  const auto parenthesis = [t](std::size_t k) { return IsParenthesis(t[k]); };
  for (std::size_t i = 0; i < t.size(); ++i) {
    // What lies between two parentheses only ends a just closed group.
    if (const std::size_t next = FindFirstIndex(i, t.size(), parenthesis); next != i) {
      justClosed = false;
      i = next;
      if (i == t.size()) break;
    }
    const char16_t c = t[i];
    if (c == u'(') {
      open.push(static_cast<Offset>(i));
    } else if (c == u')' && !open.empty()) {
      const std::size_t opening = open.pop();
      if (justClosed) {
        // This ")" closes the group at opening; the inner group's ")" stands at i-1.
        const std::size_t gap = innerOpening - opening;
        const bool nextParenthesis = gap == 1 || (gap == 2 && !ParenChars.contains(t[opening + 1]));
        // npos, for a text without "=", is past every parenthesis.
        const bool oneSide = equals < opening || equals > i - 1;
        if (nextParenthesis && oneSide) return {Notice::DoubleParentheses, {opening, i + 1}};
      }
      justClosed = true;
      innerOpening = opening;
      continue;
    }
    justClosed = false;
  }
  return {};
}

template Finding NoDoubleParentheses<std::uint32_t>(TextView, std::size_t);
template WideFinding NoDoubleParentheses<std::uint64_t>(TextView, std::size_t);

}  // namespace brimt
