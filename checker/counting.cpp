/*
 * Stages 1 to 6 of the check run: exactly one "=", exactly one "x", at least one known-term
 * character, only permitted characters, and balanced parentheses in the whole text and on each
 * side of "=". Each check returns an empty finding when its rule holds, else its notice and, where
 * there is one, the place that breaks the rule. The counting checks reuse the counts from the
 * run's first pass instead of counting again, and stage 6 splits at the "=" index that stage 1
 * stored.
 */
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
  // The place is the second occurrence, found by searching again from one past the first: in
  // "x=1=2" the first "=" is at 1 and the second, at 3, is reported.
  return {notice, UnitAt(FindChar(t, c, FindChar(t, c) + 1))};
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
      scan::FindFirst(working, 0, working.size(), [](auto u) { return scan::KnownTermChar(u(0)); });
  // No known-term character anywhere, so there is nothing to point at and the notice has no place.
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
  if (counts.opening != counts.closing)
    return {Notice::ParenthesesInWhole, scan::FirstUnpartnered(working)};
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
  // The longer side's counts follow by subtraction, since "=" is no parenthesis: with 3 "(" in the
  // whole and 1 in a shorter right side, the left has 2.
  const std::size_t leftOpening = leftShorter ? opening : counts.opening - opening;
  const std::size_t leftClosing = leftShorter ? closing : counts.closing - closing;
  if (leftOpening != leftClosing)
    return {Notice::ParenthesesOnEachSide, scan::FirstUnpartnered(left)};
  // The right side's counts are the whole's minus the left's; its place is shifted by equals + 1
  // to become a place in the whole working text.
  if (counts.opening - leftOpening != counts.closing - leftClosing) {
    return {Notice::ParenthesesOnEachSide, scan::FirstUnpartnered(right).ShiftedBy(equals + 1)};
  }
  return {};
}

// Explicit instantiations for both widths: the 32-bit form serves each stage's check and the
// 64-bit form its wideCheck.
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
