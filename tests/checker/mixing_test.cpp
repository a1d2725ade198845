// Stages 17 and 18: operations that may share a layer.
#include "verdict_cases.h"

namespace brimt::testing {
namespace {

using enum Notice;

const VerdictCase kCases[] = {
    // One kind repeated, or addition with subtraction, passes.
    {"DivisionsRepeated", u"x:2:3=1", 0, Correct},
    {"MultiplicationsRepeated", u"x\u00B72\u00B73=6", 0, Correct},
    {"RaisingsRepeated", u"x/2/3=1", 0, Correct},
    {"InverseRaisingsRepeated", u"x\\2\\3=1", 0, Correct},
    {"AdditionWithSubtraction", u"x+2-3=1", 0, Correct},
    // The tests in their order.
    {"MultiplicationWithDivision", u"x\u00B72:3=1", 18, MultiplicationMixed},
    {"DivisionWithRaising", u"x:2/3=1", 18, DivisionMixed},
    {"RaisingWithInverse", u"x/2\\3=1", 18, RaisingMixed},
    {"AdditionWithMultiplication", u"2\u00B7x+1=5", 18, AdditionMixed},
    // Signs after an operation or after "(" are no operations.
    {"SignAfterOperation", u"x\u00B7-2=4", 0, Correct},
    {"SignAfterOpening", u"x=(-4+2)", 0, Correct},
    {"SignFirstInHalf", u"-x+2=5", 0, Correct},
    // Inner groups are layers of their own.
    {"GroupKeepsItsOperations", u"2\u00B7(x+1)=5", 0, Correct},
    {"DeeperLayerFirst", u"(x:2\u00B73)\u00B74+1=5", 18, MultiplicationMixed},
    {"SiblingsLeftToRight", u"(2+x)\u00B7(3-1)\u00B7(4:2)=5", 0, Correct},
    {"LeftSiblingFirst", u"(x\u00B72:1)\u00B7(3/2\\1)=5", 18, MultiplicationMixed},
    // The x half is tested before the other half, wherever it stands.
    {"XHalfFirst", u"3\u00B74:2=x\u00B72+1", 18, AdditionMixed},
    {"EmptyOtherHalf", u"x+1=", 0, Correct},
    // A group's operations stay out of the layer around it; a sum beside the group does not.
    {"SumBesideProductOfGroup", u"2\u00B7(x-3)+1=4", 18, AdditionMixed},
    {"ProductOfGroup", u"2\u00B7(x-3)=4", 0, Correct},
    {"ProductsOfGroupsOnBothHalves", u"2\u00B7(x-3)=-4\u00B7(1+5)", 0, Correct},
    {"SumBesideProductBeforeOtherHalf", u"2\u00B7(x-3)+1=-4\u00B7(1+5)", 18, AdditionMixed},
    // A side whose parentheses close before they open: depth 0 belongs to no layer.
    {"ClosedBeforeOpened", u"(1+2))\u00B7((3+4)=x", 0, Correct},
};

BRIMT_VERDICT_TABLE(OperationMixingRule, kCases);

}  // namespace
}  // namespace brimt::testing
