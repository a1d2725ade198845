// The run as a whole (stage 0, the end) and the counting rules, stages 1 to 6.
#include "verdict_cases.h"

namespace brimt::testing {
namespace {

using enum Notice;

const VerdictCase kCases[] = {
    // The working text: only U+0020 is removed.
    {"OnlySpaces", u"    ", 1, OneEqualsSign},
    {"SpacesAnywhereAreIgnored", u"  x = 3  ", 0, Correct},
    {"SpacesInsideNumbersAreIgnored", u"x=1 2 . 5", 0, Correct},
    {"TabIsNotRemoved", u"x=3\t", 4, PermittedCharacters},
    {"NoBreakSpaceIsNotRemoved", u"x=\u00A03", 4, PermittedCharacters},
    // Correct texts.
    {"Simplest", u"x=3", 0, Correct},
    {"Sum", u"x+2=5", 0, Correct},
    {"DivisionAndDecimal", u"x:2=3.5", 0, Correct},
    {"ProductWithGroup", u"2\u00B7(x+3)=7", 0, Correct},
    // Stage 1.
    {"NoEqualsSign", u"x3", 1, OneEqualsSign},
    {"TwoEqualsSigns", u"x=3=4", 1, OneEqualsSign},
    // Stage 2: the small x only.
    {"NoX", u"3=4", 2, OneX},
    {"TwoX", u"xx=3", 2, OneX},
    // Stage 3: a digit or a point (a lone point passes: see the point rules).
    {"NoKnownTerm", u"x=", 3, KnownTerm},
    {"NoKnownTermOnlySigns", u"x=(+)", 3, KnownTerm},
    // Stage 4.
    {"Letter", u"x=3a", 4, PermittedCharacters},
    {"Comma", u"x=3,5", 4, PermittedCharacters},
    {"Asterisk", u"x=3*2", 4, PermittedCharacters},
    {"NonBmpCharacter", u"x=3\U0001F600", 4, PermittedCharacters},
    {"LoneSurrogate", u"x=3\xD800", 4, PermittedCharacters},
    // Stage 5.
    {"UnbalancedInWhole", u"x=(3", 5, ParenthesesInWhole},
    // Stage 6: balanced in the whole, not on each side.
    {"UnbalancedOnEachSide", u"(x=)3", 6, ParenthesesOnEachSide},
    {"EqualsFirstAllParenthesesRight", u"=(x+1)", 0, Correct},
    {"OrderIsNotCountedHere", u"x)(=3", 10, HalfLastCharacter},
};

BRIMT_VERDICT_TABLE(CountingRules, kCases);

TEST(WorkingText, RemovesOnlySpaces) {
  EXPECT_EQ(WorkingText(u" x =\t3\u00A0 "), u"x=\t3\u00A0");
  EXPECT_EQ(WorkingText(u""), u"");
  EXPECT_EQ(WorkingText(u"   "), u"");
}

}  // namespace
}  // namespace brimt::testing
