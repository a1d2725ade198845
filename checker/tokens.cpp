#include "tokens.h"

#include "runs.h"

namespace brimt {

namespace {

constexpr CharClass kTokenCharacters{u"0123456789.x"};

// One number token of the scan, described instead of built: its leading character, the
// count of token characters in its stretch, its closing character at position p.
struct Token {
  char16_t leading;
  char16_t closing;
  std::size_t bodyLength;
  bool bodyHasX;
  std::size_t p;  // 1-based position of the closing character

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
  std::size_t s = 2;
  while (true) {
    Token token{At(t, s - 1), u'\0', 0, false, 0};
    std::size_t i = s;
    for (;; ++i) {
      const char16_t c = At(t, i);
      if (kTokenCharacters.contains(c)) {
        ++token.bodyLength;
        token.bodyHasX = token.bodyHasX || c == u'x';
      }
      if (TokenDelimiters.contains(c) || i == length) break;
    }
    token.p = i;
    token.closing = At(t, i);
    if (onToken(token)) return;
    s = i + 1;
    if (s >= length) return;
  }
}

}  // namespace

std::optional<Notice> NumberTokens(TextView t) {
  std::optional<Notice> notice;
  ScanTokens(t, [&notice](const Token& token) {
    if (token.leading == u'(' && token.closing == u')') {
      notice = Notice::ParenthesesAroundNumber;
    } else if (token.length() >= 4 && token.hasX()) {
      notice = Notice::XInsideNumber;
    }
    return notice.has_value();
  });
  if (notice) return notice;

  // The second pass counts the terms of the side that each token lies in; the counts of
  // the two sides are taken once, as they do not change from token to token.
  const std::size_t equals = t.find(u'=');
  const std::size_t e = equals == TextView::npos ? t.size() + 1 : equals + 1;
  const std::size_t leftTerms = RunCount(NumberChars, t.substr(0, e - 1));
  const std::size_t rightTerms = e < t.size() ? RunCount(NumberChars, t.substr(e)) : 0;
  std::size_t sideTerms = 0;  // the side text starts empty
  ScanTokens(t, [&](const Token& token) {
    if (e > token.p + 1) {
      sideTerms = leftTerms;
    } else if (e < token.p + 1) {
      sideTerms = rightTerms;
    }  // with "=" right after the closing character the side stays as it was
    const char16_t inFront = token.p > 3 ? At(t, token.p - 3) : u'\0';
    if (inFront == u'(' && token.closing == u')' && SignChars.contains(token.leading) &&
        sideTerms == 1) {
      notice = Notice::ParenthesesAroundOneTermHalf;
    }
    return notice.has_value();
  });
  return notice;
}

}  // namespace brimt
