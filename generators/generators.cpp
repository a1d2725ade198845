#include "generators.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace brimt::testing {

std::uint64_t Rng::Below(std::uint64_t n) {
  // Rejection keeps the draw unbiased: only the top, incomplete block of residues is
  // redrawn.
  const std::uint64_t threshold = (0 - n) % n;
  for (;;) {
    const std::uint64_t r = engine_();
    if (r >= threshold) return r % n;
  }
}

std::uint64_t Rng::Between(std::uint64_t lo, std::uint64_t hi) { return lo + Below(hi - lo + 1); }

bool Rng::Chance(std::uint64_t numerator, std::uint64_t denominator) {
  return Below(denominator) < numerator;
}

char16_t Rng::Pick(TextView choices) { return choices[Below(choices.size())]; }

namespace {

constexpr char16_t kMiddleDot = u'\u00B7';
constexpr TextView kDigits = u"0123456789";
constexpr TextView kSigns = u"+-";
constexpr TextView kOperations = u"+-\u00B7:/\\";
constexpr TextView kHighOperations = u"\u00B7:/\\";
// What a slip of the finger or a keypad press can add to a text; the space is removed
// again by the check run, so it must change nothing.
constexpr TextView kMutationChars = u"x0123456789.+-\u00B7:/\\=() ";
// Characters outside the permitted set, among them the markers that the bracket map and
// run lists use inside their texts.
constexpr TextView kStrayChars = u"aXy*,\t\u00A0#\u00A4[]\u00D7;";

std::size_t Clamp(std::size_t v, std::size_t lo, std::size_t hi) {
  return std::max(lo, std::min(v, hi));
}

void AppendDigits(Rng& rng, Text& out, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) out += rng.Pick(kDigits);
}

// The kinds of layer that the mixing rule accepts: signs together, or one of the four
// other operations alone.
enum class Kind { AddSub, Mul, Div, Pow, Root };

Kind RandomKind(Rng& rng) {
  const std::uint64_t r = rng.Below(10);
  if (r < 4) return Kind::AddSub;
  if (r < 7) return Kind::Mul;
  if (r < 8) return Kind::Div;
  if (r < 9) return Kind::Pow;
  return Kind::Root;
}

char16_t OperationOf(Rng& rng, Kind kind) {
  switch (kind) {
    case Kind::AddSub:
      return rng.Pick(kSigns);
    case Kind::Mul:
      return kMiddleDot;
    case Kind::Div:
      return u':';
    case Kind::Pow:
      return u'/';
    case Kind::Root:
      return u'\\';
  }
  return u'+';
}

struct Style {
  int groupPercent = 35;  // a term with room for it becomes a parenthesis group
  int signPercent = 10;   // a sign after an operation, or before the first term of a layer
  int mixPercent = 0;     // an operation ignores the kind of its layer
  int maxDepth = 4;
};

// Expressions that break no rule as long as mixPercent is 0: every group holds two or
// more terms (so neither a number in parentheses nor double parentheses), at most one
// sign stands before a term, and each layer keeps to one kind of operation.
class Expressions {
 public:
  Expressions(Rng& rng, Style style) : rng_(rng), style_(style) {}

  void Number(Text& out, std::size_t budget) {
    const std::size_t length = rng_.Between(1, Clamp(budget, 1, 4));
    if (length >= 3 && rng_.Chance(1, 5)) {
      const std::size_t before = rng_.Between(1, length - 2);
      AppendDigits(rng_, out, before);
      out += u'.';
      AppendDigits(rng_, out, length - 1 - before);
    } else {
      AppendDigits(rng_, out, length);
    }
  }

  void Term(Text& out, std::size_t budget, int depth) {
    // A large share is spent on a group: as a number it would be cut to four digits.
    if (depth > 0 && budget >= 7 && (budget > 24 || rng_.Chance(style_.groupPercent, 100))) {
      out += u'(';
      Layer(out, budget - 2, depth - 1, RandomKind(rng_), false);
      out += u')';
    } else {
      Number(out, budget);
    }
  }

  // One layer of about `budget` characters; a single term only when allowed (a half may
  // be one term, a group may not).
  void Layer(Text& out, std::size_t budget, int depth, Kind kind, bool singleAllowed) {
    const std::size_t most = Clamp(budget / 3, 2, 6);
    const std::size_t terms =
        singleAllowed && (budget < 3 || rng_.Chance(1, 4)) ? 1 : rng_.Between(2, most);
    std::size_t rest = budget > terms - 1 ? budget - (terms - 1) : terms;
    for (std::size_t i = 0; i < terms; ++i) {
      if (i > 0) out += Operation(kind);
      const std::size_t left = terms - i;
      const std::size_t fair = std::max<std::size_t>(1, rest / left);
      std::size_t share =
          left == 1 ? rest
                    : Clamp(rng_.Between(fair / 2 + 1, fair + fair / 2), 1, rest - (left - 1));
      rest -= share;
      // The sign is paid from the term's share, so a layer never outgrows its budget.
      if (share >= 2 && rng_.Chance(style_.signPercent, 100)) {
        out += rng_.Pick(kSigns);
        --share;
      }
      Term(out, share, depth);
    }
  }

  char16_t Operation(Kind kind) {
    if (style_.mixPercent > 0 && rng_.Chance(style_.mixPercent, 100)) return rng_.Pick(kOperations);
    return OperationOf(rng_, kind);
  }

  Rng& rng() { return rng_; }
  const Style& style() const { return style_; }

 private:
  Rng& rng_;
  Style style_;
};

// The maximal runs of digits and "." (known terms) as [begin, end) pairs.
std::vector<std::pair<std::size_t, std::size_t>> KnownTermRuns(TextView t) {
  std::vector<std::pair<std::size_t, std::size_t>> runs;
  for (std::size_t i = 0; i < t.size();) {
    if (!KnownTermChars.contains(t[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < t.size() && KnownTermChars.contains(t[j])) ++j;
    runs.emplace_back(i, j);
    i = j;
  }
  return runs;
}

// Turns one number of the text into the "x", which must then stand alone.
void PlaceX(Rng& rng, Text& t) {
  const auto runs = KnownTermRuns(t);
  if (runs.empty()) {
    t = u"x+" + t;
    return;
  }
  const auto [begin, end] = runs[rng.Below(runs.size())];
  t.replace(begin, end - begin, 1, u'x');
}

// Lengthens the number at the last digit of the text until the text has `length`
// characters; the shapes use it to land on their length exactly.
void PadToLength(Rng& rng, Text& t, std::size_t length) {
  if (t.size() > length) throw std::logic_error("generated text overshoots its length");
  const std::size_t last = t.find_last_of(kDigits);
  if (last == Text::npos) throw std::logic_error("generated text has no digit to lengthen");
  Text digits;
  AppendDigits(rng, digits, length - t.size());
  t.insert(last + 1, digits);
}

Text ValidEquation(Rng& rng, std::size_t budget, const Style& style) {
  Expressions e(rng, style);
  const std::size_t room = std::max<std::size_t>(budget, 3) - 1;
  const std::size_t xBudget = rng.Between(1, std::max<std::size_t>(1, room - 1));
  Text xHalf;
  e.Layer(xHalf, xBudget, style.maxDepth, RandomKind(rng), true);
  PlaceX(rng, xHalf);
  Text other;
  if (room > xBudget) e.Layer(other, room - xBudget, style.maxDepth, RandomKind(rng), true);
  if (other.empty()) other = u"1";
  return rng.Chance(1, 2) ? xHalf + u'=' + other : other + u'=' + xHalf;
}

// The matching ")" of the "(" at open, or npos.
std::size_t MatchingClose(TextView t, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < t.size(); ++i) {
    if (t[i] == u'(') ++depth;
    if (t[i] == u')' && --depth == 0) return i;
  }
  return Text::npos;
}

void InsertAnywhere(Rng& rng, Text& t, char16_t c) {
  t.insert(t.begin() + static_cast<std::ptrdiff_t>(rng.Below(t.size() + 1)), c);
}

std::vector<std::size_t> Positions(TextView t, char16_t c) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < t.size(); ++i)
    if (t[i] == c) found.push_back(i);
  return found;
}

// The kinds of change that Mutate draws from 0 to 99; those from kTargetedFirst to
// kTargetedLast aim at the rules that random slips rarely reach (stages 11 and 13 to 16).
constexpr std::uint64_t kTargetedFirst = 64;
constexpr std::uint64_t kTargetedLast = 92;

// One change of the kind a pupil makes, or a keypad press too many or too few.
void Mutate(Rng& rng, Text& t, std::uint64_t kind) {
  const std::size_t size = t.size();
  const std::vector<std::size_t> opens = Positions(t, u'(');
  if (kind < 25 || size == 0) {
    InsertAnywhere(rng, t, rng.Pick(kMutationChars));
  } else if (kind < 43) {
    t.erase(rng.Below(size), 1);
  } else if (kind < 58) {
    const std::size_t i = rng.Below(size);
    t[i] = rng.Pick(kMutationChars);
  } else if (kind < 64) {
    if (size >= 2) {
      const std::size_t i = rng.Below(size - 1);
      std::swap(t[i], t[i + 1]);
    }
  } else if (kind < 70) {  // a number in parentheses
    const auto runs = KnownTermRuns(t);
    if (runs.empty()) return;
    const auto [begin, end] = runs[rng.Below(runs.size())];
    t.insert(end, 1, u')');
    t.insert(begin, 1, u'(');
  } else if (kind < 77) {  // a group in one more pair, maybe with a sign between the two "("
    if (opens.empty()) {
      t.insert(0, 1, u'(');
      t += u')';
      return;
    }
    const std::size_t open = opens[rng.Below(opens.size())];
    const std::size_t close = MatchingClose(t, open);
    if (close == Text::npos) return;
    t.insert(close + 1, 1, u')');
    Text front = u"(";
    if (rng.Chance(1, 3)) front += rng.Pick(kSigns);
    t.insert(open, front);
  } else if (kind < 80) {  // the x written together with a number
    const std::size_t x = t.find(u'x');
    if (x == Text::npos) return;
    Text digits;
    AppendDigits(rng, digits, rng.Between(1, 2));
    t.insert(rng.Chance(1, 2) ? x + 1 : x, digits);
  } else if (kind < 84) {  // the half without x made one signed term in parentheses
    const std::size_t eq = t.find(u'=');
    if (eq == Text::npos) return;
    const bool xLeft = t.find(u'x') < eq;
    Text half = u"(";
    if (rng.Chance(1, 2)) {
      half += rng.Pick(kSigns);
      half += rng.Pick(kDigits);
    } else {
      half += rng.Pick(kDigits);
      half += rng.Pick(kSigns);
    }
    half += u')';
    if (xLeft) {
      t.replace(eq + 1, Text::npos, half);
    } else {
      t.replace(0, eq, half);
    }
  } else if (kind < 87) {  // two signs between opening parentheses: (+-(1+2)+3)
    if (opens.empty()) return;
    const std::size_t open = opens[rng.Below(opens.size())];
    const std::size_t close = MatchingClose(t, open);
    if (close == Text::npos) return;
    Text back = u"+";
    back += rng.Pick(kDigits);
    back += u')';
    t.insert(close + 1, back);
    Text front = u"(";
    front += rng.Pick(kSigns);
    front += rng.Pick(kSigns);
    t.insert(open, front);
  } else if (kind < 90) {  // a group written back to front: )1+2(
    if (opens.empty()) return;
    const std::size_t open = opens[rng.Below(opens.size())];
    const std::size_t close = MatchingClose(t, open);
    if (close == Text::npos) return;
    std::swap(t[open], t[close]);
  } else if (kind < 93) {  // two groups without an operation between them, or an empty pair
    std::vector<std::size_t> between;
    for (std::size_t i = 1; i + 1 < size; ++i)
      if (t[i - 1] == u')' && t[i + 1] == u'(') between.push_back(i);
    if (!between.empty() && rng.Chance(3, 4)) {
      t.erase(between[rng.Below(between.size())], 1);
    } else {
      const Text pair = rng.Chance(1, 2) ? u"()" : u")(";
      t.insert(rng.Below(size + 1), pair);
    }
  } else if (kind < 97) {  // two operations in a row
    Text ops;
    ops += rng.Pick(kOperations);
    ops += rng.Pick(kOperations);
    t.insert(rng.Below(size + 1), ops);
  } else {
    InsertAnywhere(rng, t, rng.Pick(kStrayChars));
  }
}

// A side of the form (A))·((B): some ")" come before their "(", so the bracket map
// reaches depth 0 and below, while the counts on the side still balance.
Text ClosingFirstSide(Rng& rng, Expressions& e) {
  const std::size_t a = rng.Between(1, 3);
  const std::size_t c = rng.Between(0, 3);
  const std::size_t b = rng.Between(0, a + c);
  const std::size_t d = a + c - b;
  Text side(a, u'(');
  e.Layer(side, rng.Between(3, 9), 1, RandomKind(rng), true);
  side.append(b, u')');
  side += rng.Pick(kOperations);
  side.append(c, u'(');
  e.Layer(side, rng.Between(3, 9), 1, RandomKind(rng), true);
  side.append(d, u')');
  return side;
}

// Short forms of the long shapes: nesting to the right or to the left.
Text Nesting(Rng& rng, std::size_t levels, bool toTheRight) {
  Expressions e(rng, {});
  Text t;
  if (toTheRight) {
    for (std::size_t i = 0; i < levels; ++i) {
      t += u'(';
      e.Number(t, 2);
      t += e.Operation(RandomKind(rng));
      if (rng.Chance(1, 6)) t += rng.Pick(kSigns);
    }
    e.Number(t, 2);
    t.append(levels, u')');
  } else {
    t.append(levels, u'(');
    e.Number(t, 2);
    for (std::size_t i = 0; i < levels; ++i) {
      t += e.Operation(RandomKind(rng));
      e.Number(t, 2);
      t += u')';
    }
  }
  return t;
}

Text Soup(Rng& rng, TextView alphabet, std::size_t length) {
  Text t;
  for (std::size_t i = 0; i < length; ++i) t += rng.Pick(alphabet);
  return t;
}

Text RandomTextOnce(Rng& rng, std::size_t maxLength) {
  const std::size_t budget = rng.Between(3, std::max<std::size_t>(3, maxLength));
  const std::uint64_t mode = rng.Below(100);
  Text t;
  if (mode < 40) {  // a plausible equation with up to three slips
    t = ValidEquation(rng, budget, {});
    const std::uint64_t m = rng.Below(10);
    const int mutations = m < 3 ? 0 : m < 7 ? 1 : m < 9 ? 2 : 3;
    for (int i = 0; i < mutations; ++i) Mutate(rng, t, rng.Below(100));
  } else if (mode < 50) {  // operations mixed within layers: stage 18
    t = ValidEquation(rng, budget, {.mixPercent = 30});
    if (rng.Chance(1, 3)) Mutate(rng, t, rng.Below(100));
  } else if (mode < 57) {  // ")" before its "(": depths of 0 and below
    Expressions e(rng, {});
    Text side = ClosingFirstSide(rng, e);
    Text other;
    e.Layer(other, rng.Between(1, 9), 2, RandomKind(rng), true);
    if (rng.Chance(1, 2)) {
      PlaceX(rng, side);
    } else {
      PlaceX(rng, other);
    }
    t = rng.Chance(1, 2) ? side + u'=' + other : other + u'=' + side;
    if (rng.Chance(1, 4)) Mutate(rng, t, rng.Below(100));
  } else if (mode < 62) {  // an empty half: "=" first or last
    Expressions e(rng, {});
    Text half;
    e.Layer(half, budget, 3, RandomKind(rng), true);
    PlaceX(rng, half);
    t = rng.Chance(1, 2) ? u'=' + half : half + u'=';
    if (rng.Chance(1, 4)) Mutate(rng, t, rng.Below(100));
  } else if (mode < 65) {  // three characters, the shortest text that passes
    t = rng.Chance(1, 2) ? Soup(rng, u"x=0123456789.+-\u00B7:/\\()", 3) : Text{};
    if (t.empty()) {
      t = u"x=";
      InsertAnywhere(rng, t, rng.Pick(u"0123456789.+-\u00B7:/\\()"));
      const std::size_t i = rng.Below(3);
      std::swap(t[i], t[rng.Below(3)]);
    }
  } else if (mode < 74) {  // characters at random around one "x" and one "="
    t = Soup(rng, u"0123456789.+-\u00B7:/\\()", rng.Between(1, std::min<std::size_t>(12, budget)));
    InsertAnywhere(rng, t, u'x');
    InsertAnywhere(rng, t, u'=');
  } else if (mode < 77) {  // no known term: stage 3
    t = Soup(rng, u"+-\u00B7:/\\()", rng.Between(1, std::min<std::size_t>(10, budget)));
    InsertAnywhere(rng, t, u'x');
    InsertAnywhere(rng, t, u'=');
  } else if (mode < 86) {  // nesting to either side
    const std::size_t levels = rng.Between(1, std::max<std::size_t>(1, budget / 5));
    Text nest = Nesting(rng, levels, rng.Chance(1, 2));
    t = rng.Chance(1, 2) ? u"x=" + nest : nest + u"=x";
    if (rng.Chance(1, 2)) Mutate(rng, t, rng.Below(100));
  } else {  // one change aimed at the rarer rules
    t = ValidEquation(rng, budget, {.groupPercent = 60});
    Mutate(rng, t, rng.Between(kTargetedFirst, kTargetedLast));
  }
  if (rng.Chance(1, 40)) InsertAnywhere(rng, t, rng.Pick(kStrayChars));
  return t;
}

// ---- Long shapes ---------------------------------------------------------------------

// x=(1+(2·(3-(…)))) with one operation in each layer, now and then a sign after it.
Text DeepNesting(std::size_t n, std::uint64_t seed) {
  Rng rng(seed);
  Expressions e(rng, {});
  Text t = u"x=";
  std::size_t closings = 0;
  for (;;) {
    Text level = u"(";
    e.Number(level, 2);
    level += e.Operation(RandomKind(rng));
    if (rng.Chance(1, 6)) level += rng.Pick(kSigns);
    if (t.size() + level.size() + closings + 1 + 1 + 1 > n) break;
    t += level;
    ++closings;
  }
  AppendDigits(rng, t, n - t.size() - closings);
  t.append(closings, u')');
  return t;
}

// ((((1+2)·3)-4):5…)=x: every group opens at the start, so the "(" stand in one long row.
Text LeftNesting(std::size_t n, std::uint64_t seed) {
  Rng rng(seed);
  Expressions e(rng, {});
  Text levels;
  std::size_t count = 0;
  for (;;) {
    Text level;
    level += e.Operation(RandomKind(rng));
    e.Number(level, 2);
    level += u')';
    if (count + 1 + 1 + levels.size() + level.size() + 2 > n) break;
    levels += level;
    ++count;
  }
  Text t(count, u'(');
  AppendDigits(rng, t, n - count - levels.size() - 2);
  t += levels;
  t += u"=x";
  return t;
}

// 1+2-3+-4.5…=x: one layer, signs after some operations.
Text FlatSum(std::size_t n, std::uint64_t seed) {
  Rng rng(seed);
  Expressions e(rng, {});
  Text t;
  e.Number(t, 4);
  while (t.size() + 2 + 6 + 2 <= n) {
    t += rng.Pick(kSigns);
    if (rng.Chance(1, 8)) t += rng.Pick(kSigns);
    e.Number(t, 4);
  }
  PadToLength(rng, t, n - 2);
  t += u"=x";
  return t;
}

// x=(1+2)·(3-4)·(5+6)…
Text SiblingGroups(std::size_t n, std::uint64_t seed) {
  Rng rng(seed);
  Expressions e(rng, {.groupPercent = 0});
  Text t = u"x=";
  for (bool first = true;; first = false) {
    Text group;
    if (!first) group += kMiddleDot;
    group += u'(';
    e.Layer(group, rng.Between(3, 8), 0, Kind::AddSub, false);
    group += u')';
    if (t.size() + group.size() > n) break;
    t += group;
  }
  PadToLength(rng, t, n);
  return t;
}

// A valid sum of groups and numbers of exactly `length` characters with no x: the body of
// the mixed shape and of the texts that break a rule near their end.
Text ValidBody(Rng& rng, std::size_t length, std::size_t largestGroup) {
  Expressions e(rng, {.groupPercent = 70, .signPercent = 8, .maxDepth = 12});
  Text t;
  e.Number(t, 3);
  while (t.size() + 2 + largestGroup + 2 <= length) {
    t += rng.Pick(kSigns);
    e.Term(t, rng.Between(8, largestGroup), e.style().maxDepth);
  }
  while (t.size() + 2 + 4 <= length) {
    t += rng.Pick(kSigns);
    e.Number(t, 4);
  }
  PadToLength(rng, t, length);
  return t;
}

// Nesting and siblings mixed at random, with the x somewhere inside the long half.
Text ManyParentheses(std::size_t n, std::uint64_t seed) {
  Rng rng(seed);
  Text other;
  AppendDigits(rng, other, 2);
  Text half = ValidBody(rng, n - 3, 600);
  PlaceX(rng, half);
  PadToLength(rng, half, n - 3);
  return half + u'=' + other;
}

Text LongNumber(std::size_t n, std::uint64_t seed) {
  Rng rng(seed);
  Text t = u"x=";
  AppendDigits(rng, t, n - 2);
  if (rng.Chance(1, 2)) t[rng.Between(3, n - 2)] = u'.';
  return t;
}

// x=1+-2·-3:+4… rows of an operation and a sign, each allowed, until the last row, which
// has one operation too many.
Text OperatorRows(std::size_t n, std::uint64_t seed) {
  Rng rng(seed);
  Expressions e(rng, {});
  const Text tail = Text{u"+"} + rng.Pick(kHighOperations) + u"3";
  Text t = u"x=";
  e.Number(t, 2);
  while (t.size() + 2 + 2 + tail.size() + 2 <= n) {
    t += rng.Pick(kOperations);
    t += rng.Pick(kSigns);
    e.Number(t, 2);
  }
  PadToLength(rng, t, n - tail.size());
  return t + tail;
}

// prefix + valid body + tail, the body filling the length.
Text Framed(std::size_t n, std::uint64_t seed, TextView prefix, TextView tail) {
  Rng rng(seed);
  Text t{prefix};
  t += ValidBody(rng, n - prefix.size() - tail.size(), 200);
  t += tail;
  return t;
}

template <int Stage>
Text LateFailure(std::size_t n, std::uint64_t seed) {
  Rng pick(~seed);
  if constexpr (Stage == 1) return Framed(n, seed, u"x=", u"=4");
  if constexpr (Stage == 2) return Framed(n, seed, u"x=", u"+x");
  if constexpr (Stage == 3) {
    Rng rng(seed);
    Text t = u"x=";
    while (t.size() < n) t += rng.Pick(u"+-\u00B7:/\\()");
    return t;
  }
  if constexpr (Stage == 4) {
    const Text tail = Text{u"+3"} + pick.Pick(u"a*\t,\u00A0Xy#");
    return Framed(n, seed, u"x=", tail);
  }
  if constexpr (Stage == 5) return Framed(n, seed, u"x=", u"+(3");
  if constexpr (Stage == 6) return Framed(n, seed, u"x+(3=", u")");
  if constexpr (Stage == 7) return Framed(n, seed, u"x=", u"+\u00B73");
  if constexpr (Stage == 8) {
    constexpr std::array<TextView, 3> tails = {u"+5.", u"+.5", u"+1.2.3"};
    return Framed(n, seed, u"x=", tails[pick.Below(tails.size())]);
  }
  if constexpr (Stage == 10)
    return Framed(n, seed, u"x=", TextView{u"+-\u00B7:"}.substr(pick.Below(4), 1));
  if constexpr (Stage == 11) return Framed(n, seed, u"x=", u"+(+-(1+2)+3)");
  if constexpr (Stage == 12) return Framed(n, seed, u"x=", u"+(-+3+1)");
  if constexpr (Stage == 13) return Framed(n, seed, u"", u"=x+3)-(4");
  if constexpr (Stage == 14) return Framed(n, seed, u"x=", u"+(1+2)(3+4)");
  if constexpr (Stage == 15) return Framed(n, seed, u"x+", u"=(+5)");
  if constexpr (Stage == 16) return Framed(n, seed, u"x=", u"+((1+2))");
  if constexpr (Stage == 18) return Framed(n, seed, u"x=", u"+2\u00B73");
  return {};
}

constexpr std::array kLongShapes = {
    LongShape{"deep_nesting", 0, DeepNesting},
    LongShape{"left_nesting", 0, LeftNesting},
    LongShape{"flat_sum", 0, FlatSum},
    LongShape{"sibling_groups", 0, SiblingGroups},
    LongShape{"many_parentheses", 0, ManyParentheses},
    LongShape{"long_number", 0, LongNumber},
    LongShape{"operator_rows", 7, OperatorRows},
    LongShape{"late_stage_1", 1, LateFailure<1>},
    LongShape{"late_stage_2", 2, LateFailure<2>},
    LongShape{"late_stage_3", 3, LateFailure<3>},
    LongShape{"late_stage_4", 4, LateFailure<4>},
    LongShape{"late_stage_5", 5, LateFailure<5>},
    LongShape{"late_stage_6", 6, LateFailure<6>},
    LongShape{"late_stage_7", 7, LateFailure<7>},
    LongShape{"late_stage_8", 8, LateFailure<8>},
    LongShape{"late_stage_10", 10, LateFailure<10>},
    LongShape{"late_stage_11", 11, LateFailure<11>},
    LongShape{"late_stage_12", 12, LateFailure<12>},
    LongShape{"late_stage_13", 13, LateFailure<13>},
    LongShape{"late_stage_14", 14, LateFailure<14>},
    LongShape{"late_stage_15", 15, LateFailure<15>},
    LongShape{"late_stage_16", 16, LateFailure<16>},
    LongShape{"late_stage_18", 18, LateFailure<18>},
};

}  // namespace

std::span<const LongShape> LongShapes() noexcept { return kLongShapes; }

const LongShape* FindLongShape(std::string_view name) noexcept {
  for (const LongShape& shape : kLongShapes)
    if (shape.name == name) return &shape;
  return nullptr;
}

Text TypicalEquation(Rng& rng) {
  for (;;) {
    Text t = ValidEquation(rng, rng.Between(10, 60), {.groupPercent = 30, .maxDepth = 3});
    // Some slips break nothing (a space, two digits swapped), so most texts get one and
    // some a second.
    if (rng.Chance(2, 3)) Mutate(rng, t, rng.Below(100));
    if (rng.Chance(1, 3)) Mutate(rng, t, rng.Below(100));
    if (t.size() >= 10 && t.size() <= 60) return t;
  }
}

std::vector<Text> TypicalEquations(std::size_t count, std::uint64_t seed) {
  Rng rng(seed);
  std::vector<Text> texts;
  texts.reserve(count);
  for (std::size_t i = 0; i < count; ++i) texts.push_back(TypicalEquation(rng));
  return texts;
}

Text Repeat(TextView part, std::size_t times) {
  Text t;
  t.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) t += part;
  return t;
}

Text Sprinkled(Rng& rng, std::size_t length, std::uint64_t oneIn, TextView some, TextView rest) {
  Text t;
  for (std::size_t i = 0; i < length; ++i)
    t += rng.Chance(1, oneIn) ? rng.Pick(some) : rng.Pick(rest);
  return t;
}

Text RandomText(Rng& rng, std::size_t maxLength) {
  Text t;
  for (int tries = 0; tries < 8; ++tries) {
    t = RandomTextOnce(rng, maxLength);
    if (t.size() <= maxLength) return t;
  }
  t.resize(maxLength);
  return t;
}

}  // namespace brimt::testing
