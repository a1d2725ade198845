// Texts that break the rules of several stages: the earliest stage gives the notice.
#include "verdict_cases.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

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
    {"PointLastAndOperationFirstBreakEightAndTen", u"\u00B7x=3.", 8, NoPointLastInNumber},
    {"OpeningLastBreaksTenAndFourteen", u"x=2(3))(", 10, HalfLastCharacter},
    {"NumberInDoubleParenthesesBreaksFifteenAndSixteen", u"x=((3))", 15, NoParenthesesAroundNumber},
    {"DoubleParenthesesAndMixingBreakSixteenAndEighteen", u"x=((2+3))\u00B74+1", 16,
     NoDoubleParentheses},
};

BRIMT_VERDICT_TABLE(RuleOrder, kCases);

// A run of chosen stages: stage 17 splits the halves itself when stage 9 has not run, and
// stage 18 after stages 9 and 17 judges the split that stage 9 made.
TEST(RuleOrder, ChosenStagesSplitTheHalvesThemselves) {
  const auto chosen = [](std::initializer_list<int> numbers) {
    std::vector<Stage> stages;
    for (const Stage& stage : Stages()) {
      if (std::find(numbers.begin(), numbers.end(), stage.number) != numbers.end()) {
        stages.push_back(stage);
      }
    }
    return stages;
  };
  for (const TextView text : {TextView(u"2\u00B7x+1=7"), TextView(u"2\u00B7x+1")}) {
    EXPECT_EQ(RunStages(text, chosen({17, 18})).notice, AdditionNotMixed) << Escaped(text);
    EXPECT_EQ(RunStages(text, chosen({9, 17, 18})).notice, AdditionNotMixed) << Escaped(text);
  }
}

}  // namespace
}  // namespace brimt::testing
