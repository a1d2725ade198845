// Texts that break one rule in two places: the place is the one the rule looks at first,
// which is not always the leftmost. The generated texts of the comparisons seldom break a
// rule twice in a way that tells the orders apart, so each order is pinned here, for the
// plain form of the run and for the check run alike.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "check_run.h"
#include "reference.h"
#include "text_printing.h"
#include "verdict_compare.h"

namespace brimt::reference {
namespace {

using enum Notice;
using testing::Escaped;

struct OrderCase {
  const char* name;  // [A-Za-z0-9_] only
  TextView field;
  int stage;
  Notice notice;
  Place place;
};

std::ostream& operator<<(std::ostream& os, const OrderCase& c) {
  return os << c.name << " \"" << Escaped(c.field) << "\"";
}

const OrderCase kCases[] = {
    // The second "=", not the last.
    {"SecondOfThreeEquals", u"x=3=4=5", 1, OneEqualsSign, {3, 4}},
    // The left side before the right, at stage 6 and at stage 13.
    {"BothSidesUnbalanced", u"(x+1=2+3)", 6, ParenthesesOnEachSide, {0, 1}},
    {"ClosingFirstOnBothSides", u"1+)2(+3=x+)1(+2", 13, OpeningBeforeClosing, {2, 3}},
    // The x half before the other half, wherever it stands.
    {"XHalfOnTheRightFirst", u"\u00B73=x+", 10, HalfLastCharacter, {4, 5}},
    // The start, then after "=", then after each "(" from the left.
    {"AfterEqualsBeforeAnEarlierGroup", u"(+-1)=+-x", 12, OneSignBeforeFirstTerm, {6, 8}},
    {"StartBeforeEquals", u"+-x=-+3", 12, OneSignBeforeFirstTerm, {0, 2}},
    {"GroupsFromTheLeft", u"x=(-+1)+(\u00B7-2)", 12, OneSignBeforeFirstTerm, {3, 5}},
    // Pass by pass, each to its end; in a pass the leftmost centre.
    {"NumberPassBeforeAnEarlierOperation", u"x=(\u00B72)3+1", 14, OpeningLeftOfNumber, {5, 7}},
    {"LeftmostCentreOfThePass", u"x=1+(2)3+4(5)", 14, OpeningLeftOfNumber, {6, 8}},
    // Token by token, and in one token the parentheses before the x.
    {"EarlierTokenWithX", u"+3x+(5)=1", 15, NoXInsideNumber, {1, 3}},
    {"ParenthesesBeforeXInOneToken", u"(3x)=1", 15, NoParenthesesAroundNumber, {0, 4}},
    {"NumberBeforeSignedHalf", u"(+3)=x+(5)", 15, NoParenthesesAroundNumber, {7, 10}},
    // The double pair that closes first: the inner one of three.
    {"InnerOfThreePairs", u"(((1+2)))=x", 16, NoDoubleParentheses, {1, 8}},
    // Deeper layers before shallower ones, then from the left.
    {"DeeperGroupAfterAShallowerOne",
     u"x=(1+2\u00B73)+(2\u00B7(4:5/6))",
     18,
     DivisionNotMixed,
     {13, 20}},
    {"SiblingsFromTheLeft", u"(x\u00B72:1)\u00B7(3/2\\1)=5", 18, MultiplicationNotMixed, {0, 7}},
};

class OrderOfLooking : public ::testing::TestWithParam<OrderCase> {};

TEST_P(OrderOfLooking, PlacesTheFirstBreakThatTheRuleMeets) {
  const OrderCase& c = GetParam();
  const Verdict expected{c.stage, c.notice, c.place};
  const Verdict plain = CheckRun(c.field);
  EXPECT_EQ(plain, expected) << "the plain form, placed at "
                             << ::testing::PrintToString(plain.place);
  const Verdict fast = brimt::CheckRun(c.field);
  EXPECT_EQ(fast, expected) << "the check run, placed at " << ::testing::PrintToString(fast.place);
}

INSTANTIATE_TEST_SUITE_P(Cases, OrderOfLooking, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brimt::reference
