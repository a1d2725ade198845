// Stages 1 to 14 in their plain form: each rule walked one character at a time, as it reads.
#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "reference.h"

namespace brimt::reference {

namespace {

constexpr std::size_t npos = TextView::npos;

std::size_t Count(TextView t, char16_t c) {
  return static_cast<std::size_t>(std::count(t.begin(), t.end(), c));
}

// A character that must stand once: none is wrong without a place, more are wrong at the
// second one.
template <typename Offset>
BasicFinding<Offset> ExactlyOne(TextView t, char16_t c, Notice notice) {
  const std::size_t first = t.find(c);
  if (first == npos) return notice;
  const std::size_t second = t.find(c, first + 1);
  if (second == npos) return {};
  return {notice, UnitAt(second)};
}

// The leftmost parenthesis without a partner, walking from the left with a stack of the "("
// still open: a ")" that closes nothing, or else the first "(" still open at the end. npos
// when every parenthesis has its partner.
std::size_t Unpartnered(TextView t) {
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == u'(') open.push_back(i);
    if (t[i] != u')') continue;
    if (open.empty()) return i;
    open.pop_back();
  }
  return open.empty() ? npos : open.front();
}

bool Balanced(TextView t) { return Count(t, u'(') == Count(t, u')'); }

// The two sides of the first "=", each with the index where it begins; without "=", the
// whole text is the left side and the right side is empty.
std::array<std::pair<TextView, std::size_t>, 2> Sides(TextView t) {
  const std::size_t equals = t.find(u'=');
  if (equals == npos) return {std::pair{t, std::size_t{0}}, std::pair{TextView{}, t.size()}};
  return {std::pair{t.substr(0, equals), std::size_t{0}},
          std::pair{t.substr(equals + 1), equals + 1}};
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
  for (const char16_t c : working) {
    if (KnownTermChars.contains(c)) return {};
  }
  return Notice::KnownTerm;
}

template <typename Offset>
BasicFinding<Offset> OnlyPermittedCharacters(TextView working) {
  for (std::size_t i = 0; i < working.size(); ++i) {
    if (!PermittedChars.contains(working[i])) return {Notice::PermittedCharacters, UnitAt(i)};
  }
  return {};
}

template <typename Offset>
BasicFinding<Offset> ParenthesesBalanceInWhole(TextView working) {
  if (Balanced(working)) return {};
  return {Notice::ParenthesesInWhole, UnitAt(Unpartnered(working))};
}

template <typename Offset>
BasicFinding<Offset> ParenthesesBalanceOnEachSide(TextView working) {
  if (working.find(u'=') == npos) return {};  // stage 1 sees to it that there is one
  for (const auto& [side, at] : Sides(working)) {
    if (!Balanced(side)) return {Notice::ParenthesesOnEachSide, UnitAt(at + Unpartnered(side))};
  }
  return {};
}

template <typename Offset>
BasicFinding<Offset> OperationsStandAlone(TextView t) {
  // An operation with none before it, followed by an operation that is no sign, or by any
  // operation and then a third; judged at indices 1 to L-3, so that both neighbours exist.
  // The place: the operation and what follows it, as far as the rule looks.
  const auto operation = [t](std::size_t i) { return OperationChars.contains(t[i]); };
  for (std::size_t i = 1; i + 2 < t.size(); ++i) {
    if (operation(i) && !operation(i - 1) && operation(i + 1) &&
        (operation(i + 2) || !SignChars.contains(t[i + 1]))) {
      return {Notice::OperationStandsAlone, {i, operation(i + 2) ? i + 3 : i + 2}};
    }
  }
  return {};
}

template <typename Offset>
BasicFinding<Offset> DecimalPointsInNumbers(TextView t) {
  // Number by number (each a run of number characters) from the left: the first with a
  // point first, a point last, or two points, in that order.
  for (std::size_t start = 0; start < t.size();) {
    if (!NumberChars.contains(t[start])) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < t.size() && NumberChars.contains(t[end])) ++end;
    const Place number{start, end};
    if (t[start] == u'.') return {Notice::NoPointFirstInNumber, number};
    if (t[end - 1] == u'.') return {Notice::NoPointLastInNumber, number};
    if (Count(t.substr(start, end - start), u'.') >= 2) return {Notice::OnePointInNumber, number};
    start = end;
  }
  return {};
}

Halves SplitHalves(TextView working) {
  // Each piece between the "=" that is not empty is the x half when it holds the x, else the
  // other half; a later piece takes the place of an earlier one of its kind.
  Halves halves;
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= working.size(); ++i) {
    if (i < working.size() && working[i] != u'=') continue;
    const TextView piece = working.substr(begin, i - begin);
    if (!piece.empty() && piece.find(u'x') != npos) {
      halves.x = piece;
      halves.xAt = begin;
    } else if (!piece.empty()) {
      halves.other = piece;
      halves.otherAt = begin;
    }
    begin = i + 1;
  }
  return halves;
}

template <typename Offset>
BasicFinding<Offset> HalvesBeginAndEndRight(const Halves& halves) {
  // The x half first; an empty half has nothing to test.
  for (const auto& [half, at] :
       {std::pair{halves.x, halves.xAt}, std::pair{halves.other, halves.otherAt}}) {
    if (half.empty()) continue;
    if (!FirstChars.contains(half.front())) return {Notice::HalfFirstCharacter, UnitAt(at)};
    if (!LastChars.contains(half.back())) {
      return {Notice::HalfLastCharacter, UnitAt(at + half.size() - 1)};
    }
  }
  return {};
}

template <typename Offset>
BasicFinding<Offset> AtMostOneSignBetweenOpeningParentheses(TextView t) {
  // "(", two signs, "(": the place is the signs.
  for (std::size_t i = 0; i + 3 < t.size(); ++i) {
    if (t[i] == u'(' && SignChars.contains(t[i + 1]) && SignChars.contains(t[i + 2]) &&
        t[i + 3] == u'(') {
      return {Notice::OneSignBetweenOpeningParentheses, {i + 1, i + 3}};
    }
  }
  return {};
}

template <typename Offset>
BasicFinding<Offset> AtMostOneSignBeforeFirstTerm(TextView t) {
  // Where a half or a group begins, in the order the rule looks there: the start of the
  // text, just after the "=", then just after each "(" from the left. An operation and a
  // sign there are wrong, and are the place.
  std::vector<std::size_t> begins{0};
  if (const std::size_t equals = t.find(u'='); equals != npos) begins.push_back(equals + 1);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == u'(') begins.push_back(i + 1);
  }
  for (const std::size_t b : begins) {
    if (b + 1 < t.size() && OperationChars.contains(t[b]) && SignChars.contains(t[b + 1])) {
      return {Notice::OneSignBeforeFirstTerm, {b, b + 2}};
    }
  }
  return {};
}

template <typename Offset>
BasicFinding<Offset> OpeningBeforeClosingOnEachSide(TextView t) {
  // A side that holds a "(" must hold a ")" after its first "(", and none before it. The
  // place: the side's first parenthesis.
  for (const auto& [side, at] : Sides(t)) {
    const std::size_t opening = side.find(u'(');
    if (opening == npos) continue;
    const std::size_t closing = side.find(u')');
    if (closing == npos || closing < opening) {
      return {Notice::OpeningBeforeClosing, UnitAt(at + std::min(opening, closing))};
    }
  }
  return {};
}

template <typename Offset>
BasicFinding<Offset> ParenthesisPlacement(TextView t) {
  // Four passes over the text, each to its end before the next: at a centre of the pass's
  // kind (never the first or the last character), the parenthesis that its left test names
  // before it, or else the one that its right test names after it. The place: that
  // parenthesis and the centre.
  struct Pass {
    bool (*centre)(char16_t);
    char16_t left;
    Notice leftNotice;
    char16_t right;
    Notice rightNotice;
  };
  const Pass passes[] = {
      {[](char16_t c) { return NumberChars.contains(c); }, u')', Notice::OpeningLeftOfNumber, u'(',
       Notice::ClosingRightOfNumber},
      {[](char16_t c) { return HighOperationChars.contains(c); }, u'(',
       Notice::ClosingLeftOfOperation, u')', Notice::OpeningRightOfOperation},
      {[](char16_t c) { return c == u'('; }, u')', Notice::OpeningLeftOfOpening, u')',
       Notice::OpeningRightOfOpening},
      {[](char16_t c) { return c == u')'; }, u'(', Notice::ClosingLeftOfClosing, u'(',
       Notice::ClosingRightOfClosing},
  };
  for (const Pass& pass : passes) {
    for (std::size_t i = 1; i + 1 < t.size(); ++i) {
      if (!pass.centre(t[i])) continue;
      if (t[i - 1] == pass.left) return {pass.leftNotice, {i - 1, i + 1}};
      if (t[i + 1] == pass.right) return {pass.rightNotice, {i, i + 2}};
    }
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
template Finding ParenthesesBalanceOnEachSide<std::uint32_t>(TextView);
template WideFinding ParenthesesBalanceOnEachSide<std::uint64_t>(TextView);
template Finding OperationsStandAlone<std::uint32_t>(TextView);
template WideFinding OperationsStandAlone<std::uint64_t>(TextView);
template Finding DecimalPointsInNumbers<std::uint32_t>(TextView);
template WideFinding DecimalPointsInNumbers<std::uint64_t>(TextView);
template Finding HalvesBeginAndEndRight<std::uint32_t>(const Halves&);
template WideFinding HalvesBeginAndEndRight<std::uint64_t>(const Halves&);
template Finding AtMostOneSignBetweenOpeningParentheses<std::uint32_t>(TextView);
template WideFinding AtMostOneSignBetweenOpeningParentheses<std::uint64_t>(TextView);
template Finding AtMostOneSignBeforeFirstTerm<std::uint32_t>(TextView);
template WideFinding AtMostOneSignBeforeFirstTerm<std::uint64_t>(TextView);
template Finding OpeningBeforeClosingOnEachSide<std::uint32_t>(TextView);
template WideFinding OpeningBeforeClosingOnEachSide<std::uint64_t>(TextView);
template Finding ParenthesisPlacement<std::uint32_t>(TextView);
template WideFinding ParenthesisPlacement<std::uint64_t>(TextView);

}  // namespace brimt::reference
