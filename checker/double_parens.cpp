#include "double_parens.h"

#include <bit>
#include <cstdint>

#include "scratch.h"
#include "windows.h"

namespace brimt {

using scan::After;
using scan::Before;

// The rule compares the depths and positions of numbered parentheses pair by pair. Two of
// its conditions (every parenthesis between X+1 and Y is deeper than X+1, and X+1..Y
// balance) together say exactly that Y is the ")" that closes X+1; the others then make
// Y+1 the ")" that closes X. So one walk with a stack of open "(" finds every hit: at a
// ")" that closes X+1, where X+1 was the very next parenthesis after X, with a ")" right
// after it, which then closes X. The place: the outer pair, from its "(" to its ")".
template <typename Offset>
BasicFinding<Offset> ParenthesesNotDoubled(TextView t, std::size_t equals, std::size_t openings) {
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
  // (The search for "))": instructions per check run at 1M of left_nesting, which has none,
  // 47.4 M without it and 32.6 M with it.)
  if (start == n - 2 || scan::FindFirst(t, start, n - 1, closings) == n - 1) return {};
  // Where the "(" not yet closed stand, in offsets as narrow as the places, and beside each
  // whether it is marked: its previous parenthesis is a "(" right before it, or two units
  // before it with no parenthesis between, so it may be the inner "(" of a hit. The walk
  // writes the slots above the top at every parenthesis: one per "(" and one more.
  Scratch<Offset> positions(openings + 1);
  Scratch<std::uint8_t> markings(openings + 1);
  Offset* const open = positions.data();
  std::uint8_t* const marked = markings.data();
  std::size_t top = 0;
  // From parenthesis to parenthesis, a window at a time, with one branch that depends on the
  // text: to a ")" that closes a marked "(" and has a ")" right after it, which closes the
  // "(" before the marked one. Only such a pair can be a hit; where "(" and ")" mix, a branch
  // on each parenthesis would miss often.
  for (scan::Windows w(t, start, n, 2); w.Next();) {
    const auto [opening, closing] = w.BitsOf(scan::unit::Is(u'('), scan::unit::Is(u')'));
    const std::uint64_t parentheses = opening | closing;
    const std::uint64_t marks =
        opening & (Before(opening, 1) | (Before(opening, 2) & ~Before(parentheses, 1)));
    const std::uint64_t beforeClosing = closing & After(closing, 1);
    for (std::uint64_t rest = parentheses & w.Judged(); rest != 0; rest &= rest - 1) {
      const auto b = static_cast<unsigned>(std::countr_zero(rest));
      const std::size_t i = w.IndexOf(b);
      const std::size_t isClosing = (closing >> b) & 1u;
      const std::size_t closes = isClosing & (top != 0 ? 1u : 0u);
      open[top] = static_cast<Offset>(i);  // kept only for a "("
      marked[top] = static_cast<std::uint8_t>((marks >> b) & 1u);
      const std::size_t inner = top - closes;
      if ((closes & marked[inner] & (beforeClosing >> b) & 1u) != 0) {
        const std::size_t outer = open[inner] - (t[open[inner] - 1] == u'(' ? 1 : 2);
        // npos, for a text without "=", is past every parenthesis.
        if (equals < outer || equals > i) return {Notice::NoDoubleParentheses, {outer, i + 2}};
      }
      top = top + 1 - isClosing - closes;  // "(": up one; ")": down one if it closes
    }
  }
  return {};
}

template Finding ParenthesesNotDoubled<std::uint32_t>(TextView, std::size_t, std::size_t);
template WideFinding ParenthesesNotDoubled<std::uint64_t>(TextView, std::size_t, std::size_t);

}  // namespace brimt
