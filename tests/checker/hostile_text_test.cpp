// Texts that no pupil types on purpose: control and format characters, lone surrogates,
// look-alikes, a million characters of one kind. Each gets its one verdict, without a
// crash or a hang.
#include <gtest/gtest.h>

#include "check_run.h"
#include "generators.h"
#include "text_printing.h"
#include "verdict_compare.h"

namespace brimt::testing {
namespace {

using enum Notice;

// The field is made when the test runs: a million-character text in every case would
// slow the start of every test process.
struct HostileCase {
  const char* name;
  Text (*field)();
  int stage;
  Notice notice;
};

class HostileField : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileField, GetsItsVerdict) {
  const HostileCase& c = GetParam();
  EXPECT_EQ(WithoutPlace(CheckRun(c.field())), (Verdict{c.stage, c.notice}));
}

constexpr std::size_t kMillion = 1000000;

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileField,
    ::testing::Values(
        HostileCase{"Nul", [] { return Text(u"x=3\0", 4); }, 4, PermittedCharacters},
        HostileCase{"OnlyNul", [] { return Text(1, u'\0'); }, 1, OneEqualsSign},
        HostileCase{"Delete", [] { return Text(u"x=\u007F3"); }, 4, PermittedCharacters},
        HostileCase{"Escape", [] { return Text(u"\u001Bx=3"); }, 4, PermittedCharacters},
        HostileCase{"LineSeparator", [] { return Text(u"x=3\u2028"); }, 4, PermittedCharacters},
        HostileCase{"RightToLeftMark", [] { return Text(u"\u200Fx=3"); }, 4, PermittedCharacters},
        HostileCase{"RightToLeftOverride", [] { return Text(u"x=\u202E3"); }, 4,
                    PermittedCharacters},
        HostileCase{"ByteOrderMark", [] { return Text(u"\uFEFFx=3"); }, 4, PermittedCharacters},
        HostileCase{"UnpairedLowSurrogate", [] { return Text(1, char16_t{0xDC00}) + u"x=3"; }, 4,
                    PermittedCharacters},
        HostileCase{"ReversedPair",
                    [] {
                      return u"x=" + Text{char16_t{0xDE00}, char16_t{0xD83D}} + u"3";
                    },
                    4, PermittedCharacters},
        HostileCase{"OnlySurrogates",
                    [] {
                      return Text{char16_t{0xD83D}, char16_t{0xDE00}};
                    },
                    1, OneEqualsSign},
        HostileCase{"FullwidthX", [] { return Text(u"\uFF58=3"); }, 2, OneX},
        HostileCase{"FullwidthEquals", [] { return Text(u"x\uFF1D3"); }, 1, OneEqualsSign},
        HostileCase{"MillionSpaces", [] { return Text(kMillion, u' '); }, 1, OneEqualsSign},
        HostileCase{"MillionSpacesAroundEquation",
                    [] { return Text(kMillion / 2, u' ') + u"x=3" + Text(kMillion / 2, u' '); }, 0,
                    Correct},
        HostileCase{"MillionEqualsSigns", [] { return Text(kMillion, u'='); }, 1, OneEqualsSign},
        HostileCase{"MillionTabs", [] { return u"x=3" + Text(kMillion, u'\t'); }, 4,
                    PermittedCharacters},
        HostileCase{"MillionNul", [] { return u"x=3" + Text(kMillion, u'\0'); }, 4,
                    PermittedCharacters},
        HostileCase{"MillionOpenings", [] { return Text(kMillion, u'(') + u"x=3"; }, 5,
                    ParenthesesInWhole},
        HostileCase{"MillionDigits", [] { return u"x=" + Text(kMillion, u'1'); }, 0, Correct},
        // One number with a point after every digit: its last point comes first in the
        // order of the point rules.
        HostileCase{"MillionDigitsWithPoints", [] { return u"x=" + Repeat(u"1.", kMillion / 2); },
                    8, NoPointLastInNumber},
        HostileCase{"HalfMillionTerms", [] { return u"x" + Repeat(u"+1", kMillion / 2) + u"=3"; },
                    0, Correct},
        HostileCase{"HalfMillionMixedOperations",
                    [] { return u"x" + Repeat(u"+1\u00B72", kMillion / 4) + u"=3"; }, 18,
                    AdditionNotMixed},
        // The innermost pair holds the x alone: a number in parentheses.
        HostileCase{
            "DeepNesting",
            [] { return Repeat(u"(", kMillion / 2) + u"x" + Repeat(u")", kMillion / 2) + u"=3"; },
            15, NoParenthesesAroundNumber},
        HostileCase{
            "DeepNestingWithTerms",
            [] { return Repeat(u"(1+", kMillion / 4) + u"x" + Repeat(u")", kMillion / 4) + u"=3"; },
            0, Correct},
        HostileCase{"ManyGroups",
                    [] { return u"x=" + Repeat(u"(1+2)\u00B7", kMillion / 6) + u"3"; }, 0,
                    Correct}),
    [](const auto& info) { return std::string(info.param.name); });

bool Permitted(char16_t c) { return Text(u"x0123456789.+-\u00B7:/\\=() ").find(c) != Text::npos; }

// Every 16-bit unit, alone and beside an otherwise correct equation: the counting stages
// decide all that are not permitted.
TEST(HostileField, EverySingleCharacter) {
  for (char32_t u = 0; u <= 0xFFFF; ++u) {
    const auto c = static_cast<char16_t>(u);
    const int alone = c == u'=' ? 2 : 1;
    EXPECT_EQ(CheckRun(Text(1, c)).stage, alone) << static_cast<unsigned>(u);
    if (Permitted(c)) continue;
    EXPECT_EQ(CheckRun(Text(u"x=3") + c).stage, 4) << static_cast<unsigned>(u);
    EXPECT_EQ(CheckRun(c + Text(u"x=3")).stage, 4) << static_cast<unsigned>(u);
  }
}

}  // namespace
}  // namespace brimt::testing
