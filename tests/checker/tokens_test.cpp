// Stage 15: the token scan and its two passes.
#include "verdict_cases.h"

#include "tokens.h"

namespace brimt::testing {
namespace {

using enum Notice;

const VerdictCase kCases[] = {
    // First pass: a number in parentheses.
    {"NumberInParentheses", u"x=(5)", 15, ParenthesesAroundNumber},
    {"LedByTheFirstCharacter", u"(5)=x", 15, ParenthesesAroundNumber},
    {"XInParentheses", u"5=(x)", 15, ParenthesesAroundNumber},
    {"DecimalInParentheses", u"x=(1.5)", 15, ParenthesesAroundNumber},
    // First pass: an x written together with other number characters.
    {"XAfterDigit", u"+3x=5", 15, XInsideNumber},
    {"XBeforeDigitsAtTheStart", u"x55=3", 15, XInsideNumber},
    {"FirstTokenOfThreeCharacters", u"3x=5", 0, Correct},
    {"LastCharacterCountsTwice", u"5=2x", 15, XInsideNumber},
    {"LastTokenWithoutX", u"x=12", 0, Correct},
    {"LastCharacterNotScanned", u"5=x", 0, Correct},
    // Second pass: parentheses around a half of one signed term.
    {"SignedTermRight", u"x=(+5)", 15, ParenthesesAroundOneTermHalf},
    {"SignedTermLeft", u"(+5)=x", 15, ParenthesesAroundOneTermHalf},
    {"SignedTermRightOfXHalf", u"x+1=(+5)", 15, ParenthesesAroundOneTermHalf},
    {"SideOfTwoTerms", u"x=1+(+5)", 0, Correct},
    {"TwoTokenCharacters", u"x=(+55)", 0, Correct},
    {"SignBeforeClosing", u"(5+)=x", 15, ParenthesesAroundOneTermHalf},
    // The first pass runs over the whole text before the second.
    {"FirstPassBeforeSecond", u"x=(5)+(+3)", 15, ParenthesesAroundNumber},
    // A group that holds the x and an operation is no number.
    {"GroupHoldingXAndOperation", u"2\u00B7(x-3)=4", 0, Correct},
};

BRIMT_VERDICT_TABLE(NumberTokenRules, kCases);

TEST(NumberTokens, ShortTextsAreSafe) {
  for (const TextView t : {u"", u"(", u"()", u"x=", u"=x", u"(5", u")=("}) {
    EXPECT_EQ(NoticeOf(NumberTokens(t)), reference::NumberTokens(t)) << Escaped(t);
  }
}

}  // namespace
}  // namespace brimt::testing
