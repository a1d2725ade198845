#include "double_parens.h"

#include <bit>
#include <cstdint>

#include "scan.h"
#include "scratch.h"

namespace brimt {

// The rule compares the depths and positions of numbered parentheses pair by pair. Two of
// its conditions (every parenthesis between X+1 and Y is deeper than X+1, and X+1..Y
// balance) together say exactly that Y is the ")" that closes X+1; the others then make
// Y+1 the ")" that closes X. So one walk with a stack of open "(" finds every hit: at a
// ")" that closes X, directly after the ")" that closed X+1, where X+1 was the very next
// parenthesis after X. The place: the outer pair, from its "(" to its ")".
template <typename Offset>
BasicFinding<Offset> NoDoubleParentheses(TextView t, std::size_t equals, std::size_t openings) {
  // The outer "(" of a hit has a "(" for its next parenthesis, and its ")" follows a ")".
  // The walk begins at the first such "(", with no group open: the groups opened before it
  // can be neither pair of a hit, and a ")" of theirs, which now closes nothing, ends no
  // hit either. A text without a "))" after it has no hit.
  if (openings < 2) return {};  // fewer than "(())" holds
  const std::size_t n = t.size();
  const auto outerOpening = [](auto u) {
    using scan::Is;
    return Is(u(0), u'(') &
           (Is(u(1), u'(') | (scan::Not(scan::Parenthesis(u(1))) & Is(u(2), u'(')));
  };
  const std::size_t start = scan::FindFirst(t, 0, n - 2, outerOpening);
  const auto closings = [](auto u) { return scan::Is(u(0), u')') & scan::Is(u(1), u')'); };
  if (start == n - 2 || scan::FindFirst(t, start, n - 1, closings) == n - 1) return {};
  // Where the "(" not yet closed stand, in offsets as narrow as the places. The walk writes
  // the slot above the top at every parenthesis: one slot per "(" and one more.
  Scratch<Offset> slots(openings + 1);
  Offset* const open = slots.data();
  std::size_t top = 0;
  // Whether the last parenthesis was a ")" that closed a group, and where the group it read
  // began (which counts only if it closed one, and only while nothing but that ")" stands
  // between it and the next parenthesis).
  bool closedOne = false;
  std::size_t innerOpening = 0;
  std::size_t lastParenthesis = TextView::npos;
  // From parenthesis to parenthesis, a window at a time, without branches that depend on
  // the text but the one to a hit: where "(" and ")" mix, a branch on each would miss often.
  for (std::size_t at = start; at < n; at += scan::kWindow) {
    const scan::Window window(t, at);
    const std::uint64_t closing = window.Bits([](auto u) { return scan::Is(u(0), u')'); });
    std::uint64_t parentheses = closing | window.Bits([](auto u) { return scan::Is(u(0), u'('); });
    for (; parentheses != 0; parentheses &= parentheses - 1) {
      const auto b = static_cast<unsigned>(std::countr_zero(parentheses));
      const std::size_t i = at + b;
      const std::size_t isClosing = (closing >> b) & 1u;
      const std::size_t closes = isClosing & (top != 0 ? 1u : 0u);
      const bool justClosed = closedOne & (lastParenthesis + 1 == i);
      open[top] = static_cast<Offset>(i);  // kept only for a "("
      const std::size_t opening = open[top - closes];
      // Whether this ")" closes the group at opening, with the inner group's ")" at i-1.
      const std::size_t gap = innerOpening - opening;
      const bool nextParenthesis =
          (gap == 1) | ((gap == 2) & !ParenChars.contains(At(t, opening + 1)));
      // npos, for a text without "=", is past every parenthesis.
      const bool oneSide = (equals < opening) | (equals > i - 1);
      if ((closes != 0) & justClosed & nextParenthesis & oneSide) {
        return {Notice::DoubleParentheses, {opening, i + 1}};
      }
      innerOpening = opening;
      closedOne = closes != 0;
      lastParenthesis = i;
      top = top + 1 - isClosing - closes;  // "(": up one; ")": down one if it closes
    }
  }
  return {};
}

template Finding NoDoubleParentheses<std::uint32_t>(TextView, std::size_t, std::size_t);
template WideFinding NoDoubleParentheses<std::uint64_t>(TextView, std::size_t, std::size_t);

}  // namespace brimt
