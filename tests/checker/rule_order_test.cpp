// Texts that break the rules of several stages: the earliest stage gives the notice.
#include "verdict_cases.h"

namespace brimt::testing {
namespace {

using enum Notice;

const VerdictCase kCases[] = {
    // Each row names the stages whose rules the text breaks.
    {"EmptyBreaksOneToThree", u"", 1, OneEqualsSign},
    {"CapitalXBreaksTwoAndFour", u"X=3", 2, OneX},
    {"LetterBreaksThreeAndFour", u"x=y", 3, KnownTerm},
    {"LetterAndOpeningBreakFourAndFive", u"x=3a(", 4, PermittedCharacters},
    {"ClosingAndOperationsBreakFiveAndSeven", u"x=3++\u00B74)", 5, ParenthesesInWhole},
    {"PointLastAndOperationFirstBreakEightAndTen", u"\u00B7x=3.", 8, PointLastInNumber},
    {"OpeningLastBreaksTenAndFourteen", u"x=2(3))(", 10, HalfLastCharacter},
    {"NumberInDoubleParenthesesBreaksFifteenAndSixteen", u"x=((3))", 15, ParenthesesAroundNumber},
    {"DoubleParenthesesAndMixingBreakSixteenAndEighteen", u"x=((2+3))\u00B74+1", 16,
     DoubleParentheses},
};

BRIMT_VERDICT_TABLE(RuleOrder, kCases);

}  // namespace
}  // namespace brimt::testing
