// Stage 7 (each operation stands alone) and stage 8 (the decimal point in numbers).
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
    // Rows at position 1 or ending at L-1 or L are not examined.
    {"RowAtPositionOne", u"+\u00B73=x", 0, Correct},
    {"RowAtTheEnd", u"x=3+-", 10, HalfLastCharacter},
    {"LengthThree", u"x=3", 0, Correct},
    // Stage 8, run by run from the left, each run by its three rules in order.
    {"PointFirst", u"x=.5", 8, PointFirstInNumber},
    {"PointLast", u"x=5.", 8, PointLastInNumber},
    {"TwoPoints", u"x=1.2.3", 8, OnePointInNumber},
    {"TwoPointsTogether", u"x=1..2", 8, OnePointInNumber},
    // A lone point is a known term for stage 3, and first before last here.
    {"LonePointIsFirstBeforeLast", u"x=.", 8, PointFirstInNumber},
    {"EarlierRunDecides", u"5.+.3=x", 8, PointLastInNumber},
    {"XBelongsToTheRunBefore", u"x.=3", 8, PointLastInNumber},
    {"XBelongsToTheRunAfter", u".x=3", 8, PointFirstInNumber},
    {"PointBetweenDigitAndX", u"3.x=4", 15, XInsideNumber},
    {"ParenthesesEndRuns", u"x=(.5)", 8, PointFirstInNumber},
};

BRIMT_VERDICT_TABLE(OperationRules, kCases);

}  // namespace
}  // namespace brimt::testing
