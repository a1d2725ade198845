// Inputs that no pupil types on purpose, through the check run and the batch checker:
// each must end in one verdict (or a clear error), never a crash, hang or lost line.
#include <gtest/gtest.h>

#include <string>

#include "batch.h"
#include "check_run.h"
#include "fake_streams.h"
#include "utf8.h"

namespace {

using brimt::cli::fakes::StringInput;
using brimt::cli::fakes::StringOutput;

using brimt::CheckRun;
using brimt::Text;

constexpr int kAnyStage = -1;

bool Permitted(char16_t c) { return Text(u"x0123456789.+-\u00B7:/\\=() ").find(c) != Text::npos; }

void ExpectSoundVerdict(const Text& field, int expected_stage) {
  const brimt::Verdict v = CheckRun(field);
  EXPECT_TRUE(v.stage >= 0 && v.stage <= 18 && v.stage != 9 && v.stage != 17) << v.stage;
  EXPECT_EQ(v.stage == 0, v.correct());
  EXPECT_FALSE(v.text().empty());
  if (expected_stage != kAnyStage) {
    EXPECT_EQ(v.stage, expected_stage);
  }
}

// The field is made when the test runs: a million-character text in every case would
// slow the start of every test process.
struct HostileCase {
  const char* name;
  Text (*field)();
  int stage;
};

class HostileField : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileField, GetsOneVerdict) { ExpectSoundVerdict(GetParam().field(), GetParam().stage); }

Text Repeat(std::u16string_view part, std::size_t times) {
  Text t;
  t.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) t += part;
  return t;
}

constexpr std::size_t kMillion = 1000000;

INSTANTIATE_TEST_SUITE_P(
    Cli, HostileField,
    testing::Values(
        HostileCase{"Empty", [] { return Text(); }, 1},
        HostileCase{"OnlySpaces", [] { return Text(u"     "); }, 1},
        HostileCase{"Nul", [] { return Text(u"x=3\0", 4); }, 4},
        HostileCase{"OnlyNul", [] { return Text(1, u'\0'); }, 1},
        HostileCase{"Delete", [] { return Text(u"x=\u007F3"); }, 4},
        HostileCase{"Escape", [] { return Text(u"\u001Bx=3"); }, 4},
        HostileCase{"LineSeparator", [] { return Text(u"x=3\u2028"); }, 4},
        HostileCase{"RightToLeftMark", [] { return Text(u"\u200Fx=3"); }, 4},
        HostileCase{"RightToLeftOverride", [] { return Text(u"x=\u202E3"); }, 4},
        HostileCase{"ByteOrderMark", [] { return Text(u"\uFEFFx=3"); }, 4},
        HostileCase{"UnpairedHighSurrogate", [] { return u"x=3" + Text(1, char16_t{0xD800}); }, 4},
        HostileCase{"UnpairedLowSurrogate", [] { return Text(1, char16_t{0xDC00}) + u"x=3"; }, 4},
        HostileCase{"ReversedPair",
                    [] {
                      return u"x=" + Text{char16_t{0xDE00}, char16_t{0xD83D}} + u"3";
                    },
                    4},
        HostileCase{"PairedSurrogates", [] { return Text(u"x=3\U0001F600"); }, 4},
        HostileCase{"OnlySurrogates",
                    [] {
                      return Text{char16_t{0xD83D}, char16_t{0xDE00}};
                    },
                    1},
        HostileCase{"FullwidthX", [] { return Text(u"\uFF58=3"); }, 2},
        HostileCase{"FullwidthEquals", [] { return Text(u"x\uFF1D3"); }, 1},
        HostileCase{"MillionSpaces", [] { return Text(kMillion, u' '); }, 1},
        HostileCase{"MillionSpacesAroundEquation",
                    [] { return Text(kMillion / 2, u' ') + u"x=3" + Text(kMillion / 2, u' '); }, 0},
        HostileCase{"MillionEqualsSigns", [] { return Text(kMillion, u'='); }, 1},
        HostileCase{"MillionTabs", [] { return u"x=3" + Text(kMillion, u'\t'); }, 4},
        HostileCase{"MillionNul", [] { return u"x=3" + Text(kMillion, u'\0'); }, 4},
        HostileCase{"MillionOpenings", [] { return Text(kMillion, u'(') + u"x=3"; }, 5},
        HostileCase{"MillionDigits", [] { return u"x=" + Text(kMillion, u'1'); }, kAnyStage},
        HostileCase{"MillionDigitsWithPoints", [] { return u"x=" + Repeat(u"1.", kMillion / 2); },
                    kAnyStage},
        HostileCase{"HalfMillionTerms", [] { return u"x" + Repeat(u"+1", kMillion / 2) + u"=3"; },
                    kAnyStage},
        HostileCase{"HalfMillionMixedOperations",
                    [] { return u"x" + Repeat(u"+1\u00B72", kMillion / 4) + u"=3"; }, kAnyStage},
        HostileCase{
            "DeepNesting",
            [] { return Repeat(u"(", kMillion / 2) + u"x" + Repeat(u")", kMillion / 2) + u"=3"; },
            kAnyStage},
        HostileCase{
            "DeepNestingWithTerms",
            [] { return Repeat(u"(1+", kMillion / 4) + u"x" + Repeat(u")", kMillion / 4) + u"=3"; },
            kAnyStage},
        HostileCase{"ManyGroups",
                    [] { return u"x=" + Repeat(u"(1+2)\u00B7", kMillion / 6) + u"3"; }, kAnyStage}),
    [](const auto& info) { return std::string(info.param.name); });

// Every 16-bit unit, beside an otherwise correct equation: the counting stages decide
// all that are not permitted.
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

// The batch checker in-process over the same kinds of line, one line each: the output
// keeps one line per input and nothing is lost.

TEST(HostileBatch, OneOutputLinePerInputLine) {
  const std::string lines[] = {
      "",
      "   ",
      std::string("x=3\0", 4),
      "\x01\x02\x03",
      "\xE2\x80\x8Fx=3",
      "\xED\xA0\x80",  // an encoded surrogate: invalid
      "x=3\xF0\x9F\x98\x80",
      std::string(kMillion, ' '),
      "x=" + std::string(kMillion, '1'),
      std::string(kMillion / 2, '(') + "x" + std::string(kMillion / 2, ')') + "=3",
      "x=3",
  };
  std::string input;
  std::string expected;
  for (const std::string& line : lines) {
    input += line + "\n";
    std::u16string text;
    expected += brimt::cli::DecodeUtf8(line, text) ? brimt::cli::ToUtf8(CheckRun(text).text())
                                                   : std::string(brimt::cli::kInvalidUtf8Line);
    expected += "\n";
  }
  StringInput in(input);
  StringOutput out;
  StringOutput err;
  const brimt::cli::Streams io{in, out, err};
  EXPECT_EQ(brimt::cli::RunBatch({}, io, CheckRun), brimt::cli::kFailure);
  EXPECT_EQ(out.text, expected);
  EXPECT_EQ(err.text, "brimt-check: linje 6: teksten er ikkje gyldig UTF-8 og er hoppa over.\n");
}

}  // namespace
