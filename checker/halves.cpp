#include "halves.h"

namespace brimt {

namespace {

// Position (from 1) of the first c in the side, 0 when there is none.
std::size_t FirstPosition(TextView side, char16_t c) {
  const std::size_t at = FindChar(side, c);
  return at == TextView::npos ? 0 : at + 1;
}

std::optional<Finding> FirstAndLastOfHalf(TextView half, std::size_t at) {
  if (half.empty()) return std::nullopt;
  if (!FirstChars.contains(half.front())) return Finding{Notice::HalfFirstCharacter, UnitAt(at)};
  if (!LastChars.contains(half.back())) {
    return Finding{Notice::HalfLastCharacter, UnitAt(at + half.size() - 1)};
  }
  return std::nullopt;
}

// An operation followed by a sign, beginning at 1-based position i.
bool OperationThenSign(TextView t, std::size_t i) {
  return OperationChars.contains(At(t, i)) && SignChars.contains(At(t, i + 1));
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
    if (segment.empty()) continue;
    if (FindChar(segment, u'x') != TextView::npos) {
      halves.x = segment;
      halves.xAt = at;
    } else {
      halves.other = segment;
      halves.otherAt = at;
    }
  }
  return halves;
}

std::optional<Finding> HalvesBeginAndEndRight(const Halves& halves) {
  if (auto finding = FirstAndLastOfHalf(halves.x, halves.xAt)) return finding;
  return FirstAndLastOfHalf(halves.other, halves.otherAt);
}

std::optional<Finding> AtMostOneSignBetweenOpeningParentheses(TextView t) {
  for (std::size_t i = 0; i + 3 < t.size(); ++i) {
    if (t[i] == u'(' && SignChars.contains(t[i + 1]) && SignChars.contains(t[i + 2]) &&
        t[i + 3] == u'(') {
      return Finding{Notice::OneSignBetweenOpeningParentheses, {i + 1, i + 3}};  // the signs
    }
  }
  return std::nullopt;
}

std::optional<Finding> AtMostOneSignBeforeFirstTerm(TextView t) {
  // The place: the operation and the sign after it, from 1-based position i.
  const auto signs = [](std::size_t i) {
    return Finding{Notice::OneSignBeforeFirstTerm, {i - 1, i + 1}};
  };
  // Where a half or a group begins: at the start, after "=", after every "(".
  if (OperationThenSign(t, 1)) return signs(1);
  if (const std::size_t e = FindChar(t, u'='); e != TextView::npos && OperationThenSign(t, e + 2)) {
    return signs(e + 2);
  }
  for (std::size_t p = 0; p < t.size(); ++p) {
    if (t[p] == u'(' && OperationThenSign(t, p + 2)) return signs(p + 2);
  }
  return std::nullopt;
}

std::optional<Finding> OpeningBeforeClosingOnEachSide(TextView t) {
  const std::size_t e = FindChar(t, u'=');
  const std::size_t rightAt = e == TextView::npos ? t.size() : e + 1;
  for (const std::size_t at : {std::size_t{0}, rightAt}) {
    const TextView side = at == 0 ? t.substr(0, e) : t.substr(at);
    const std::size_t opening = FirstPosition(side, u'(');
    const std::size_t closing = FirstPosition(side, u')');
    if (opening <= closing) continue;
    // The place: the ")" that comes too early, or the "(" of a side without ")".
    return Finding{Notice::OpeningBeforeClosing,
                   UnitAt(at + (closing > 0 ? closing : opening) - 1)};
  }
  return std::nullopt;
}

}  // namespace brimt
