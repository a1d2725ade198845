// Stages 15, 16 and 18 in their literal form, step for step as the rules describe them, over
// the text-encoded bracket map, run counts and decimal text.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "reference.h"

#include "bracket_map.h"
#include "decimal.h"
#include "operation_set.h"
#include "runs.h"

namespace brimt::reference {

namespace {

constexpr TextView kTokenCharacters = u"0123456789.x";

bool Has(TextView text, char16_t c) { return text.find(c) != TextView::npos; }

// The character at position i, counted from 1 as the rules count, or U+0000 outside the
// text: a neighbour test past either end never matches, since no class holds U+0000.
char16_t At(TextView t, std::size_t i) { return i >= 1 && i <= t.size() ? t[i - 1] : u'\0'; }

// The token scan: for each token, its text, the position of its leading character and the
// position p of its closing character.
struct ScannedToken {
  Text text;
  std::size_t lead;
  std::size_t p;
};

std::vector<ScannedToken> ScanTokens(TextView t) {
  std::vector<ScannedToken> tokens;
  const std::size_t length = t.size();
  if (length < 2) return tokens;
  std::size_t s = 2;
  do {
    Text token(1, At(t, s - 1));
    std::size_t i = s;
    while (true) {
      if (Has(kTokenCharacters, At(t, i))) token += At(t, i);
      if (TokenDelimiters.contains(At(t, i)) || i == length) break;
      ++i;
    }
    token += At(t, i);
    tokens.push_back({token, s - 1, i});
    s = i + 1;
  } while (s < length);
  return tokens;
}

Text Side(TextView t, bool left) {
  const std::size_t e = t.find(u'=');
  if (e == TextView::npos) return left ? Text(t) : Text();
  return Text(left ? t.substr(0, e) : t.substr(e + 1));
}

std::int64_t Value(TextView map, std::int64_t k, TextView kindTail) {
  Text key = ToDecimal(k);
  key.insert(0, 1, u'[');
  key += kindTail;
  return ToNumber(LookupEntry(map, key));
}

bool ListsDepth(TextView map, std::int64_t depth) {
  return map.find(u"1\u00A4" + ToDecimal(depth) + u"#") != TextView::npos;
}

// P1 to P4: the layer of a group, its inner groups blanked with "#".
Text Layer(TextView group) {
  Text l(group);
  Text map = BuildBracketMap(ParenChars.text(), l);
  for (std::int64_t depth = ToNumber(MaxDepth(ParenChars.text(), l)); depth >= 2; --depth) {
    const Text d = ToDecimal(depth);
    while (ListsDepth(map, depth)) {
      const std::int64_t p = ToNumber(LookupEntry(map, PositionKey(FindDepthKey(map, d))));
      const std::size_t n = ExtractGroup(l, map, d).size();
      l.replace(static_cast<std::size_t>(p - 1), n, n, u'#');
      map = RemoveGroup(map, d);
    }
  }
  if (l.size() >= 2 && SignChars.contains(l[1])) l.erase(1, 1);
  for (std::size_t i = 0; i + 1 < l.size(); ++i) {
    if (OperatorChars.contains(l[i]) && SignChars.contains(l[i + 1])) l.erase(i + 1, 1);
  }
  if (!l.empty()) l.erase(0, 1);
  if (!l.empty()) l.pop_back();
  return l;
}

// The first layer of the half, deepest first and at one depth from the left, whose operations
// may not stand together: its notice, and the group from its "(" to its ")", or the whole half
// for the layer of the group that wraps it; the half begins at index at of the working text.
template <typename Offset>
BasicFinding<Offset> LayersOfHalf(TextView half, std::size_t at) {
  Text wrapped(half);
  wrapped.insert(0, 1, u'(');
  wrapped += u')';
  Text map = BuildBracketMap(ParenChars.text(), wrapped);
  for (std::int64_t depth = ToNumber(MaxDepth(ParenChars.text(), wrapped)); depth >= 1; --depth) {
    const Text d = ToDecimal(depth);
    while (ListsDepth(map, depth)) {
      const std::int64_t p = ToNumber(LookupEntry(map, PositionKey(FindDepthKey(map, d))));
      const Text group = ExtractGroup(wrapped, map, d);
      map = RemoveGroup(map, d);
      OperationSet operations;
      for (char16_t c : Layer(group)) operations.add(c);
      const auto notice = operations.MixingTest();
      if (!notice) continue;
      // Position p of the wrapped text is index p - 2 of the half; the wrapping ")" stands
      // after the half's end.
      const auto begin = static_cast<std::size_t>(p - 2);
      const Place place = p == 1 ? Place{0, half.size()}
                                 : Place{begin, std::min(begin + group.size(), half.size())};
      return {*notice, place.ShiftedBy(at)};
    }
  }
  return {};
}

}  // namespace

template <typename Offset>
BasicFinding<Offset> NumberTokens(TextView working) {
  const std::vector<ScannedToken> tokens = ScanTokens(working);
  for (const ScannedToken& token : tokens) {
    // Places count from 0: the token runs from index lead - 1 to index p - 1.
    if (token.text.size() >= 2 && token.text.front() == u'(' && token.text.back() == u')') {
      return {Notice::NoParenthesesAroundNumber, {token.lead - 1, token.p}};
    }
    if (token.text.size() >= 4 && Has(token.text, u'x')) {
      // The number: the token without the delimiters that lead and close it.
      const std::size_t begin =
          token.lead - 1 + (TokenDelimiters.contains(token.text.front()) ? 1 : 0);
      const std::size_t end = token.p - (TokenDelimiters.contains(token.text.back()) ? 1 : 0);
      return {Notice::NoXInsideNumber, {begin, end}};
    }
  }

  const std::size_t equals = working.find(u'=');
  const std::size_t e = equals == TextView::npos ? working.size() + 1 : equals + 1;
  Text side;
  Place half{0, 0};  // where side stands in the text
  for (const ScannedToken& token : tokens) {
    const Text withFront = Text(1, token.p > 3 ? At(working, token.p - 3) : u'\0') + token.text;
    if (e > token.p + 1) {
      side = Side(working, true);
      half = {0, e - 1};
    } else if (e < token.p + 1) {
      side = Side(working, false);
      half = {e, working.size()};
    }
    const std::int64_t terms = ToNumber(CountRuns(NumberChars.text(), side));
    if (withFront.front() == u'(' && withFront.back() == u')' && SignChars.contains(withFront[1]) &&
        terms == 1) {
      return {Notice::NoParenthesesAroundOneTermHalf, half};
    }
  }
  return {};
}

template <typename Offset>
BasicFinding<Offset> ParenthesesNotDoubled(TextView w) {
  std::int64_t n = 0;
  for (char16_t c : w) n += ParenChars.contains(c) ? 1 : 0;
  if (n == 0) return {};
  const Text map = BuildBracketMap(ParenChars.text(), w);
  const auto pos = [&map](std::int64_t k) { return Value(map, k, u",2]"); };
  const auto depth = [&map](std::int64_t k) { return Value(map, k, u",1]"); };
  const auto at = [w](std::int64_t p) { return At(w, static_cast<std::size_t>(p)); };
  const std::int64_t e = static_cast<std::int64_t>(w.find(u'=')) + 1;

  // Of the hits, the first to close: y before x. The place: the outer pair, X to Y+1.
  for (std::int64_t y = 3; y <= n - 1; ++y) {
    for (std::int64_t x = 1; x + 2 <= y; ++x) {
      if (at(pos(x)) != u'(' || at(pos(x + 1)) != u'(' || at(pos(y)) != u')' ||
          at(pos(y + 1)) != u')') {
        continue;
      }
      if (!(e < pos(x) || e > pos(y))) continue;
      if (pos(x + 1) != pos(x) + 1 && pos(x + 1) != pos(x) + 2) continue;
      if (pos(y + 1) != pos(y) + 1) continue;
      bool deeper = true;
      for (std::int64_t k = x + 2; k < y && deeper; ++k) deeper = depth(k) > depth(x + 1);
      if (!deeper) continue;
      std::int64_t balance = 0;
      for (std::int64_t k = x + 1; k <= y; ++k) balance += at(pos(k)) == u'(' ? 1 : -1;
      if (balance != 0) continue;
      return {Notice::NoDoubleParentheses,
              {static_cast<std::size_t>(pos(x) - 1), static_cast<std::size_t>(pos(y + 1))}};
    }
  }
  return {};
}

template <typename Offset>
BasicFinding<Offset> OperationsMixOnlyAsAllowed(const Halves& halves) {
  if (const auto finding = LayersOfHalf<Offset>(halves.x, halves.xAt)) return finding;
  return LayersOfHalf<Offset>(halves.other, halves.otherAt);
}

template Finding NumberTokens<std::uint32_t>(TextView);
template WideFinding NumberTokens<std::uint64_t>(TextView);
template Finding ParenthesesNotDoubled<std::uint32_t>(TextView);
template WideFinding ParenthesesNotDoubled<std::uint64_t>(TextView);
template Finding OperationsMixOnlyAsAllowed<std::uint32_t>(const Halves&);
template WideFinding OperationsMixOnlyAsAllowed<std::uint64_t>(const Halves&);

}  // namespace brimt::reference
