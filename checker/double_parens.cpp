#include "double_parens.h"

#include <vector>

namespace brimt {

// The rule compares depths and positions of numbered parentheses pair by pair. Two of
// its conditions (every parenthesis between X+1 and Y is deeper than X+1, and X+1..Y
// balance) together say exactly that Y is the ")" that closes X+1, so the closing
// partner found with a stack replaces the search over all Y.
std::optional<Notice> NoDoubleParentheses(TextView t) {
  struct Paren {
    std::size_t position;  // 1-based
    bool opening;
  };
  std::vector<Paren> parens;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (ParenChars.contains(t[i])) parens.push_back({i + 1, t[i] == u'('});
  }
  const std::size_t n = parens.size();
  if (n < 4) return std::nullopt;

  // partner[k]: the index of the ")" that closes the "(" at index k, or n for none. A ")"
  // with no "(" open closes nothing.
  std::vector<std::size_t> partner(n, n);
  std::vector<std::size_t> open;
  for (std::size_t k = 0; k < n; ++k) {
    if (parens[k].opening) {
      open.push_back(k);
    } else if (!open.empty()) {
      partner[open.back()] = k;
      open.pop_back();
    }
  }

  const std::size_t equalsAt = t.find(u'=');
  const std::size_t e = equalsAt == TextView::npos ? 0 : equalsAt + 1;
  for (std::size_t x = 0; x + 3 < n; ++x) {
    const std::size_t y = partner[x + 1];
    if (!parens[x].opening || !parens[x + 1].opening || y + 1 >= n || parens[y + 1].opening) continue;
    const bool oneSide = e < parens[x].position || e > parens[y].position;
    const std::size_t openingGap = parens[x + 1].position - parens[x].position;
    const bool closingAdjacent = parens[y + 1].position == parens[y].position + 1;
    if (oneSide && openingGap <= 2 && closingAdjacent) return Notice::DoubleParentheses;
  }
  return std::nullopt;
}

}  // namespace brimt
