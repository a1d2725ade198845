// The split into halves (stage 9) and the half rules, stages 10 to 13.
#include "verdict_cases.h"

#include "halves.h"

#include "generators.h"

namespace brimt::testing {
namespace {

using enum Notice;

TEST(SplitHalves, TheSideWithTheXIsTheXHalf) {
  const struct {
    TextView working, x, other;
  } cases[] = {
      {u"5+x=3", u"5+x", u"3"}, {u"3=x-1", u"x-1", u"3"}, {u"=x+5", u"x+5", u""},
      {u"x+5=", u"x+5", u""},   {u"=", u"", u""},         {u"", u"", u""},
  };
  for (const auto& c : cases) {
    for (const Halves& halves : {SplitHalves(c.working), reference::SplitHalves(c.working)}) {
      EXPECT_EQ(halves.x, c.x) << Escaped(c.working);
      EXPECT_EQ(halves.other, c.other) << Escaped(c.working);
    }
  }
}

const VerdictCase kCases[] = {
    // Stage 10: an empty half has nothing to test.
    {"EmptyOtherHalfLeft", u"=x+5", 0, Correct},
    {"EmptyOtherHalfRight", u"x+5=", 0, Correct},
    // The x half is tested first, wherever it stands.
    {"XHalfBeforeOtherHalf", u"\u00B73=x+", 10, HalfLastCharacter},
    {"BadFirstOfOtherHalf", u"x=\u00B73", 10, HalfFirstCharacter},
    {"BadFirstOfXHalf", u"\u00B7x=3", 10, HalfFirstCharacter},
    {"FirstBeforeLastInOneHalf", u":x+=3", 10, HalfFirstCharacter},
    {"OneCharacterHalfIsFirstAndLast", u"3+x=-", 10, HalfLastCharacter},
    {"ClosingParenthesisLast", u"x=(3+1)", 0, Correct},
    // Stage 11, anywhere in the text.
    {"TwoSignsBetweenOpening", u"x=(+-(5))", 11, OneSignBetweenOpeningParentheses},
    {"MinusPlusBetweenOpening", u"(-+(x))=1", 11, OneSignBetweenOpeningParentheses},
    // Stage 12: at the start, after "=", after every "(".
    {"TwoSignsAtStart", u"-+5=x", 12, OneSignBeforeFirstTerm},
    {"TwoSignsAfterEquals", u"x=-+5", 12, OneSignBeforeFirstTerm},
    {"TwoSignsAfterOpening", u"x=2\u00B7(-+3)", 12, OneSignBeforeFirstTerm},
    {"EveryOpeningIsExamined", u"x=(2+1)+(-+3)", 12, OneSignBeforeFirstTerm},
    {"AnyOperationThenSign", u"x=2\u00B7(\u00B7-3)", 12, OneSignBeforeFirstTerm},
    // Stage 13: left side first; the right side too.
    {"ClosingBeforeOpeningRight", u"x=2+)5(+3", 13, OpeningBeforeClosing},
    {"ClosingBeforeOpeningLeft", u"2+)5(+x=3", 13, OpeningBeforeClosing},
};

BRIMT_VERDICT_TABLE(HalfRules, kCases);

TEST(HalfRules, StagesReadOnlyInsideTheirText) {
  // Short texts whose neighbour tests would reach past either end.
  for (const TextView t : {u"", u"=", u"(", u"(+", u"+-", u"x=", u"=+", u"(+-"}) {
    EXPECT_FALSE(AtMostOneSignBetweenOpeningParentheses(t)) << Escaped(t);
  }
  EXPECT_FALSE(OpeningBeforeClosingOnEachSide(u"="));
  EXPECT_EQ(NoticeOf(OpeningBeforeClosingOnEachSide(u"=(")), OpeningBeforeClosing);
  EXPECT_EQ(NoticeOf(AtMostOneSignBeforeFirstTerm(u"+-")), OneSignBeforeFirstTerm);
  EXPECT_FALSE(AtMostOneSignBeforeFirstTerm(u"x=+"));
  EXPECT_FALSE(AtMostOneSignBeforeFirstTerm(u"3(+"));
  EXPECT_FALSE(HalvesBeginAndEndRight(SplitHalves(u"=")));
}

// Stages 11 and 12 find their patterns from the bits of windows that overlap by the units
// the patterns read ahead: texts crowded with "(" and operations, of every length to 200,
// must get the first hit of their plain forms, walks over single units, and its place: the
// signs (stage 11), the operation and the sign (stage 12).
TEST(HalfRules, SignsAfterOpeningsAsAWalkOverUnitsFindsThem) {
  Rng rng(11);
  for (std::size_t n = 0; n <= 200; ++n) {
    for (int round = 0; round < 40; ++round) {
      // Now and then a pattern's "(" with few to none others about.
      const bool crowded = round % 2 == 0;
      const Text t = Sprinkled(rng, n, crowded ? 1 : 60, u"((+-\u00B7:1", u"1");
      ASSERT_EQ(AtMostOneSignBetweenOpeningParentheses(t),
                reference::AtMostOneSignBetweenOpeningParentheses(t))
          << Escaped(t);
      // Stage 12 also looks at the start of the text, which the "1" in front makes pass.
      const Text ones = u"1" + t;
      ASSERT_EQ(AtMostOneSignBeforeFirstTerm(ones, TextView::npos),
                reference::AtMostOneSignBeforeFirstTerm(ones))
          << Escaped(t);
    }
  }
}

}  // namespace
}  // namespace brimt::testing
