// Stage 7 (each operation stands alone) and stage 8 (the decimal point in numbers).
#include "operations.h"
#include "generators.h"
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
    // A row that begins at index 0 or in the last two units is not examined.
    {"RowAtTheStart", u"+\u00B73=x", 0, Correct},
    {"RowAtTheEnd", u"x=3+-", 10, HalfLastCharacter},
    {"LengthThree", u"x=3", 0, Correct},
    // Stage 8, run by run from the left, each run by its three rules in order.
    {"PointFirst", u"x=.5", 8, NoPointFirstInNumber},
    {"PointLast", u"x=5.", 8, NoPointLastInNumber},
    {"TwoPoints", u"x=1.2.3", 8, OnePointInNumber},
    {"TwoPointsTogether", u"x=1..2", 8, OnePointInNumber},
    // A lone point is a known term for stage 3, and first before last here.
    {"LonePointIsFirstBeforeLast", u"x=.", 8, NoPointFirstInNumber},
    {"EarlierRunDecides", u"5.+.3=x", 8, NoPointLastInNumber},
    {"XBelongsToTheRunBefore", u"x.=3", 8, NoPointLastInNumber},
    {"XBelongsToTheRunAfter", u".x=3", 8, NoPointFirstInNumber},
    {"PointBetweenDigitAndX", u"3.x=4", 15, NoXInsideNumber},
    {"ParenthesesEndRuns", u"x=(.5)", 8, NoPointFirstInNumber},
};

BRIMT_VERDICT_TABLE(OperationRules, kCases);

// Stage 7 classes each unit once, a window of 64 at a time, and reads
// the neighbours from the window's bits: its finding must be the first that its plain form,
// a walk over single units, finds, at every length around the windows' edges and wherever
// it stands.
TEST(OperationRules, StandAloneAsAWalkOverUnitsFindsIt) {
  const auto operation = [](char16_t c) { return OperationChars.contains(c); };
  // A row from the first unit is judged by none of its members, however far it reaches.
  for (const std::size_t row : {15u, 16u, 17u, 63u, 64u, 65u, 66u, 129u}) {
    const Text t = Text(row, u'+') + u"12";
    ASSERT_FALSE(OperationsStandAlone(t)) << row;
  }
  Rng rng(7);
  for (std::size_t n = 0; n <= 200; ++n) {
    for (int round = 0; round < 60; ++round) {
      // Digits with operations here and there, now and then two or three in a row.
      Text t = Sprinkled(rng, n, 4, u"+-+-\u00B7:/\\", u"12x(");
      if (rng.Chance(1, 2)) {
        // Only singles and sign pairs, but for one row of three at a random place.
        for (std::size_t i = 1; i < t.size(); ++i) {
          if (operation(t[i]) && operation(t[i - 1])) t[i] = u'1';
        }
        if (n >= 3) t.replace(rng.Below(n - 2), 3, u"+-+");
      }
      ASSERT_EQ(OperationsStandAlone(t), reference::OperationsStandAlone(t)) << Escaped(t);
    }
  }
}

// Stage 8 finds the first run that breaks its rule from a window's bits, a point after
// another by a carry through the run, and passes over windows without a point: texts of
// every length to 200 with points crowded or rare, and numbers as long as a window or more
// at every offset, must get the notice and place of its plain form, a walk over the runs.
TEST(OperationRules, PointsAsAWalkOverRunsFindsThem) {
  const auto same = [](TextView t) {
    if (DecimalPointsInNumbers(t) == reference::DecimalPointsInNumbers(t)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Escaped(t);
  };
  Rng rng(8);
  for (std::size_t n = 0; n <= 200; ++n) {
    for (int round = 0; round < 40; ++round) {
      const std::uint64_t points = round % 2 == 0 ? 4 : 80;  // one in so many
      ASSERT_TRUE(same(Sprinkled(rng, n, points, u".", u"1111x+(")));
    }
  }
  for (std::size_t offset = 0; offset <= 70; ++offset) {
    const Text before = Text(offset, u'+');
    for (const TextView number : {u".5", u"5.", u"1.2.3", u"1.2"}) {
      for (const std::size_t digits : {0, 62, 63, 64, 65, 130}) {
        // The digits go between the number's first and second character.
        const Text longNumber =
            Text(number.substr(0, 1)) + Text(digits, u'7') + Text(number.substr(1));
        ASSERT_TRUE(same(before + longNumber + u"=x"));
      }
    }
    // A run with a point that ends in a window without one, and another run's point later:
    // the first run's carry must not reach it.
    for (const std::size_t digits : {62, 63, 64, 65, 130}) {
      const Text sevens(digits, u'7');
      ASSERT_TRUE(same(before + u"1." + sevens + u"+" + sevens + u"1.5=x"));
    }
  }
}

}  // namespace
}  // namespace brimt::testing
