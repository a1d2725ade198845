#include "reference.h"

#include <cstdint>
#include <optional>
#include <vector>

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

// The token scan: for each token, its text and the position p of its closing character.
struct ScannedToken {
  Text text;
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
    tokens.push_back({token, i});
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

std::optional<Notice> MixingInHalf(TextView half) {
  Text wrapped(half);
  wrapped.insert(0, 1, u'(');
  wrapped += u')';
  Text map = BuildBracketMap(ParenChars.text(), wrapped);
  for (std::int64_t depth = ToNumber(MaxDepth(ParenChars.text(), wrapped)); depth >= 1; --depth) {
    const Text d = ToDecimal(depth);
    while (ListsDepth(map, depth)) {
      const Text group = ExtractGroup(wrapped, map, d);
      map = RemoveGroup(map, d);
      OperationSet operations;
      for (char16_t c : Layer(group)) operations.add(c);
      if (const auto notice = operations.MixingTest()) return notice;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Notice> NumberTokens(TextView working) {
  const std::vector<ScannedToken> tokens = ScanTokens(working);
  for (const ScannedToken& token : tokens) {
    if (token.text.size() >= 2 && token.text.front() == u'(' && token.text.back() == u')') {
      return Notice::ParenthesesAroundNumber;
    }
    if (token.text.size() >= 4 && Has(token.text, u'x')) return Notice::XInsideNumber;
  }

  const std::size_t equals = working.find(u'=');
  const std::size_t e = equals == TextView::npos ? working.size() + 1 : equals + 1;
  Text side;
  for (const ScannedToken& token : tokens) {
    const Text withFront = Text(1, token.p > 3 ? At(working, token.p - 3) : u'\0') + token.text;
    if (e > token.p + 1) {
      side = Side(working, true);
    } else if (e < token.p + 1) {
      side = Side(working, false);
    }
    const std::int64_t terms = ToNumber(CountRuns(NumberChars.text(), side));
    if (withFront.front() == u'(' && withFront.back() == u')' && SignChars.contains(withFront[1]) &&
        terms == 1) {
      return Notice::ParenthesesAroundOneTermHalf;
    }
  }
  return std::nullopt;
}

std::optional<Notice> NoDoubleParentheses(TextView w) {
  std::int64_t n = 0;
  for (char16_t c : w) n += ParenChars.contains(c) ? 1 : 0;
  if (n == 0) return std::nullopt;
  const Text map = BuildBracketMap(ParenChars.text(), w);
  const auto pos = [&map](std::int64_t k) { return Value(map, k, u",2]"); };
  const auto depth = [&map](std::int64_t k) { return Value(map, k, u",1]"); };
  const auto at = [w](std::int64_t p) { return At(w, static_cast<std::size_t>(p)); };
  const std::int64_t e = static_cast<std::int64_t>(w.find(u'=')) + 1;

  for (std::int64_t x = 1; x <= n; ++x) {
    for (std::int64_t y = x + 2; y <= n - 1; ++y) {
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
      return Notice::DoubleParentheses;
    }
  }
  return std::nullopt;
}

std::optional<Notice> OperationsMixOnlyAsAllowed(const Halves& halves) {
  if (const auto notice = MixingInHalf(halves.x)) return notice;
  return MixingInHalf(halves.other);
}

namespace {
// A literal rule's notice as a stage's finding; the literal rules give no place.
template <typename Offset>
BasicFinding<Offset> AsFinding(std::optional<Notice> notice) {
  return notice ? BasicFinding<Offset>{*notice} : BasicFinding<Offset>{};
}

template <typename Offset>
BasicFinding<Offset> LiteralNumberTokens(RunData& r) {
  return AsFinding<Offset>(reference::NumberTokens(r.working));
}
template <typename Offset>
BasicFinding<Offset> LiteralDoubleParentheses(RunData& r) {
  return AsFinding<Offset>(reference::NoDoubleParentheses(r.working));
}
template <typename Offset>
BasicFinding<Offset> LiteralMixing(RunData& r) {
  return AsFinding<Offset>(reference::OperationsMixOnlyAsAllowed(r.halves));
}

std::vector<Stage> MakeStages() {
  std::vector<Stage> stages(brimt::Stages().begin(), brimt::Stages().end());
  for (Stage& stage : stages) {
    if (stage.number == 15) {
      stage.check = LiteralNumberTokens<std::uint32_t>;
      stage.wideCheck = LiteralNumberTokens<std::uint64_t>;
    }
    if (stage.number == 16) {
      stage.check = LiteralDoubleParentheses<std::uint32_t>;
      stage.wideCheck = LiteralDoubleParentheses<std::uint64_t>;
    }
    if (stage.number == 18) {
      stage.check = LiteralMixing<std::uint32_t>;
      stage.wideCheck = LiteralMixing<std::uint64_t>;
    }
  }
  return stages;
}
}  // namespace

std::span<const Stage> Stages() noexcept {
  static const std::vector<Stage> stages = MakeStages();
  return stages;
}

Verdict CheckRun(TextView field) { return RunStages(field, Stages()); }

}  // namespace brimt::reference
