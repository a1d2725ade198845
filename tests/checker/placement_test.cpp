// Stage 14: the four passes of parenthesis placement.
#include "verdict_cases.h"

#include "placement.h"

#include "generators.h"

namespace brimt::testing {
namespace {

using enum Notice;

const VerdictCase kCases[] = {
    {"NumberThenOpening", u"x=3(2+1)", 14, ClosingRightOfNumber},
    {"ClosingThenNumber", u"(2+1)3=x", 14, OpeningLeftOfNumber},
    // The first and the last character are never a centre.
    {"NumberFirstIsNoCentre", u"5(2+1)=x", 0, Correct},
    {"NumberLastIsNoCentre", u"x=(2+1)5", 0, Correct},
    {"OpeningThenOperation", u"x=(\u00B73)", 14, ClosingLeftOfOperation},
    {"OperationThenClosing", u"x=(3\u00B7)", 14, OpeningRightOfOperation},
    {"SignsAreNoCentres", u"x=(+3)+(3-)", 0, Correct},
    // Pass 3 runs before pass 4.
    {"ClosingThenOpening", u"x=(5)(3)", 14, OpeningLeftOfOpening},
    {"EmptyPairInside", u"x=()+3", 14, OpeningRightOfOpening},
    {"EmptyPairAtTheStart", u"()=x+1", 14, ClosingLeftOfClosing},
    // A text that breaks two passes gets the earlier pass's notice, also where the later
    // pass's break comes first.
    {"NumberPassBeforeOpeningPass", u"x=3(2)(1)", 14, ClosingRightOfNumber},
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

// The walk classes each unit once, a window at a time, and passes over windows far from
// every parenthesis: texts crowded with parentheses and texts with few, of every length to
// 200, must get the notice and place of its plain form, four passes over single units, each
// to its end before the next. Beside the centres' own characters they hold characters that
// are neither a number character nor a delimiter, which the walk may visit but must not
// take for numbers.
TEST(ParenthesisPlacement, AsFourPassesOverSingleUnits) {
  Rng rng(14);
  for (std::size_t length = 0; length <= 200; ++length) {
    for (int round = 0; round < 40; ++round) {
      const std::uint64_t parentheses = round % 2 == 0 ? 3 : 60;  // one in so many
      const Text t = Sprinkled(rng, length, parentheses, u"()", u"1111x.A+-=a\u0131\u00B7:/\\");
      ASSERT_EQ(ParenthesisPlacement(t), reference::ParenthesisPlacement(t)) << Escaped(t);
    }
  }
}

}  // namespace
}  // namespace brimt::testing
