// Stage 7 (each operation stands alone) and stage 8 (the decimal point in numbers).
#include <optional>

#include "generators.h"
#include "operations.h"
#include "verdict_cases.h"

namespace brimt::testing {
namespace {

using enum Notice;

const VerdictCase kCases[] = {
    // Stage 7: one sign after an operation is allowed.
    {"PlusThenMinus", u"3+-4=x", 0, Correct},
    {"TimesThenMinus", u"3\u00B7-4=x", 0, Correct},
    {"DivideThenPlus", u"3:+4=x", 0, Correct},
    {"MinusThenPlus", u"3-+4=x", 0, Correct},
    // Followed by an operation that is no sign.
    {"PlusThenTimes", u"3+\u00B74=x", 7, OperationStandsAlone},
    {"TimesThenDivide", u"3\u00B7:4=x", 7, OperationStandsAlone},
    {"MinusThenRaise", u"3-/4=x", 7, OperationStandsAlone},
    // A sign followed by another operation.
    {"PlusPlusMinus", u"3++-4=x", 7, OperationStandsAlone},
    {"TimesMinusMinus", u"3\u00B7--4=x", 7, OperationStandsAlone},
    // Parentheses and "=" are no operations.
    {"SignAfterParenthesis", u"x=3+(-4)", 0, Correct},
    {"SignsAfterEquals", u"x=+-3", 12, OneSignBeforeFirstTerm},
    // Rows at position 1 or ending at L-1 or L are not examined.
    {"RowAtPositionOne", u"+\u00B73=x", 0, Correct},
    {"RowAtTheEnd", u"x=3+-", 10, HalfLastCharacter},
    {"LengthThree", u"x=3", 0, Correct},
    // Stage 8, run by run from the left, each run by its three rules in order.
    {"PointFirst", u"x=.5", 8, PointFirstInNumber},
    {"PointLast", u"x=5.", 8, PointLastInNumber},
    {"TwoPoints", u"x=1.2.3", 8, OnePointInNumber},
    {"TwoPointsTogether", u"x=1..2", 8, OnePointInNumber},
    // A lone point is a known term for stage 3, and first before last here.
    {"LonePointIsFirstBeforeLast", u"x=.", 8, PointFirstInNumber},
    {"EarlierRunDecides", u"5.+.3=x", 8, PointLastInNumber},
    {"XBelongsToTheRunBefore", u"x.=3", 8, PointLastInNumber},
    {"XBelongsToTheRunAfter", u".x=3", 8, PointFirstInNumber},
    {"PointBetweenDigitAndX", u"3.x=4", 15, XInsideNumber},
    {"ParenthesesEndRuns", u"x=(.5)", 8, PointFirstInNumber},
};

BRIMT_VERDICT_TABLE(OperationRules, kCases);

// Stage 7 classes each unit once, a window of 64 at a time (16 in the browser), and reads
// the neighbours from the window's bits: its finding must be the first that a walk over
// single units finds, at every length around the windows' edges and wherever it stands.
TEST(OperationRules, StandAloneAsAWalkOverUnitsFindsIt) {
  const auto operation = [](char16_t c) { return OperationChars.contains(c); };
  const auto firstBreak = [&operation](TextView t) -> std::optional<Place> {
    for (std::size_t i = 1; i + 2 < t.size(); ++i) {
      if (operation(t[i]) && !operation(t[i - 1]) && operation(t[i + 1]) &&
          (operation(t[i + 2]) || !SignChars.contains(t[i + 1]))) {
        return Place{i, operation(t[i + 2]) ? i + 3 : i + 2};
      }
    }
    return std::nullopt;
  };
  // A row from the first unit is judged by none of its members, however far it reaches.
  for (const std::size_t row : {15u, 16u, 17u, 63u, 64u, 65u, 66u, 129u}) {
    const Text t = Text(row, u'+') + u"12";
    ASSERT_FALSE(OperationsStandAlone(t)) << row;
  }
  Rng rng(7);
  for (std::size_t n = 0; n <= 200; ++n) {
    for (int round = 0; round < 60; ++round) {
      // Digits with operations here and there, now and then two or three in a row.
      Text t;
      for (std::size_t i = 0; i < n; ++i) {
        t += rng.Chance(1, 4) ? rng.Pick(u"+-+-\u00B7:/\\") : rng.Pick(u"12x(");
      }
      if (rng.Chance(1, 2)) {
        // Only singles and sign pairs, but for one row of three at a random place.
        for (std::size_t i = 1; i < t.size(); ++i) {
          if (operation(t[i]) && operation(t[i - 1])) t[i] = u'1';
        }
        if (n >= 3) t.replace(rng.Below(n - 2), 3, u"+-+");
      }
      const Finding finding = OperationsStandAlone(t);
      const std::optional<Place> expected = firstBreak(t);
      ASSERT_EQ(static_cast<bool>(finding), expected.has_value()) << Escaped(t);
      if (expected) {
        ASSERT_EQ(finding.place(), *expected) << Escaped(t);
      }
    }
  }
}

}  // namespace
}  // namespace brimt::testing
