#include "counting.h"

#include "scan.h"

#include <algorithm>
#include <cstddef>

namespace brimt {

namespace {

// In the order that the notice of stage 4 lists them.
constexpr CharClass kPermittedCharacters{u"x0123456789.+-\u00B7:/\\=()"};

bool Balanced(TextView t) { return CountChar(t, u'(') == CountChar(t, u')'); }

// A character that must stand once: wrong when it is missing (no place) or when there are
// more (the second one). Counted first, since nearly every text passes.
template <typename Offset>
BasicFinding<Offset> ExactlyOne(TextView t, char16_t c, Notice notice) {
  const std::size_t count = CountChar(t, c);
  if (count == 1) return {};
  if (count == 0) return notice;
  return {notice, UnitAt(FindChar(t, c, FindChar(t, c) + 1))};
}

// The leftmost parenthesis without a partner when the text is walked from left to right:
// a ")" that closes nothing, or else the first "(" still open at the end. Called only on a
// text whose counts differ, which has one. When no ")" closes nothing, the "(" opened the
// last time nothing was open is never closed, and every "(" before it is.
Place Unpartnered(TextView t) {
  // Without branches that depend on the text, as this walks pasted texts of any length.
  std::ptrdiff_t open = 0;
  std::size_t lastFromNothing = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const bool opening = t[i] == u'(';
    const bool closing = t[i] == u')';
    lastFromNothing = opening && open == 0 ? i : lastFromNothing;
    open += static_cast<std::ptrdiff_t>(opening) - static_cast<std::ptrdiff_t>(closing);
    if (open < 0) return UnitAt(i);
  }
  return UnitAt(lastFromNothing);
}

}  // namespace

template <typename Offset>
BasicFinding<Offset> HasOneEqualsSign(TextView working) {
  return ExactlyOne<Offset>(working, u'=', Notice::OneEqualsSign);
}

template <typename Offset>
BasicFinding<Offset> HasOneX(TextView working) {
  return ExactlyOne<Offset>(working, u'x', Notice::OneX);
}

template <typename Offset>
BasicFinding<Offset> HasKnownTerm(TextView working) {
  if (std::none_of(working.begin(), working.end(),
                   [](char16_t c) { return KnownTermChars.contains(c); })) {
    return Notice::KnownTerm;
  }
  return {};
}

template <typename Offset>
BasicFinding<Offset> OnlyPermittedCharacters(TextView working) {
  // kPermittedCharacters, as comparisons that a scan makes eight units at a time.
  const std::size_t bad = scan::FindFirst(working, 0, working.size(), [](auto u) {
    const auto c = u(0);
    return scan::Not(scan::InRange(c, u'0', u'9') | scan::Is(c, u'x') | scan::Is(c, u'.') |
                     scan::Operation(c) | scan::Is(c, u'=') | scan::Parenthesis(c));
  });
  if (bad == working.size()) return {};
  return {Notice::PermittedCharacters, UnitAt(bad)};
}

template <typename Offset>
BasicFinding<Offset> ParenthesesBalanceInWhole(TextView working) {
  if (!Balanced(working)) return {Notice::ParenthesesInWhole, Unpartnered(working)};
  return {};
}

template <typename Offset>
BasicFinding<Offset> ParenthesesBalanceOnEachSide(TextView working, std::size_t equals) {
  if (equals == TextView::npos) return {};  // stage 1 has seen to it that there is one
  const TextView left = working.substr(0, equals);
  const TextView right = working.substr(equals + 1);
  if (!Balanced(left)) return {Notice::ParenthesesOnEachSide, Unpartnered(left)};
  if (!Balanced(right)) {
    return {Notice::ParenthesesOnEachSide, Unpartnered(right).ShiftedBy(equals + 1)};
  }
  return {};
}

template Finding HasOneEqualsSign<std::uint32_t>(TextView);
template WideFinding HasOneEqualsSign<std::uint64_t>(TextView);
template Finding HasOneX<std::uint32_t>(TextView);
template WideFinding HasOneX<std::uint64_t>(TextView);
template Finding HasKnownTerm<std::uint32_t>(TextView);
template WideFinding HasKnownTerm<std::uint64_t>(TextView);
template Finding OnlyPermittedCharacters<std::uint32_t>(TextView);
template WideFinding OnlyPermittedCharacters<std::uint64_t>(TextView);
template Finding ParenthesesBalanceInWhole<std::uint32_t>(TextView);
template WideFinding ParenthesesBalanceInWhole<std::uint64_t>(TextView);
template Finding ParenthesesBalanceOnEachSide<std::uint32_t>(TextView, std::size_t);
template WideFinding ParenthesesBalanceOnEachSide<std::uint64_t>(TextView, std::size_t);

}  // namespace brimt
