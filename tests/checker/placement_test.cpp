// Stage 14: the four passes of parenthesis placement.
#include "verdict_cases.h"

#include "placement.h"

namespace brimt::testing {
namespace {

using enum Notice;

const VerdictCase kCases[] = {
    {"OpeningRightOfNumber", u"x=3(2+1)", 14, ClosingRightOfNumber},
    {"ClosingLeftOfNumber", u"(2+1)3=x", 14, OpeningLeftOfNumber},
    // The first and the last character are never a centre.
    {"NumberFirstIsNoCentre", u"5(2+1)=x", 0, Correct},
    {"NumberLastIsNoCentre", u"x=(2+1)5", 0, Correct},
    {"OpeningLeftOfOperation", u"x=(\u00B73)", 14, ClosingLeftOfOperation},
    {"ClosingRightOfOperation", u"x=(3\u00B7)", 14, OpeningRightOfOperation},
    {"SignsAreNoCentres", u"x=(+3)+(3-)", 0, Correct},
    // Pass 3 runs before pass 4.
    {"ClosingThenOpening", u"x=(5)(3)", 14, OpeningLeftOfOpening},
    {"EmptyPairInside", u"x=()+3", 14, OpeningRightOfOpening},
    {"EmptyPairAtTheStart", u"()=x+1", 14, ClosingLeftOfClosing},
    // Pass order before position.
    {"EarlierPassWinsOverEarlierPosition", u"x=3(2)(1)", 14, ClosingRightOfNumber},
    {"NumberPassBeforeOperationPass", u"x=(\u00B72)3+1", 14, OpeningLeftOfNumber},
};

BRIMT_VERDICT_TABLE(ParenthesisPlacementRules, kCases);

TEST(ParenthesisPlacement, TestedOnTheStageItself) {
  // Pass 4's right test: every whole text that meets it is stopped earlier.
  EXPECT_EQ(NoticeOf(ParenthesisPlacement(u"1)(")), ClosingRightOfClosing);
  // A text of three characters has one centre.
  EXPECT_EQ(NoticeOf(ParenthesisPlacement(u"()(")), ClosingLeftOfClosing);
  EXPECT_FALSE(ParenthesisPlacement(u"(1)"));
  EXPECT_FALSE(ParenthesisPlacement(u")("));
  EXPECT_FALSE(ParenthesisPlacement(u""));
}

}  // namespace
}  // namespace brimt::testing
