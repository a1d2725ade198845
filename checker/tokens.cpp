#include "tokens.h"

#include <array>
#include <cstdint>
#include <optional>

namespace brimt {

namespace {

// What a character is to the token scan, looked up once per character.
constexpr std::uint8_t kNoRole = 0;
constexpr std::uint8_t kBody = 1;   // a token character: digit or "."
constexpr std::uint8_t kBodyX = 3;  // the token character "x", which also counts as kBody
constexpr std::uint8_t kDelimiter = 4;

constexpr std::array<std::uint8_t, 0x100> kTokenRoles = [] {
  std::array<std::uint8_t, 0x100> roles{};
  for (const char16_t c : TextView(u"0123456789.")) roles[c] = kBody;
  roles[u'x'] = kBodyX;
  for (const char16_t c : TokenDelimiters.text()) roles[c] = kDelimiter;
  return roles;
}();

constexpr std::uint8_t TokenRoleOf(char16_t c) {
  return c < kTokenRoles.size() ? kTokenRoles[c] : kNoRole;
}

// One number token of the scan, described instead of built: its leading character at
// start, the count of token characters in its stretch, its closing character at closingAt.
struct Token {
  char16_t leading;
  char16_t closing;
  std::size_t bodyLength;
  bool bodyHasX;
  std::size_t start;
  std::size_t closingAt;

  // From the leading to the closing character, both included.
  Place whole() const { return {start, closingAt + 1}; }
  // The number alone: the token without a delimiter at either end.
  Place number() const {
    return {start + (TokenDelimiters.contains(leading) ? 1 : 0),
            closingAt + (TokenDelimiters.contains(closing) ? 0 : 1)};
  }

  std::size_t length() const { return bodyLength + 2; }
  bool hasX() const { return bodyHasX || leading == u'x' || closing == u'x'; }
};

// Cuts the text into the tokens of the scan and hands each to onToken, which returns
// true to stop. The first token is led by the first character; a stretch that reaches
// the end without a delimiter takes the last character as its closing character too.
template <typename OnToken>
void ScanTokens(TextView t, OnToken onToken) {
  const std::size_t length = t.size();
  if (length < 2) return;
  std::size_t s = 1;  // the first character that the token's walk visits
  while (true) {
    Token token{t[s - 1], u'\0', 0, false, s - 1, 0};
    std::size_t i = s;
    for (;; ++i) {
      const std::uint8_t role = TokenRoleOf(t[i]);
      if (role == kDelimiter) break;
      token.bodyLength += role & kBody;
      token.bodyHasX = token.bodyHasX || role == kBodyX;
      if (i + 1 == length) break;
    }
    token.closingAt = i;
    token.closing = t[i];
    if (onToken(token)) return;
    if (i + 2 >= length) return;  // the next token's walk would begin at the last character
    s = i + 1;
  }
}

}  // namespace

template <typename Offset>
BasicFinding<Offset> NumberTokens(TextView t, std::size_t equals) {
  // Both passes cut the same tokens, so one scan serves them: a finding of the first
  // pass anywhere beats every finding of the second, which is kept until the scan ends.
  // Without "=", the sides split as if one stood just past the end.
  const std::size_t split = equals == TextView::npos ? t.size() : equals;
  // The term counts of the two sides, taken once and only when a token needs one.
  std::optional<std::size_t> leftTerms;
  std::optional<std::size_t> rightTerms;
  const auto terms = [&](bool left) {
    std::optional<std::size_t>& count = left ? leftTerms : rightTerms;
    if (!count) {
      count = RunCount(NumberChars, left                   ? t.substr(0, split)
                                    : split + 1 < t.size() ? t.substr(split + 1)
                                                           : TextView{});
    }
    return *count;
  };

  BasicFinding<Offset> firstPass;
  BasicFinding<Offset> secondPass;
  enum class Side { None, Left, Right } side = Side::None;  // the side text starts empty
  ScanTokens(t, [&](const Token& token) {
    if (token.leading == u'(' && token.closing == u')') {
      firstPass = {Notice::ParenthesesAroundNumber, token.whole()};
    } else if (token.length() >= 4 && token.hasX()) {
      firstPass = {Notice::XInsideNumber, token.number()};
    }
    if (firstPass) return true;
    if (secondPass) return false;
    if (split > token.closingAt + 1) {
      side = Side::Left;
    } else if (split < token.closingAt + 1) {
      side = Side::Right;
    }  // with "=" right after the closing character the side stays as it was
    const char16_t inFront = token.closingAt >= 3 ? t[token.closingAt - 3] : u'\0';
    if (inFront == u'(' && token.closing == u')' && SignChars.contains(token.leading) &&
        side != Side::None && terms(side == Side::Left) == 1) {
      const Place half = side == Side::Left ? Place{0, split} : Place{split + 1, t.size()};
      secondPass = {Notice::ParenthesesAroundOneTermHalf, half};
    }
    return false;
  });
  return firstPass ? firstPass : secondPass;
}

template Finding NumberTokens<std::uint32_t>(TextView, std::size_t);
template WideFinding NumberTokens<std::uint64_t>(TextView, std::size_t);

}  // namespace brimt
