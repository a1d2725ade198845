// Stage 16: double parentheses.
#include "verdict_cases.h"

#include "double_parens.h"
#include "generators.h"

namespace brimt::testing {
namespace {

using enum Notice;

const VerdictCase kCases[] = {
    {"DoubleOnTheLeft", u"((1+2))=x", 16, NoDoubleParentheses},
    {"DoubleOnTheRight", u"x=((1+2))", 16, NoDoubleParentheses},
    {"DoubleNotAtTheStart", u"2\u00B7((x+1))=3", 16, NoDoubleParentheses},
    {"SignBetweenOpenings", u"(-(x+1))=2", 16, NoDoubleParentheses},
    {"TripleParentheses", u"(((1+2)))=x", 16, NoDoubleParentheses},
    {"InnerGroupHoldsGroups", u"(((x+1)\u00B7(2+3)))=5", 16, NoDoubleParentheses},
    {"InnerGroupFollowedByTerm", u"((1+2)+3)=x", 0, Correct},
    {"TwoInnerGroupsProduct", u"((1+2)\u00B7(3+4))=x", 0, Correct},
    {"TwoInnerGroupsSum", u"((1+2)+(3+4))=x", 0, Correct},
    {"TwoInnerGroupsWithX", u"((x+1)\u00B7(2+3))=5", 0, Correct},
    {"OpeningsThreeApart", u"(1+(2+3))=x", 0, Correct},
    {"OpeningsThreeApartWithX", u"(2\u00B7(x+1))=3", 0, Correct},
    {"FewerThanFourParentheses", u"(1+2)=x", 0, Correct},
    {"NoParentheses", u"x=3", 0, Correct},
    {"TenLevels", u"x=((((((((((1+2))))))))))", 16, NoDoubleParentheses},
    {"DepthsOfZeroAndBelow", u"((1+2)+3)))+(((((4+5)+6))=x", 16, NoDoubleParentheses},
};

BRIMT_VERDICT_TABLE(DoubleParenthesesRule, kCases);

TEST(ParenthesesNotDoubled, PatternMustStayOnOneSide) {
  // The stage on its own: a pattern that would enclose the "=" does not count.
  EXPECT_FALSE(ParenthesesNotDoubled(u"((1=2))"));
  EXPECT_FALSE(reference::ParenthesesNotDoubled(u"((1=2))"));
  EXPECT_EQ(NoticeOf(ParenthesesNotDoubled(u"((12))=(")), NoDoubleParentheses);
  EXPECT_EQ(NoticeOf(ParenthesesNotDoubled(u"(())")), NoDoubleParentheses);  // the shortest hit
}

// Stage 16's finding on t is the literal rule's, place and all. A finding's place ends where
// the literal rule first finds one in the text's beginnings, and starts at the "(" that the
// ")" there closes.
void ExpectAsTheLiteralRule(TextView t) {
  const auto finding = ParenthesesNotDoubled(t);
  ASSERT_EQ(finding, reference::ParenthesesNotDoubled(t)) << Escaped(t);
  if (!finding) return;
  const auto [begin, end] = finding.place();
  ASSERT_EQ(NoticeOf(reference::ParenthesesNotDoubled(t.substr(0, end))), NoDoubleParentheses)
      << Escaped(t);
  ASSERT_FALSE(reference::ParenthesesNotDoubled(t.substr(0, end - 1))) << Escaped(t);
  ASSERT_EQ(t[begin], u'(') << Escaped(t);
  ASSERT_EQ(std::count(t.begin() + begin, t.begin() + end, u'('),
            std::count(t.begin() + begin, t.begin() + end, u')'))
      << Escaped(t);
}

// The walk begins at the first "(" that a "(" follows at most one unit later, and only when
// a "))" comes after it: texts crowded with parentheses, in any order, of every length to
// 200, must get the literal rule's verdict.
TEST(ParenthesesNotDoubled, CrowdedTextsAsTheLiteralRuleJudgesThem) {
  Rng rng(16);
  for (std::size_t length = 0; length <= 200; ++length) {
    for (int round = 0; round < 12; ++round) {
      ASSERT_NO_FATAL_FAILURE(
          ExpectAsTheLiteralRule(Sprinkled(rng, length, 40, u"=", u"((()))1+")));
    }
  }
}

// Whether a "(" may be a hit's inner one reads the two units before it, and whether a ")"
// may end one reads the unit after it: pieces at every offset, so that each of those
// units falls on each side of a window's edge.
TEST(ParenthesesNotDoubled, PiecesAcrossWindowEdgesAsTheLiteralRuleJudgesThem) {
  for (const TextView piece : {u"()(1))", u"(1(1))", u"((1))", u"(-(1))", u")((1))", u"(()(1))",
                               u"(((1)))", u"((1)(1))", u"((1)=1)"}) {
    for (std::size_t offset = 0; offset <= 140; ++offset) {
      const Text t = u"((" + Text(offset, u'1') + Text(piece) + u"+1)=1";
      ASSERT_NO_FATAL_FAILURE(ExpectAsTheLiteralRule(t));
    }
  }
}

}  // namespace
}  // namespace brimt::testing
