// Stage 15: the token scan and its two passes.
#include "verdict_cases.h"

#include "tokens.h"

#include <optional>
#include <vector>

#include "generators.h"

namespace brimt::testing {
namespace {

using enum Notice;

const VerdictCase kCases[] = {
    // First pass: a number in parentheses.
    {"NumberInParentheses", u"x=(5)", 15, NoParenthesesAroundNumber},
    {"LedByTheFirstCharacter", u"(5)=x", 15, NoParenthesesAroundNumber},
    {"XInParentheses", u"5=(x)", 15, NoParenthesesAroundNumber},
    {"DecimalInParentheses", u"x=(1.5)", 15, NoParenthesesAroundNumber},
    // First pass: an x written together with other number characters.
    {"XAfterDigit", u"+3x=5", 15, NoXInsideNumber},
    {"XBeforeDigitsAtTheStart", u"x55=3", 15, NoXInsideNumber},
    {"FirstTokenOfThreeCharacters", u"3x=5", 0, Correct},
    {"LastCharacterCountsTwice", u"5=2x", 15, NoXInsideNumber},
    {"LastTokenWithoutX", u"x=12", 0, Correct},
    {"LastCharacterNotScanned", u"5=x", 0, Correct},
    // Second pass: parentheses around a half of one signed term.
    {"SignedTermRight", u"x=(+5)", 15, NoParenthesesAroundOneTermHalf},
    {"SignedTermLeft", u"(+5)=x", 15, NoParenthesesAroundOneTermHalf},
    {"SignedTermRightOfXHalf", u"x+1=(+5)", 15, NoParenthesesAroundOneTermHalf},
    {"SideOfTwoTerms", u"x=1+(+5)", 0, Correct},
    {"TwoTokenCharacters", u"x=(+55)", 0, Correct},
    {"SignBeforeClosing", u"(5+)=x", 15, NoParenthesesAroundOneTermHalf},
    // The first pass runs over the whole text before the second.
    {"FirstPassBeforeSecond", u"x=(5)+(+3)", 15, NoParenthesesAroundNumber},
    // A group that holds the x and an operation is no number.
    {"GroupHoldingXAndOperation", u"2\u00B7(x-3)=4", 0, Correct},
};

BRIMT_VERDICT_TABLE(NumberTokenRules, kCases);

TEST(NumberTokens, ShortTextsAreSafe) {
  for (const TextView t : {u"", u"(", u"()", u"x=", u"=x", u"(5", u")=("}) {
    EXPECT_EQ(NumberTokens(t), reference::NumberTokens(t)) << Escaped(t);
  }
}

// Texts longer than a window to put a lone group after: groups that are no numbers (each
// window holds a ")") and a sum without parentheses (no window does, so the first pass
// passes over them).
std::vector<Text> TextsBeforeLoneGroups() {
  Text groups, sum;
  while (groups.size() < 200) groups += u"(1+2)\u00B7";
  while (sum.size() < 200) sum += u"1+";
  return {groups, sum};
}

// The first pass finds a number in parentheses from bits a window at a time: texts crowded
// with parentheses, delimiters and number characters, of every length to 200, so that
// tokens cross the windows' edges everywhere, must get the literal rule's notice and place,
// and a number in parentheses the place of a walk over single units too.
TEST(NumberTokens, CrowdedTextsAsTheLiteralRuleJudgesThem) {
  Rng rng(15);
  for (std::size_t length = 0; length <= 200; ++length) {
    for (int round = 0; round < 20; ++round) {
      const Text t = Sprinkled(rng, length, 3, u"()", u"1111x+\u00B7=");
      const auto finding = NumberTokens(t);
      ASSERT_EQ(finding, reference::NumberTokens(t)) << Escaped(t);
      if (NoticeOf(finding) == NoParenthesesAroundNumber) {
        ASSERT_EQ(finding.place(), reference::NumberInParenthesesOneUnitAtATime(t)) << Escaped(t);
      }
    }
  }
  // Random texts find a number early; a lone one, at every offset after groups that are no
  // numbers or after a sum without parentheses, as long as a window or longer, must be
  // found across the windows' edges.
  for (const Text& before : TextsBeforeLoneGroups()) {
    for (std::size_t offset = 0; offset <= 140; ++offset) {
      for (const std::size_t digits : {0, 1, 2, 63, 64, 65, 70}) {
        // And the same without its "(", which is then no number in parentheses.
        for (const TextView opening : {u"(", u""}) {
          const Text t =
              Text(before.substr(0, offset)) + Text(opening) + Text(digits, u'1') + u")=x";
          const auto finding = NumberTokens(t);
          ASSERT_EQ(finding, reference::NumberTokens(t)) << Escaped(t);
          const auto place = NoticeOf(finding) == NoParenthesesAroundNumber
                                 ? std::optional(finding.place())
                                 : std::nullopt;
          ASSERT_EQ(place, reference::NumberInParenthesesOneUnitAtATime(t)) << Escaped(t);
        }
      }
    }
  }
}

// The second pass begins where the first pass, from its windows' bits, saw the first ")"
// with "(" three units before it and a sign one or two units before it: such a group at
// every offset, after texts of terms or of signs alone (each kind with a ")" in every window
// or in none), so that each of the units it reads falls on each side of a window's edge,
// must get the literal rule's notice and place. On the right of "=" it is the whole side; on
// the left, the one term of its side after signs, else one of several.
TEST(NumberTokens, SignedGroupsAcrossWindowEdgesAsTheLiteralRuleJudgesThem) {
  std::vector<Text> befores = TextsBeforeLoneGroups();
  Text signs, signsAndClosings;
  while (signs.size() < 200) signs += u"+-";
  while (signsAndClosings.size() < 200) signsAndClosings += u"+-)";
  befores.insert(befores.end(), {signs, signsAndClosings});
  for (const Text& before : befores) {
    for (std::size_t offset = 0; offset <= 140; ++offset) {
      const Text prefix = before.substr(0, offset);
      for (const TextView group : {u"(+1)", u"(1-)", u"(-x)", u"(+-)"}) {
        for (const Text& t : {prefix + u"x=" + Text(group), prefix + Text(group) + u"=x",
                              prefix + Text(group) + u"+1=x"}) {
          ASSERT_EQ(NumberTokens(t), reference::NumberTokens(t)) << Escaped(t);
        }
      }
    }
  }
}

}  // namespace
}  // namespace brimt::testing
