#include "counting.h"

#include <algorithm>

namespace brimt {

namespace {

// In the order that the notice of stage 4 lists them.
constexpr CharClass kPermittedCharacters{u"x0123456789.+-\u00B7:/\\=()"};

bool Balanced(TextView t) {
  return std::count(t.begin(), t.end(), u'(') == std::count(t.begin(), t.end(), u')');
}

}  // namespace

std::optional<Notice> HasOneEqualsSign(TextView working) {
  if (std::count(working.begin(), working.end(), u'=') != 1) return Notice::OneEqualsSign;
  return std::nullopt;
}

std::optional<Notice> HasOneX(TextView working) {
  if (std::count(working.begin(), working.end(), u'x') != 1) return Notice::OneX;
  return std::nullopt;
}

std::optional<Notice> HasKnownTerm(TextView working) {
  if (std::none_of(working.begin(), working.end(),
                   [](char16_t c) { return KnownTermChars.contains(c); })) {
    return Notice::KnownTerm;
  }
  return std::nullopt;
}

std::optional<Notice> OnlyPermittedCharacters(TextView working) {
  if (!std::all_of(working.begin(), working.end(),
                   [](char16_t c) { return kPermittedCharacters.contains(c); })) {
    return Notice::PermittedCharacters;
  }
  return std::nullopt;
}

std::optional<Notice> ParenthesesBalanceInWhole(TextView working) {
  if (!Balanced(working)) return Notice::ParenthesesInWhole;
  return std::nullopt;
}

std::optional<Notice> ParenthesesBalanceOnEachSide(TextView working) {
  const std::size_t e = FindChar(working, u'=');
  if (e == TextView::npos) return std::nullopt;  // stage 1 has seen to it that there is one
  if (!Balanced(working.substr(0, e)) || !Balanced(working.substr(e + 1))) {
    return Notice::ParenthesesOnEachSide;
  }
  return std::nullopt;
}

}  // namespace brimt
