// Stages 17 and 18: operations that may share a layer.
#include "generators.h"
#include "halves.h"
#include "verdict_cases.h"
#include "verdict_compare.h"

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
    {"MultiplicationWithDivision", u"x\u00B72:3=1", 18, MultiplicationNotMixed},
    {"DivisionWithRaising", u"x:2/3=1", 18, DivisionNotMixed},
    {"RaisingWithInverse", u"x/2\\3=1", 18, RaisingNotMixed},
    {"AdditionWithMultiplication", u"2\u00B7x+1=5", 18, AdditionNotMixed},
    // Signs after an operation or after "(" are no operations.
    {"SignAfterOperation", u"x\u00B7-2=4", 0, Correct},
    {"SignAfterOpening", u"x=(-4+2)", 0, Correct},
    {"SignFirstInHalf", u"-x+2=5", 0, Correct},
    // Inner groups are layers of their own.
    {"GroupKeepsItsOperations", u"2\u00B7(x+1)=5", 0, Correct},
    {"DeeperLayerFirst", u"(x:2\u00B73)\u00B74+1=5", 18, MultiplicationNotMixed},
    {"SiblingsLeftToRight", u"(2+x)\u00B7(3-1)\u00B7(4:2)=5", 0, Correct},
    {"LeftSiblingFirst", u"(x\u00B72:1)\u00B7(3/2\\1)=5", 18, MultiplicationNotMixed},
    // The x half is tested before the other half, wherever it stands.
    {"XHalfFirst", u"3\u00B74:2=x\u00B72+1", 18, AdditionNotMixed},
    {"EmptyOtherHalf", u"x+1=", 0, Correct},
    // A group's operations stay out of the layer around it; a sum beside the group does not.
    {"SumBesideProductOfGroup", u"2\u00B7(x-3)+1=4", 18, AdditionNotMixed},
    {"ProductOfGroup", u"2\u00B7(x-3)=4", 0, Correct},
    {"ProductsOfGroupsOnBothHalves", u"2\u00B7(x-3)=-4\u00B7(1+5)", 0, Correct},
    {"SumBesideProductBeforeOtherHalf", u"2\u00B7(x-3)+1=-4\u00B7(1+5)", 18, AdditionNotMixed},
    // A side whose parentheses close before they open: depth 0 belongs to no layer.
    {"ClosedBeforeOpened", u"(1+2))\u00B7((3+4)=x", 0, Correct},
};

BRIMT_VERDICT_TABLE(OperationMixingRule, kCases);

// What a run between parentheses adds to its layer hangs on which of its signs count: long
// runs thick with signs, in a half and in a group, must get the literal rule's notice and
// place.
// Stage 18 alone (after the split of stage 17), so that no earlier rule hides a run.
TEST(OperationMixingRule, LongRunsAsTheLiteralRuleJudgesThem) {
  const auto native = Stages().subspan(16, 2);
  const auto literal = reference::Stages().subspan(16, 2);
  ASSERT_EQ(native[1].number, 18);
  Rng rng(18);
  const TextView contexts[][2] = {
      {u"x=", u""}, {u"", u"=x"}, {u"x=(", u")\u00B72"}, {u"2+(", u")=x"}, {u"x=1:(", u")"}};
  // Runs whose only kept signs are of pairs after a high operation, runs of signs alone,
  // runs that end in signs; then random runs.
  const Text fixed[] = {u"2" + Repeat(u"\u00B7+-3", 20),
                        u"2" + Repeat(u"\u00B7+3", 20),
                        u"1" + Repeat(u"-", 69),
                        Repeat(u"+", 69) + u"1",
                        u"2" + Repeat(u"-", 69) + u"\u00B7-",
                        Repeat(u"2:", 40) + u"+"};
  for (const Text& run : fixed) {
    for (const auto& context : contexts) {
      const Text field = Text(context[0]) + run + Text(context[1]);
      ASSERT_EQ(RunStages(field, native), RunStages(field, literal)) << Escaped(field);
    }
  }
  for (int round = 0; round < 3000; ++round) {
    // Mostly digits and signs; the other operations rarely, so that many runs mix none.
    Text run;
    const std::size_t length = rng.Between(60, 140);
    const TextView alphabet = rng.Chance(1, 2) ? TextView(u"1+-") : TextView(u"12+-+-x");
    for (std::size_t i = 0; i < length; ++i) {
      run += rng.Chance(1, 60) ? rng.Pick(u"\u00B7:/\\") : rng.Pick(alphabet);
    }
    const auto& context = contexts[rng.Below(std::size(contexts))];
    const Text field = Text(context[0]) + run + Text(context[1]);
    ASSERT_EQ(RunStages(field, native), RunStages(field, literal)) << Escaped(field);
  }
}

// A half crowded with parentheses and signs, the high operations rare, so that many layers
// pass; as many "(" as ")" (the literal rule needs that much), in any order, so that some
// close nothing.
Text CrowdedHalf(Rng& rng, std::size_t length) {
  Text half;
  std::size_t open = 0;
  for (std::size_t i = 0; i < length; ++i) {
    if (rng.Chance(2, 5) && open < length - i) {
      ++open;
      half += u'(';
      continue;
    }
    half += rng.Chance(1, 25) ? rng.Pick(u"\u00B7:/\\") : rng.Pick(u"1+-+-");
  }
  for (; open > 0; --open) half.insert(rng.Below(half.size() + 1), 1, u')');
  return half;
}

// Stages 17 and 18 over the field: the literal rule's notice and place, and those of the walk
// over single units.
::testing::AssertionResult AsTheLiteralRuleAndOneUnitAtATime(TextView field) {
  const Verdict verdict = RunStages(field, Stages().subspan(16, 2));
  const Verdict literal = RunStages(field, reference::Stages().subspan(16, 2));
  const Halves halves = SplitHalves(field);
  Finding walked = reference::MixingOneUnitAtATime(halves.x, halves.xAt);
  if (!walked) walked = reference::MixingOneUnitAtATime(halves.other, halves.otherAt);
  const Verdict walk = walked ? Verdict{18, walked.notice, walked.place()} : Verdict{0, Correct};
  if (verdict == literal && verdict == walk) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Escaped(field) << ": places " << ::testing::PrintToString(verdict.place) << ", literal "
         << ::testing::PrintToString(literal.place) << ", walked "
         << ::testing::PrintToString(walk.place);
}

// The walk learns what each run adds to its layer from bits a window of units at a time:
// texts crowded with parentheses, signs and operations, with halves of every length to
// 200, so that runs, rows of signs and groups cross the windows' edges everywhere.
TEST(OperationMixingRule, CrowdedTextsAsTheLiteralRuleJudgesThem) {
  Rng rng(1818);
  for (std::size_t length = 0; length <= 200; ++length) {
    for (int round = 0; round < 20; ++round) {
      const Text field = u"x" + CrowdedHalf(rng, length) + u"=" + CrowdedHalf(rng, rng.Below(70));
      ASSERT_TRUE(AsTheLiteralRuleAndOneUnitAtATime(field));
    }
  }
}

// A half of rows of "(" and rows of ")", up to 70 long, each parenthesis followed by a
// short run of signs, or of rare runs that mix. Before and between the rows, at times, a
// run of products or quotients longer than a window, which mixes with the signs of its
// layer. The rows of ")" may close more groups than are open, down past the wrapping group;
// the half ends with a row that evens the counts (the literal rule needs that much), and a
// row of "(" there opens groups that only the half's end closes, at times with a run that
// mixes.
Text RowsHalf(Rng& rng) {
  static constexpr TextView kRuns[] = {u"", u"2", u"2+", u"+2", u"-"};
  static constexpr TextView kMixing[] = {u"2\\2+", u"2:2\u00B7", u"+2/"};
  Text half;
  std::int64_t open = 0;  // "(" less ")" so far
  const auto row = [&](char16_t parenthesis, std::uint64_t length) {
    for (std::uint64_t i = 0; i < length; ++i) {
      half += parenthesis;
      half += rng.Chance(1, 60) ? kMixing[rng.Below(std::size(kMixing))]
                                : kRuns[rng.Below(std::size(kRuns))];
    }
    open += parenthesis == u'(' ? std::int64_t(length) : -std::int64_t(length);
  };
  const auto longRun = [&] {
    if (rng.Chance(1, 3)) {
      half += Repeat(rng.Chance(1, 2) ? u"2\u00B72" : u"2:2", 25);
    }
  };
  longRun();
  for (std::uint64_t rows = rng.Between(1, 6); rows > 0; --rows) {
    row(u'(', rng.Below(71));
    longRun();
    row(u')', rng.Below(71));
    longRun();
  }
  row(open > 0 ? u')' : u'(', static_cast<std::uint64_t>(open > 0 ? open : -open));
  if (rng.Chance(1, 2)) half += kMixing[0];
  return half;
}

// Nested groups open and close in rows, and a window whose parentheses are all of one kind
// is walked without a branch on their kind: rows of each kind that fill whole windows, a
// layer that mixes anywhere in them, groups past the wrapping one.
TEST(OperationMixingRule, RowsOfOneKindOfParenthesisAsTheLiteralRuleJudgesThem) {
  // A layer that mixes before a row of "(" that begins a window, with no run of its own
  // before the row: it keeps what it held. A layer that holds a product before a row of
  // groups and a sum after them, the row's last ")" in a window of ")" alone.
  for (const Text& field :
       {u"x=(2\\2+(1)" + Repeat(u"2", 70) + Repeat(u"(2+", 30) + u"1" + Repeat(u")", 31),
        u"x=1\u00B7" + Repeat(u"(2+", 30) + u"1" + Repeat(u")2", 30) + u"+" + Repeat(u"2", 70)}) {
    ASSERT_TRUE(AsTheLiteralRuleAndOneUnitAtATime(field));
  }
  Rng rng(4545);
  for (int round = 0; round < 200; ++round) {
    ASSERT_TRUE(AsTheLiteralRuleAndOneUnitAtATime(u"x=" + RowsHalf(rng)));
  }
}

// A window without parentheses inside a run is only asked which classes it holds: long runs
// that start at every offset of a window, after "(" or not, with signs that count and signs
// that do not, also at a window's first unit.
TEST(OperationMixingRule, RunsThroughWholeWindowsAsTheLiteralRuleJudgesThem) {
  const auto repeated = [](TextView part, std::size_t length) {
    Text text;
    while (text.size() < length) text += part;
    return text.substr(0, length);
  };
  const Text runs[] = {
      repeated(u"\u00B7+3", 200),                         // signs that never count
      repeated(u"\u00B7+-3", 200),                        // the second sign counts
      u"-" + repeated(u"2:", 200),                        // a first sign, after "("
      repeated(u":2", 64) + u"+2",                        // a sign a window later
      repeated(u"2:", 150) + u"/" + repeated(u"2:", 60),  // a second class once
      repeated(u"1+", 200) + u"\u00B7",                   // a sum, then a product
      repeated(u"+", 200),                                // a row of signs
  };
  for (std::size_t offset = 0; offset <= 70; ++offset) {
    const Text before = repeated(u"1+", offset);
    for (const Text& run : runs) {
      for (const TextView context : {u"(", u""}) {
        const Text field = u"x=" + before + Text(context) + run + (context.empty() ? u"" : u")");
        ASSERT_TRUE(AsTheLiteralRuleAndOneUnitAtATime(field));
      }
    }
  }
}

}  // namespace
}  // namespace brimt::testing
