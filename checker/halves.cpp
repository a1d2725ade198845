#include "halves.h"

#include <cstdint>

#include "windows.h"

namespace brimt {

using scan::After;

namespace {

template <typename Offset>
BasicFinding<Offset> FirstAndLastOfHalf(TextView half, std::size_t at) {
  if (half.empty()) return {};
  if (!FirstChars.contains(half.front())) return {Notice::HalfFirstCharacter, UnitAt(at)};
  if (!LastChars.contains(half.back())) {
    return {Notice::HalfLastCharacter, UnitAt(at + half.size() - 1)};
  }
  return {};
}

// An operation at index i, followed by a sign.
bool OperationThenSign(TextView t, std::size_t i) {
  return OperationChars.contains(At(t, i)) && SignChars.contains(At(t, i + 1));
}

// A non-empty segment of the split becomes the x half when it holds the "x", else the other.
void AddSegment(Halves& halves, TextView segment, std::size_t at) {
  if (segment.empty()) return;
  if (FindChar(segment, u'x') != TextView::npos) {
    halves.x = segment;
    halves.xAt = at;
  } else {
    halves.other = segment;
    halves.otherAt = at;
  }
}

}  // namespace

Halves SplitHalves(TextView working) {
  Halves halves;
  TextView rest = working;
  while (!rest.empty()) {
    const std::size_t equals = FindChar(rest, u'=');
    const TextView segment = rest.substr(0, equals);
    const std::size_t at = working.size() - rest.size();
    rest.remove_prefix(equals == TextView::npos ? rest.size() : equals + 1);
    AddSegment(halves, segment, at);
  }
  return halves;
}

Halves SplitHalvesAt(TextView working, std::size_t equals) {
  Halves halves;
  for (const std::size_t at : {std::size_t{0}, equals + 1}) {
    const TextView segment = at == 0 ? working.substr(0, equals) : working.substr(at);
    AddSegment(halves, segment, at);
  }
  return halves;
}

template <typename Offset>
BasicFinding<Offset> HalvesBeginAndEndRight(const Halves& halves) {
  if (auto finding = FirstAndLastOfHalf<Offset>(halves.x, halves.xAt)) return finding;
  return FirstAndLastOfHalf<Offset>(halves.other, halves.otherAt);
}

template <typename Offset>
BasicFinding<Offset> AtMostOneSignBetweenOpeningParentheses(TextView t) {
  // "(", two signs, "(": a window without "(" has no hit.
  if (t.size() < 4) return {};
  const std::size_t to = t.size() - 3;
  const std::size_t i = scan::FindFirstInWindows(t, 0, to, 3, [](const scan::Windows& w) {
    const std::uint64_t opening = w.Bits(scan::unit::Is(u'('));
    if (opening == 0) return opening;
    const std::uint64_t signs = w.Bits(scan::unit::Sign);
    return opening & After(signs, 1) & After(signs, 2) & After(opening, 3);
  });
  if (i == to) return {};
  return {Notice::OneSignBetweenOpeningParentheses, {i + 1, i + 3}};  // the signs
}

template <typename Offset>
BasicFinding<Offset> AtMostOneSignBeforeFirstTerm(TextView t, std::size_t equals) {
  // The place: the operation at index i and the sign after it.
  const auto signs = [](std::size_t i) {
    return BasicFinding<Offset>{Notice::OneSignBeforeFirstTerm, {i, i + 2}};
  };
  // Where a half or a group begins: at the start, after "=", after every "(".
  if (OperationThenSign(t, 0)) return signs(0);
  if (equals != TextView::npos && OperationThenSign(t, equals + 1)) return signs(equals + 1);
  if (t.size() < 3) return {};
  // "(", an operation, a sign: a window without "(" has no hit.
  const std::size_t to = t.size() - 2;
  // (Instructions per check run at 1M, without the early answer and with it: flat_sum
  // 20.4 M and 18.9 M, long_number 18.3 and 16.8; stage 11's is the same path.)
  const std::size_t i = scan::FindFirstInWindows(t, 0, to, 2, [](const scan::Windows& w) {
    const std::uint64_t opening = w.Bits(scan::unit::Is(u'('));
    if (opening == 0) return opening;
    const std::uint64_t operations = w.Bits(scan::unit::Operation);
    const std::uint64_t signs = w.Bits(scan::unit::Sign);
    return opening & After(operations, 1) & After(signs, 2);
  });
  if (i == to) return {};
  return signs(i + 1);
}

template <typename Offset>
BasicFinding<Offset> OpeningBeforeClosingOnEachSide(TextView t, std::size_t equals) {
  const std::size_t rightAt = equals == TextView::npos ? t.size() : equals + 1;
  for (const std::size_t at : {std::size_t{0}, rightAt}) {
    const TextView side = at == 0 ? t.substr(0, equals) : t.substr(at);
    // Wrong where the side holds a "(" and its first ")" is missing or comes earlier: its
    // first parenthesis decides, a ")" with a "(" after it, or a "(" with no ")" after it.
    // The place is that first parenthesis.
    const std::size_t first =
        scan::FindFirst(side, 0, side.size(), [](auto u) { return scan::Parenthesis(u(0)); });
    if (first == side.size()) continue;
    const bool closing = side[first] == u')';
    const bool other = FindChar(side, closing ? u'(' : u')', first + 1) != TextView::npos;
    if (closing == other) return {Notice::OpeningBeforeClosing, UnitAt(at + first)};
  }
  return {};
}

template Finding HalvesBeginAndEndRight<std::uint32_t>(const Halves&);
template WideFinding HalvesBeginAndEndRight<std::uint64_t>(const Halves&);
template Finding AtMostOneSignBetweenOpeningParentheses<std::uint32_t>(TextView);
template WideFinding AtMostOneSignBetweenOpeningParentheses<std::uint64_t>(TextView);
template Finding AtMostOneSignBeforeFirstTerm<std::uint32_t>(TextView, std::size_t);
template WideFinding AtMostOneSignBeforeFirstTerm<std::uint64_t>(TextView, std::size_t);
template Finding OpeningBeforeClosingOnEachSide<std::uint32_t>(TextView, std::size_t);
template WideFinding OpeningBeforeClosingOnEachSide<std::uint64_t>(TextView, std::size_t);

}  // namespace brimt
