#include "halves.h"

namespace brimt {

namespace {

// Position (from 1) of the first c in the side, 0 when there is none.
std::size_t FirstPosition(TextView side, char16_t c) {
  const std::size_t at = FindChar(side, c);
  return at == TextView::npos ? 0 : at + 1;
}

std::optional<Notice> FirstAndLastOfHalf(TextView half) {
  if (half.empty()) return std::nullopt;
  if (!FirstChars.contains(half.front())) return Notice::HalfFirstCharacter;
  if (!LastChars.contains(half.back())) return Notice::HalfLastCharacter;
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
    rest.remove_prefix(equals == TextView::npos ? rest.size() : equals + 1);
    if (segment.empty()) continue;
    (FindChar(segment, u'x') != TextView::npos ? halves.x : halves.other) = segment;
  }
  return halves;
}

std::optional<Notice> HalvesBeginAndEndRight(const Halves& halves) {
  if (const auto notice = FirstAndLastOfHalf(halves.x)) return notice;
  return FirstAndLastOfHalf(halves.other);
}

std::optional<Notice> AtMostOneSignBetweenOpeningParentheses(TextView t) {
  for (std::size_t i = 0; i + 3 < t.size(); ++i) {
    if (t[i] == u'(' && SignChars.contains(t[i + 1]) && SignChars.contains(t[i + 2]) &&
        t[i + 3] == u'(') {
      return Notice::OneSignBetweenOpeningParentheses;
    }
  }
  return std::nullopt;
}

std::optional<Notice> AtMostOneSignBeforeFirstTerm(TextView t) {
  // Where a half or a group begins: at the start, after "=", after every "(".
  if (OperationThenSign(t, 1)) return Notice::OneSignBeforeFirstTerm;
  if (const std::size_t e = FindChar(t, u'='); e != TextView::npos && OperationThenSign(t, e + 2)) {
    return Notice::OneSignBeforeFirstTerm;
  }
  for (std::size_t p = 0; p < t.size(); ++p) {
    if (t[p] == u'(' && OperationThenSign(t, p + 2)) return Notice::OneSignBeforeFirstTerm;
  }
  return std::nullopt;
}

std::optional<Notice> OpeningBeforeClosingOnEachSide(TextView t) {
  const std::size_t e = FindChar(t, u'=');
  const TextView left = t.substr(0, e);
  const TextView right = e == TextView::npos ? TextView{} : t.substr(e + 1);
  for (const TextView side : {left, right}) {
    if (FirstPosition(side, u'(') > FirstPosition(side, u')')) return Notice::OpeningBeforeClosing;
  }
  return std::nullopt;
}

}  // namespace brimt
