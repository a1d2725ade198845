// The run as a whole (stage 0, the end) and the counting rules, stages 1 to 6.
#include <algorithm>

#include "counting.h"
#include "generators.h"
#include "scan.h"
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
    {"DigitsOutsideAsciiAreNoKnownTerm", u"x=\uFF11\u0661\u0130", 3, KnownTerm},
    {"NoKnownTermInTextsLongerThanAScanWindow",
     u"x=+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-", 3,
     KnownTerm},
    {"AKnownTermLastAfterAScanWindow",
     u"x=+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-+-1", 7,
     OperationStandsAlone},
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
    // The shorter side is counted, the other known from the whole.
    {"UnbalancedOnTheLongerLeft", u"(x+1+2=)", 6, ParenthesesOnEachSide},
    {"UnbalancedOnTheLongerRight", u"(=x+1+2)", 6, ParenthesesOnEachSide},
    {"BalancedOnTheLongerLeft", u"(x+1)+(2+3)=4", 0, Correct},
    {"EqualsFirstAllParenthesesRight", u"=(x+1)", 0, Correct},
    {"OrderIsNotCountedHere", u"x)(=3", 10, HalfLastCharacter},
};

BRIMT_VERDICT_TABLE(CountingRules, kCases);

// Stage 5 names the leftmost parenthesis without a partner, found eight units at a time:
// against its plain form, a walk with a stack, on texts of every length up to 120 whose
// nesting rises and falls around eight, the depth below which a block can close what is
// not open.
TEST(CountingRules, UnpartneredParenthesisAsAStackFindsIt) {
  Rng rng(5);
  for (int round = 0; round < 20000; ++round) {
    // Runs of one kind, so that the depth wanders far from zero and back.
    Text parentheses;
    const std::size_t length = rng.Below(121);
    while (parentheses.size() < length) parentheses.append(rng.Below(12) + 1, rng.Pick(u"()1"));
    parentheses.resize(length);
    if (std::count(parentheses.begin(), parentheses.end(), u'(') ==
        std::count(parentheses.begin(), parentheses.end(), u')')) {
      continue;
    }
    const Text field = u"x=1+" + parentheses;
    const Verdict verdict = CheckRun(field);
    ASSERT_EQ(verdict.stage, 5) << Escaped(field);
    ASSERT_EQ(verdict.place, reference::ParenthesesBalanceInWhole(field).place()) << Escaped(field);
  }
}

// Stage 6 alone, where the whole does not balance (in a run, stage 5 speaks first): each
// side is judged by its own counts, whether the side counted is the left or the right.
TEST(CountingRules, EachSideByItsOwnCountsWhereTheWholeDoesNotBalance) {
  const struct {
    TextView text;
    Place place;
  } cases[] = {
      {u"((x+1)=3", {0, 1}},  // the longer left is open
      {u"x+1+2=(3", {6, 7}},  // the shorter right is open
      {u"3=((x+1)", {2, 3}},  // the longer right is open
      {u"(3=x+1+2", {0, 1}},  // the shorter left is open
  };
  for (const auto& c : cases) {
    const CharCounts counts{.equals = 1,
                            .x = 1,
                            .opening = CountChar(c.text, u'('),
                            .closing = CountChar(c.text, u')')};
    const Finding finding = ParenthesesBalanceOnEachSide(c.text, c.text.find(u'='), counts);
    EXPECT_EQ(finding.notice, ParenthesesOnEachSide) << Escaped(c.text);
    EXPECT_EQ(finding.place(), c.place) << Escaped(c.text);
    EXPECT_EQ(reference::ParenthesesBalanceOnEachSide(c.text), finding) << Escaped(c.text);
  }
}

TEST(WorkingText, RemovesOnlySpaces) {
  EXPECT_EQ(WorkingText(u" x =\t3\u00A0 "), u"x=\t3\u00A0");
  EXPECT_EQ(WorkingText(u""), u"");
  EXPECT_EQ(WorkingText(u"   "), u"");
}

}  // namespace
}  // namespace brimt::testing
