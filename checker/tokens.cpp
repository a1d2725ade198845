#include "tokens.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "windows.h"

namespace brimt {

using scan::Before;

// The scan of this rule cuts the text into number tokens. The first token is led by the
// first character; every later one by the delimiter that closed the one before. A token's
// walk starts just after its leading character and ends at the next delimiter, its closing
// character, or at the last character, which is then both in its body and its closing.
// The scan stops after a closing character at index length-2 or later, so a last character
// after such a delimiter belongs to no token.
//
// Walking token by token costs a call and several branches per delimiter, and in texts of
// many parentheses nearly every character is one. So the rule is read from what each
// finding needs near its own characters, found by vectorised scans:
//   - a number in parentheses: a ")" whose nearest delimiter before it is "(";
//   - an x inside a number: the token around an "x", with two or more body characters;
//   - a signed term alone in parentheses: "(", then a sign leading a token of at most one
//     body character, then ")".

namespace {

// A body character: what the walk counts towards the token's length.
constexpr bool IsBody(char16_t c) noexcept {
  return static_cast<char16_t>(c - u'0') <= 9 || c == u'.' || c == u'x';
}

// The token whose closing character stands at closing: where its leading character stands.
// The nearest delimiter before closing, or 0 when there is none from index 1 on. Eight
// units at a time, the nearest hit being the highest bit of a block's.
std::size_t LeadingOf(TextView t, std::size_t closing) {
  const auto delimiter = [](auto u) { return scan::TokenDelimiter(u(0)); };
  std::size_t end = closing;  // the units before end are still to be searched
  for (; end > scan::kLanes; end -= scan::kLanes) {  // blocks within [1, closing)
    const unsigned bits = scan::BlockBits(t.data() + end - scan::kLanes, delimiter);
    if (bits != 0) return end - 1 - static_cast<std::size_t>(std::countl_zero(bits << 24));
  }
  std::size_t p = end - 1;
  while (p > 0 && !TokenDelimiters.contains(t[p])) --p;
  return p;
}

// What one pass over the windows finds for both passes of the rule.
struct FirstPassScan {
  // The first token, in scan order, whose leading character is "(" and closing character
  // ")": the index of that ")", or npos.
  std::size_t inParentheses = TextView::npos;
  // Where the second pass begins, found on the way (only where inParentheses is npos): the
  // first ")" with "(" three units before it and a sign one or two before it, or npos.
  std::size_t firstCandidate = TextView::npos;
};

// inParentheses is found a window of units at a time, as bits. A ")" closes a token led by
// the nearest delimiter before it (index 0 leads the first token, but only a "(" there
// counts, and that is a delimiter). Which units have a "(" for that delimiter is filled in
// by a carry: added just after each "(", it runs through the units up to the next
// delimiter and stops at the unit after it, which a delimiter other than "(" leads. A
// window without a ")" is passed over; the carry into the next one is then read from the
// text, by a walk back to its leading delimiter. firstCandidate comes from the same
// windows' bits, as a candidate ends with a ")".
FirstPassScan FirstPass(TextView t) {
  const std::size_t n = t.size();
  FirstPassScan found;
  std::uint64_t ledByOpening = 0;  // the carry of the fill
  bool passedOver = false;
  for (scan::Windows w(t, 0, n, 3); w.Next();) {
    const std::uint64_t closing = w.Bits(scan::unit::Is(u')'));
    if ((closing & w.Judged()) == 0) {
      // (Instructions per check run at 1M, without this path and with it: flat_sum 21.6 M
      // and 18.9 M, long_number 19.5 and 16.8, deep_nesting 34.4 and 32.3; shapes with a
      // ")" in every window pay under 1 %.)
      passedOver = true;
      continue;
    }
    if (passedOver) {
      // Each walk back ends at the latest ")" read, so that all of them read a unit once.
      const std::size_t first = w.First(w.Judged());
      ledByOpening = t[LeadingOf(t, first)] == u'(' ? 1 : 0;
      passedOver = false;
    }
    const auto [opening, signs, highOrEquals] =
        w.BitsOf(scan::unit::Is(u'('), scan::unit::Sign,
                 [](auto u) { return scan::HighOperation(u(0)) | scan::Is(u(0), u'='); });
    // The token delimiters other than "(".
    const std::uint64_t other = closing | signs | highOrEquals;
    if (found.firstCandidate == TextView::npos) {
      found.firstCandidate =
          w.First(closing & Before(opening, 3) & (Before(signs, 1) | Before(signs, 2)));
    }
    const std::uint64_t afterOpening = Before(opening, 1);
    const std::uint64_t notAfterOther = ~Before(other, 1);
    const std::uint64_t led =
        (notAfterOther & ~w.AddAlongRuns(notAfterOther, afterOpening, ledByOpening)) | afterOpening;
    const std::size_t k = w.First(closing & led);
    if (k == TextView::npos) continue;
    // A "(" at index length-2 closes the scan's last token and leads none.
    if (k == n - 1 && n > 2 && t[n - 2] == u'(') return found;
    found.inParentheses = k;
    return found;
  }
  return found;
}

// One token: its leading character at leading, its closing character at closing.
struct Token {
  std::size_t leading;
  std::size_t closing;
};

// The first token that holds an "x" and two or more body characters, or none.
std::optional<Token> FirstXInsideNumber(TextView t) {
  const std::size_t n = t.size();
  for (std::size_t x = FindChar(t, u'x'); x != TextView::npos;) {
    // The last character, after a delimiter that ended the scan.
    if (x >= 2 && x == n - 1 && TokenDelimiters.contains(t[n - 2])) break;
    std::size_t closing = x == 0 ? 1 : x;
    while (closing + 1 < n && !TokenDelimiters.contains(t[closing])) ++closing;
    const Token token{x == 0 ? 0 : LeadingOf(t, x), closing};
    // The walk counts body characters from just after the leading one up to the closing
    // one, which counts too when it ends the text without being a delimiter.
    std::size_t body = 0;
    for (std::size_t i = token.leading + 1; i <= closing && body < 2; ++i) {
      body += IsBody(t[i]) ? 1 : 0;
    }
    if (body >= 2) return token;
    if (closing + 1 >= n) break;
    x = FindChar(t, u'x', closing + 1);
  }
  return std::nullopt;
}

}  // namespace

// Counted where a run begins, eight units at a time.
std::size_t TermCount(TextView side) {
  if (side.empty()) return 0;
  const auto begins = [](auto u) {
    return scan::NumberChar(u(0)) & scan::Not(scan::NumberChar(u(-1)));
  };
  return (NumberChars.contains(side[0]) ? 1 : 0) + scan::CountHits(side, 1, side.size(), begins);
}

template <typename Offset>
BasicFinding<Offset> NumberTokens(TextView t, std::size_t equals) {
  const std::size_t n = t.size();
  if (n < 2) return {};
  // The first pass: the earliest token with either finding beats everything the second
  // pass finds; where one token has both, parentheses around a number come first.
  const auto [inParentheses, firstCandidate] = FirstPass(t);
  const std::optional<Token> withX = FirstXInsideNumber(t);
  if (inParentheses != TextView::npos && (!withX || inParentheses <= withX->closing)) {
    return {Notice::NoParenthesesAroundNumber, {LeadingOf(t, inParentheses), inParentheses + 1}};
  }
  if (withX) {
    const std::size_t begin =
        withX->leading + (TokenDelimiters.contains(t[withX->leading]) ? 1 : 0);
    const std::size_t end = withX->closing + (TokenDelimiters.contains(t[withX->closing]) ? 0 : 1);
    return {Notice::NoXInsideNumber, {begin, end}};
  }

  // The second pass: a token led by a sign and closed by ")", with "(" three characters
  // before the ")" (so at most one body character), on a side of exactly one term. A
  // token whose ")" stands before "=" or just before it lies on the left; without "=",
  // the text is all left side.
  const std::size_t split = equals == TextView::npos ? n : equals;
  if (n < 4) return {};
  const auto candidate = [](auto u) {
    return scan::Is(u(0), u')') & scan::Is(u(-3), u'(') & (scan::Sign(u(-1)) | scan::Sign(u(-2)));
  };
  for (std::size_t c = std::min(firstCandidate, n); c < n;
       c = scan::FindFirst(t, c + 1, n, candidate)) {
    // The sign leads this token: the one right before ")" (but not at index length-2, which
    // ends the scan), or the one before a body character.
    const bool signLeads =
        SignChars.contains(t[c - 1]) ? c + 2 <= n : !TokenDelimiters.contains(t[c - 1]);
    if (!signLeads) continue;
    const bool left = c < split;
    const TextView side = left ? t.substr(0, split) : t.substr(split + 1);
    if (TermCount(side) == 1) {
      const Place half = left ? Place{0, split} : Place{split + 1, n};
      return {Notice::NoParenthesesAroundOneTermHalf, half};
    }
    // No other token on this side can do better: go on from the right side, if any.
    if (!left || split >= n) break;
    c = split;
  }
  return {};
}

template Finding NumberTokens<std::uint32_t>(TextView, std::size_t);
template WideFinding NumberTokens<std::uint64_t>(TextView, std::size_t);

}  // namespace brimt
