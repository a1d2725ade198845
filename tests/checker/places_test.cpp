// The place of every notice, through the whole check run: in the field's own text, spaces
// included, never splitting a surrogate pair.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "check_run.h"
#include "reference.h"
#include "text_printing.h"
#include "verdict_compare.h"

namespace brimt::testing {
namespace {

using enum Notice;

struct PlaceCase {
  const char* name;  // [A-Za-z0-9_] only
  TextView field;
  int stage;
  Notice notice;
  std::optional<Place> place;  // 16-bit units from 0, end exclusive
};

std::ostream& operator<<(std::ostream& os, const PlaceCase& c) {
  return os << c.name << " \"" << Escaped(c.field) << "\"";
}

constexpr std::nullopt_t kNone = std::nullopt;

const PlaceCase kCases[] = {
    // Stage 1 and 2: the second "=" or "x"; none when it is missing.
    {"SecondEquals", u"x=3=4", 1, OneEqualsSign, Place{3, 4}},
    {"SecondEqualsAmongSpaces", u" x = 3 = 4", 1, OneEqualsSign, Place{7, 8}},
    {"NoEquals", u"x3", 1, OneEqualsSign, kNone},
    {"SecondX", u"2x+x=3", 2, OneX, Place{3, 4}},
    {"NoX", u"3=4", 2, OneX, kNone},
    {"NoKnownTerm", u"x=", 3, KnownTerm, kNone},
    // Stage 4: the first character not permitted, a surrogate pair whole.
    {"Letter", u"x=3a", 4, PermittedCharacters, Place{3, 4}},
    {"PairOutsideTheBasicPlane", u"x = 3\U0001F600", 4, PermittedCharacters, Place{5, 7}},
    {"LoneHighSurrogate", u"x=3\xD800+1", 4, PermittedCharacters, Place{3, 4}},
    {"TabAfterSpaces", u"x = 3 \t", 4, PermittedCharacters, Place{6, 7}},
    // Stage 5: a parenthesis without partner, walked from the left.
    {"OpeningNeverClosed", u"x=(3", 5, ParenthesesInWhole, Place{2, 3}},
    {"ClosingOfNothing", u"x=3)", 5, ParenthesesInWhole, Place{3, 4}},
    {"OuterOpeningLeftOpen", u"((x=3)", 5, ParenthesesInWhole, Place{0, 1}},
    {"SecondClosing", u"(x = 3))", 5, ParenthesesInWhole, Place{7, 8}},
    // Stage 6: the same within the side whose counts differ.
    {"OpeningLeftOpenOnItsSide", u"x (= )3", 6, ParenthesesOnEachSide, Place{2, 3}},
    // Stage 7: the operation and what follows it.
    {"OperationThenOperation", u"3+\u00B74=x", 7, OperationStandsAlone, Place{1, 3}},
    {"OperationSignOperation", u"3+ +-4=x", 7, OperationStandsAlone, Place{1, 5}},
    // Stage 8: the number with the misplaced point.
    {"PointFirst", u"x=.5", 8, NoPointFirstInNumber, Place{2, 4}},
    {"PointLast", u"x=2+5.", 8, NoPointLastInNumber, Place{4, 6}},
    {"TwoPointsAmongSpaces", u"x = 1 . 2 . 3", 8, OnePointInNumber, Place{4, 13}},
    // Stage 10: the first or the last character of the half.
    {"FirstOfOtherHalf", u"x=\u00B73", 10, HalfFirstCharacter, Place{2, 3}},
    {"LastOfXHalf", u"x)(=3", 10, HalfLastCharacter, Place{2, 3}},
    // Stages 11 and 12: the signs.
    {"SignsBetweenOpenings", u"x=(+-(5))", 11, OneSignBetweenOpeningParentheses, Place{3, 5}},
    {"SignsAtTheStart", u"-+5=x", 12, OneSignBeforeFirstTerm, Place{0, 2}},
    {"SignsInAGroup", u"x=2\u00B7(-+3)", 12, OneSignBeforeFirstTerm, Place{5, 7}},
    // Stage 13: the ")" that comes before the first "(".
    {"ClosingTooEarly", u"x=2+)5(+3", 13, OpeningBeforeClosing, Place{4, 5}},
    // Stage 14: the parenthesis and its neighbour.
    {"OpeningLeftOfNumber", u"(2+1)3=x", 14, OpeningLeftOfNumber, Place{4, 6}},
    {"ClosingRightOfNumber", u"x=3(2+1)", 14, ClosingRightOfNumber, Place{2, 4}},
    {"ClosingLeftOfOperation", u"x=(\u00B73)", 14, ClosingLeftOfOperation, Place{2, 4}},
    {"OpeningRightOfOperation", u"x=(3\u00B7)", 14, OpeningRightOfOperation, Place{4, 6}},
    {"OpeningLeftOfOpening", u"x=(5) (3)", 14, OpeningLeftOfOpening, Place{4, 7}},
    {"OpeningRightOfOpening", u"x=()+3", 14, OpeningRightOfOpening, Place{2, 4}},
    {"ClosingLeftOfClosing", u"()=x+1", 14, ClosingLeftOfClosing, Place{0, 2}},
    // Stage 15: the number with its parentheses; the half.
    {"NumberInParentheses", u"x=(5)", 15, NoParenthesesAroundNumber, Place{2, 5}},
    {"XAfterPointInNumber", u"3.x=4", 15, NoXInsideNumber, Place{0, 3}},
    {"SignedTermHalfRight", u"x=(+5)", 15, NoParenthesesAroundOneTermHalf, Place{2, 6}},
    {"SignedTermHalfLeft", u"(+5)=x", 15, NoParenthesesAroundOneTermHalf, Place{0, 4}},
    // Stage 16: the outer pair.
    {"DoubleParenthesesAtTheStart", u"((1+2))=x", 16, NoDoubleParentheses, Place{0, 7}},
    {"DoubleParenthesesWithSign", u"x=-(-(1+2))", 16, NoDoubleParentheses, Place{3, 11}},
    // Stage 18: the group whose layer mixes, or the whole half for its top layer.
    {"TopLayerOfXHalf", u"2\u00B7x+1=5", 18, AdditionNotMixed, Place{0, 5}},
    {"TopLayerEndingInAGroup", u"x\u00B72+(1+3)=5", 18, AdditionNotMixed, Place{0, 9}},
    {"TopLayerOfXHalfOnTheRight", u"3=x\u00B72+1", 18, AdditionNotMixed, Place{2, 7}},
    {"InnerGroupFirst", u"(x:2\u00B73)\u00B74+1=5", 18, MultiplicationNotMixed, Place{0, 7}},
    {"GroupInOtherHalf", u"x=2\u00B7(3:1\u00B72)", 18, MultiplicationNotMixed, Place{4, 11}},
    {"DivisionMixedInGroup", u"x=(3:1/2)", 18, DivisionNotMixed, Place{2, 9}},
    {"TopLayerOfOtherHalf", u"x = 3/1\\2", 18, RaisingNotMixed, Place{4, 9}},
    {"RaisingMixedInGroup", u"x=4\u00B7(3/1\\2)", 18, RaisingNotMixed, Place{4, 11}},
    {"GroupRunsToTheEndOfItsHalf", u"x=(1+2))\u00B7(2+3\u00B74", 18, AdditionNotMixed,
     Place{9, 15}},
    // No rule broken: no place.
    {"Correct", u"2\u00B7(x-3)=4", 0, Correct, kNone},
};

class Places : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Places, MarkTheRuleInTheField) {
  const PlaceCase& c = GetParam();
  // The plain form of the run marks the same place.
  const Verdict plain = reference::CheckRun(c.field);
  EXPECT_EQ(plain, (Verdict{c.stage, c.notice, c.place}))
      << "the plain form, placed at " << ::testing::PrintToString(plain.place);
  const Verdict verdict = CheckRun(c.field);
  EXPECT_EQ(verdict.stage, c.stage);
  EXPECT_EQ(verdict.notice, c.notice);
  ASSERT_EQ(verdict.place.has_value(), c.place.has_value());
  if (!c.place) return;
  const auto marked = [&c](Place p) { return Escaped(c.field.substr(p.begin, p.end - p.begin)); };
  EXPECT_EQ(marked(*verdict.place), marked(*c.place))
      << "at " << verdict.place->begin << ".." << verdict.place->end;
  EXPECT_EQ(*verdict.place, *c.place);
}

INSTANTIATE_TEST_SUITE_P(Cases, Places, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Under CTest each row above runs in a process of its own; the window and brimt-check run
// one text after another. Nothing of one run may reach the next.
TEST(Places, VerdictDependsOnTheTextAlone) {
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
      const PlaceCase& c = kCases[pass == 0 ? i : std::size(kCases) - 1 - i];
      const Verdict verdict = CheckRun(c.field);
      EXPECT_EQ(verdict, (Verdict{c.stage, c.notice, c.place})) << c;
    }
  }
}

// Every notice that a field can reach has a row above.
TEST(Places, TableCoversEveryReachableNotice) {
  for (const Notice notice : AllNotices()) {
    if (notice == ClosingRightOfClosing) continue;  // stopped by earlier stages in every field
    bool found = false;
    for (const PlaceCase& c : kCases) found = found || c.notice == notice;
    EXPECT_TRUE(found) << Escaped(NoticeText(notice));
  }
}

}  // namespace
}  // namespace brimt::testing
