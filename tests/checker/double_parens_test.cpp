// Stage 16: double parentheses.
#include "verdict_cases.h"

#include "double_parens.h"

namespace brimt::testing {
namespace {

using enum Notice;

const VerdictCase kCases[] = {
    {"DoubleOnTheLeft", u"((1+2))=x", 16, DoubleParentheses},
    {"DoubleOnTheRight", u"x=((1+2))", 16, DoubleParentheses},
    {"DoubleNotAtTheStart", u"2\u00B7((x+1))=3", 16, DoubleParentheses},
    {"SignBetweenOpenings", u"(-(x+1))=2", 16, DoubleParentheses},
    {"TripleParentheses", u"(((1+2)))=x", 16, DoubleParentheses},
    {"InnerGroupHoldsGroups", u"(((x+1)\u00B7(2+3)))=5", 16, DoubleParentheses},
    {"InnerGroupFollowedByTerm", u"((1+2)+3)=x", 0, Correct},
    {"TwoInnerGroupsProduct", u"((1+2)\u00B7(3+4))=x", 0, Correct},
    {"TwoInnerGroupsSum", u"((1+2)+(3+4))=x", 0, Correct},
    {"TwoInnerGroupsWithX", u"((x+1)\u00B7(2+3))=5", 0, Correct},
    {"OpeningsThreeApart", u"(1+(2+3))=x", 0, Correct},
    {"OpeningsThreeApartWithX", u"(2\u00B7(x+1))=3", 0, Correct},
    {"FewerThanFourParentheses", u"(1+2)=x", 0, Correct},
    {"NoParentheses", u"x=3", 0, Correct},
    {"TenLevels", u"x=((((((((((1+2))))))))))", 16, DoubleParentheses},
    {"DepthsOfZeroAndBelow", u"((1+2)+3)))+(((((4+5)+6))=x", 16, DoubleParentheses},
};

BRIMT_VERDICT_TABLE(DoubleParenthesesRule, kCases);

TEST(NoDoubleParentheses, PatternMustStayOnOneSide) {
  // The stage on its own: a pattern that would enclose the "=" does not count.
  EXPECT_FALSE(NoDoubleParentheses(u"((1=2))"));
  EXPECT_FALSE(reference::NoDoubleParentheses(u"((1=2))"));
  EXPECT_EQ(NoticeOf(NoDoubleParentheses(u"((12))=(")), DoubleParentheses);
}

}  // namespace
}  // namespace brimt::testing
