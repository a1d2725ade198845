#include "counting.h"

#include "scan.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace brimt {

namespace {

// A character that must stand once: wrong when it is missing (no place) or when there are
// more (the second one). The count is the run's, since nearly every text passes.
template <typename Offset>
BasicFinding<Offset> ExactlyOne(TextView t, char16_t c, std::size_t count, Notice notice) {
  if (count == 1) return {};
  if (count == 0) return notice;
  return {notice, UnitAt(FindChar(t, c, FindChar(t, c) + 1))};
}

// The leftmost parenthesis without a partner when the text is walked from left to right:
// a ")" that closes nothing, or else the first "(" still open at the end. Called only on a
// text whose counts differ, which has one. When no ")" closes nothing, the "(" opened the
// last time nothing was open is never closed, and every "(" before it is.
//
// Eight units at a time: the depths after each unit of a block, relative to the depth
// before it, come from a prefix sum of +1 and -1 in the lanes. Only where fewer than eight
// are open can a block close what is not open, or open from nothing.
Place Unpartnered(TextView t) {
  using Depths = std::int16_t __attribute__((vector_size(16)));
  constexpr Depths kNone{};
  const auto depths = [](auto mask) { return __builtin_bit_cast(Depths, mask); };
  const auto splat = [](std::ptrdiff_t d) {
    const auto v = static_cast<std::int16_t>(d);
    return Depths{v, v, v, v, v, v, v, v};
  };
  std::ptrdiff_t open = 0;
  std::size_t lastFromNothing = 0;
  std::size_t i = 0;
  for (; i + scan::kLanes <= t.size(); i += scan::kLanes) {
    const scan::Units units = scan::BlockAt(t.data() + i)(0);
    const Depths opening = depths(units == scan::Splat(u'('));  // -1 at each "("
    Depths depth = depths(units == scan::Splat(u')')) - opening;
    depth += __builtin_shufflevector(depth, kNone, 8, 0, 1, 2, 3, 4, 5, 6);
    depth += __builtin_shufflevector(depth, kNone, 8, 8, 0, 1, 2, 3, 4, 5);
    depth += __builtin_shufflevector(depth, kNone, 8, 8, 8, 8, 0, 1, 2, 3);
    if (open < static_cast<std::ptrdiff_t>(scan::kLanes)) {
      const unsigned closesNothing = scan::Bits(depth < splat(-open));
      if (closesNothing != 0)
        return UnitAt(i + static_cast<std::size_t>(std::countr_zero(closesNothing)));
      const unsigned fromNothing = scan::Bits(opening & depths(depth == splat(1 - open)));
      if (fromNothing != 0)
        lastFromNothing = i + static_cast<std::size_t>(std::bit_width(fromNothing)) - 1;
    }
    open += depth[scan::kLanes - 1];
  }
  // The last units, one at a time, without branches that depend on the text.
  for (; i < t.size(); ++i) {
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
BasicFinding<Offset> HasOneEqualsSign(TextView working, const CharCounts& counts) {
  return ExactlyOne<Offset>(working, u'=', counts.equals, Notice::OneEqualsSign);
}

template <typename Offset>
BasicFinding<Offset> HasOneX(TextView working, const CharCounts& counts) {
  return ExactlyOne<Offset>(working, u'x', counts.x, Notice::OneX);
}

template <typename Offset>
BasicFinding<Offset> HasKnownTerm(TextView working) {
  const std::size_t known =
      scan::FindFirst(working, 0, working.size(), [](auto u) { return scan::KnownTerm(u(0)); });
  if (known == working.size()) return Notice::KnownTerm;
  return {};
}

template <typename Offset>
BasicFinding<Offset> OnlyPermittedCharacters(TextView working) {
  // PermittedChars, as comparisons that a scan makes eight units at a time.
  const std::size_t bad = scan::FindFirst(working, 0, working.size(),
                                          [](auto u) { return scan::Not(scan::Permitted(u(0))); });
  if (bad == working.size()) return {};
  return {Notice::PermittedCharacters, UnitAt(bad)};
}

template <typename Offset>
BasicFinding<Offset> ParenthesesBalanceInWhole(TextView working, const CharCounts& counts) {
  if (counts.opening != counts.closing) return {Notice::ParenthesesInWhole, Unpartnered(working)};
  return {};
}

template <typename Offset>
BasicFinding<Offset> ParenthesesBalanceOnEachSide(TextView working, std::size_t equals,
                                                  const CharCounts& counts) {
  if (equals == TextView::npos) return {};  // stage 1 has seen to it that there is one
  const TextView left = working.substr(0, equals);
  const TextView right = working.substr(equals + 1);
  // Each side holds what the whole holds and the other does not: only the shorter is counted.
  const bool leftShorter = left.size() <= right.size();
  const auto [opening, closing] =
      scan::CountEach(leftShorter ? left : right, std::array{u'(', u')'});
  const std::size_t leftOpening = leftShorter ? opening : counts.opening - opening;
  const std::size_t leftClosing = leftShorter ? closing : counts.closing - closing;
  if (leftOpening != leftClosing) return {Notice::ParenthesesOnEachSide, Unpartnered(left)};
  if (counts.opening - leftOpening != counts.closing - leftClosing) {
    return {Notice::ParenthesesOnEachSide, Unpartnered(right).ShiftedBy(equals + 1)};
  }
  return {};
}

template Finding HasOneEqualsSign<std::uint32_t>(TextView, const CharCounts&);
template WideFinding HasOneEqualsSign<std::uint64_t>(TextView, const CharCounts&);
template Finding HasOneX<std::uint32_t>(TextView, const CharCounts&);
template WideFinding HasOneX<std::uint64_t>(TextView, const CharCounts&);
template Finding HasKnownTerm<std::uint32_t>(TextView);
template WideFinding HasKnownTerm<std::uint64_t>(TextView);
template Finding OnlyPermittedCharacters<std::uint32_t>(TextView);
template WideFinding OnlyPermittedCharacters<std::uint64_t>(TextView);
template Finding ParenthesesBalanceInWhole<std::uint32_t>(TextView, const CharCounts&);
template WideFinding ParenthesesBalanceInWhole<std::uint64_t>(TextView, const CharCounts&);
template Finding ParenthesesBalanceOnEachSide<std::uint32_t>(TextView, std::size_t,
                                                             const CharCounts&);
template WideFinding ParenthesesBalanceOnEachSide<std::uint64_t>(TextView, std::size_t,
                                                                 const CharCounts&);

}  // namespace brimt
