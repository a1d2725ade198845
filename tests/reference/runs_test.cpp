// The text run helpers over the number characters.
#include <gtest/gtest.h>

#include "decimal.h"
#include "runs.h"
#include "text_printing.h"
#include "tokens.h"

namespace brimt::reference {
namespace {

using testing::Escaped;

// Each row gives the runs of number characters, each closed by "#", and their count in decimal;
// "X1" and "IJ" show that not every capital letter is a number character.
TEST(TextRuns, SplitAndCount) {
  const struct {
    TextView text, runs, count;
  } cases[] = {
      {u"", u"", u"0"},
      {u"+-(", u"", u"0"},
      {u")", u"", u"0"},
      {u"12+34", u"12#34#", u"2"},
      {u"+12", u"12#", u"1"},
      {u"12+", u"12#", u"1"},
      {u"1-2--3", u"1#2#3#", u"3"},
      {u"1.5x+(2)", u"1.5x#2#", u"2"},
      {u"X1", u"1#", u"1"},
      {u"ABCDEFGHKyz", u"ABCDEFGHKyz#", u"1"},
      {u"IJ", u"", u"0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitRuns(NumberChars.text(), c.text), c.runs) << Escaped(c.text);
    EXPECT_EQ(CountRuns(NumberChars.text(), c.text), c.count) << Escaped(c.text);
    // The check run counts a side's terms its own way.
    EXPECT_EQ(ToDecimal(static_cast<std::int64_t>(TermCount(c.text))), c.count);
  }
}

// The alphabet is taken as given, so characters above U+00FF still form runs, and "+" still ends
// one.
TEST(TextRuns, AlphabetBeyondLatin1) {
  EXPECT_EQ(SplitRuns(u"\u00E6\u4E2D", u"\u4E2D\u00E6+\u4E2D"), u"\u4E2D\u00E6#\u4E2D#");
}

TEST(TextRuns, ReverseText) {
  EXPECT_EQ(ReverseText(u""), u"");
  EXPECT_EQ(ReverseText(u"12,3"), u"3,21");
  EXPECT_EQ(ReverseText(u"a"), u"a");
}

TEST(DecimalText, RoundTripsAndRejects) {
  for (const std::int64_t n :
       {std::int64_t{0}, std::int64_t{7}, std::int64_t{-1}, std::int64_t{1234567890123},
        std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    EXPECT_EQ(ToNumber(ToDecimal(n)), n);
  }
  EXPECT_EQ(ToDecimal(-42), u"-42");
  // The rejected texts show that ToNumber takes no empty text, lone sign, leading "+" or space,
  // trailing letter, value one above the int64 maximum, or digit outside ASCII.
  for (const TextView bad :
       {u"", u"-", u"]", u"1a", u" 1", u"+1", u"9223372036854775808", u"1\u0660"}) {
    EXPECT_THROW(ToNumber(bad), ConversionError) << Escaped(bad);
  }
}

}  // namespace
}  // namespace brimt::reference
