// brimt-check --where: the place as columns with --tsv, as a line of "^" without.
#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "batch.h"
#include "check_run.h"
#include "generators.h"
#include "run_cli.h"
#include "terminal.h"
#include "utf8.h"

namespace {

using namespace brimt::cli;
using namespace brimt::cli::fakes;

const std::string kMixed =
    "Tilleggjing ogell fråtrekkjing kan ikkje stå saman med andre gjerningar enn seg sjølv "
    "innbyrdes det same laget.";
const std::string kPermitted = "Bruk kun teikna; x0123456789.+-·:/\\=().";
const std::string kOneEquals = "Brimtet skal ha eitt likheitsteikn.";
const std::string kReplacement = "\xEF\xBF\xBD";

// One line's place: with --tsv --where the columns of its first and last character (0 0
// for none); with --where alone the line as shown, a line of "^" under the place, and the
// notice.
struct WhereCase {
  const char* name;
  std::string input;  // one line
  int stage;
  std::string notice;
  int first;
  int last;
  std::string marks;       // the "^" line; empty: none
  std::string shown = "";  // the line as --where shows it, where that is not the input
};

class Where : public testing::TestWithParam<WhereCase> {};

TEST_P(Where, ShowsThePlace) {
  const WhereCase& c = GetParam();
  const std::string columns = std::to_string(c.first) + "\t" + std::to_string(c.last);
  EXPECT_EQ(RunCli({"--tsv", "--where"}, c.input + "\n").out,
            std::to_string(c.stage) + "\t" + c.notice + "\t" + columns + "\n");
  const std::string marks = c.marks.empty() ? "" : c.marks + "\n";
  EXPECT_EQ(RunCli({"--where"}, c.input + "\n").out,
            (c.shown.empty() ? c.input : c.shown) + "\n" + marks + c.notice + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Where,
    testing::Values(
        WhereCase{"NoPlaceForSuccess", "x=3", 0, "Brimtet er rett.", 0, 0, ""},
        WhereCase{"NoPlaceForAMissingEquals", "x3", 1, kOneEquals, 0, 0, ""},
        // Columns count the line as given, spaces included, and "·" as one character.
        WhereCase{"SpacesCount", " x = 3 = 4", 1, kOneEquals, 8, 8, "       ^"},
        WhereCase{"MiddleDotIsOneColumn", "2·x+1=5", 18, kMixed, 1, 5, "^^^^^"},
        // The columns count characters, a pair as one; the "^" line follows the terminal,
        // where an emoji, a CJK character or a fullwidth digit takes two columns and a
        // combining mark none.
        WhereCase{"PairIsOneCharacterTwoColumnsWide", "x=\xF0\x9F\x98\x80+(1", 4, kPermitted, 3, 3,
                  "  ^^"},
        WhereCase{"AfterAPair", "\xF0\x9F\x98\x80x=3", 4, kPermitted, 1, 1, "^^"},
        WhereCase{"AfterAWideCharacter", "\xE4\xB8\xAD=x=3", 1, kOneEquals, 4, 4, "    ^"},
        WhereCase{"AfterAFullwidthDigit", "x=\xEF\xBC\x93=3", 1, kOneEquals, 4, 4, "    ^"},
        WhereCase{"AfterACombiningMark", "x\xCC\x81=3=4", 1, kOneEquals, 5, 5, "   ^"},
        // A place that takes no column of its own is marked on the character it is drawn on.
        WhereCase{"CombiningMarkIsThePlace", "x=3\xCC\x81", 4, kPermitted, 4, 4, "  ^"},
        // Tabs before the place stay tabs, so the "^" lines up in a terminal; a tab that is
        // the place gets one.
        WhereCase{"TabBeforeThePlace", "\tx=\xE4\xB8\xAD\t=3=4", 1, kOneEquals, 6, 6, "\t    \t^"},
        WhereCase{"TabIsThePlace", "\tx=3a", 4, kPermitted, 1, 1, "^"},
        // Control and format characters are not sent to the terminal: neither an escape
        // sequence nor a bidirectional control can change what it shows.
        WhereCase{"EscapeIsShownHarmless", "x=3\x1B[2J", 4, kPermitted, 4, 4, "   ^",
                  "x=3" + kReplacement + "[2J"},
        WhereCase{"BidiControlsAreShownHarmless", "x=3\xE2\x80\xAE=4\xE2\x81\xA6", 1, kOneEquals, 5,
                  5, "    ^", "x=3" + kReplacement + "=4" + kReplacement},
        WhereCase{"TagOutsideTheBasicPlaneIsOneReplacement", "x=3\xF3\xA0\x81\x81", 4, kPermitted,
                  4, 4, "   ^", "x=3" + kReplacement}),
    [](const auto& info) { return std::string(info.param.name); });

// Every character that could act on a terminal or reorder the line is hidden; what a
// pupil may type otherwise is shown as it is.
TEST(Terminal, HidesWhatActsOnTheTerminal) {
  for (const char32_t c :
       {U'\0',         U'\x1B',       U'\x7F',         U'\x9B',   U'\u00AD', U'\u061C',
        U'\u200B',     U'\u200D',     U'\u200E',       U'\u200F', U'\u2028', U'\u2029',
        U'\u202A',     U'\u202E',     U'\u2060',       U'\u2066', U'\u2069', U'\uFEFF',
        U'\U000E0001', U'\U000E007F', char32_t{0xD800}}) {
    EXPECT_TRUE(Hidden(c)) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(DisplayWidth(c), 1) << std::hex << static_cast<unsigned>(c);  // as U+FFFD
  }
  for (const char32_t c : {U'\t', U' ', U'x', U'\u00A0', U'\u00B7', U'\u00E5', U'\u0301', U'\u4E2D',
                           U'\uFFFD', U'\U0001F600'}) {
    EXPECT_FALSE(Hidden(c)) << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_EQ(ShownSafely("--a\x1B]0;x\x07\xE2\x80\xAE\xC3"),
            "--a\xEF\xBF\xBD]0;x\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Terminal, DisplayWidth) {
  const struct {
    char32_t c;
    int width;
  } cases[] = {
      {U'x', 1},      {U'\u00B7', 1},     {U'\u00E5', 1},     {U'\u0416', 1},     {U'\u0301', 0},
      {U'\u20DD', 0}, {U'\u0E31', 0},     {U'\uFE0F', 0},     {U'\U000E0100', 0}, {U'\u1160', 0},
      {U'\u1100', 2}, {U'\uAC00', 2},     {U'\u3000', 2},     {U'\u4E2D', 2},     {U'\uFF13', 2},
      {U'\uFF61', 1}, {U'\U0001F600', 2}, {U'\U00020000', 2}, {U'\u2603', 1},     {U'\uFFFD', 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayWidth(c.c), c.width) << std::hex << static_cast<unsigned>(c.c);
  }
}

TEST(WhereFailures, KeepFourColumnsAndNoEcho) {
  const CliResult invalid = RunCli({"--tsv", "--where"}, "\xFF\nx=3\n");
  EXPECT_EQ(invalid.out,
            "-\t" + std::string(kInvalidUtf8Line) + "\t0\t0\n" + "0\tBrimtet er rett.\t0\t0\n");
  EXPECT_EQ(invalid.status, kFailure);
  EXPECT_EQ(RunCli({"--where"}, "\xFF\n").out, std::string(kInvalidUtf8Line) + "\n");
}

TEST(WhereFailures, PlaceOutsideTheTextIsAFailedRun) {
  const auto outside = [](brimt::TextView t) {
    return brimt::Verdict{1, brimt::Notice::OneEqualsSign, brimt::Place{0, t.size() + 1}};
  };
  const CliResult r = RunCli({"--tsv", "--where", "x=3"}, "", outside);
  EXPECT_EQ(r.out, "-\t" + std::string(kFailedRunLine) + "\t0\t0\n");
  EXPECT_EQ(r.err, "brimt-check: argument 3: tilsynet gav ein stad utanfor brimtet.\n");
  EXPECT_EQ(r.status, kFailure);
}

// Many generated texts: one line each, four columns, the place inside its line.
TEST(WhereOnGeneratedInput, EveryLineHasFourColumnsInRange) {
  brimt::testing::Rng rng(20261215);
  std::vector<std::u16string> texts;
  std::string input;
  while (texts.size() < 20000) {
    std::u16string t = brimt::testing::RandomText(rng, 60);
    if (t.find_first_of(u"\n\r") != std::u16string::npos) continue;
    input += ToUtf8(t) + "\n";
    texts.push_back(std::move(t));
  }
  const CliResult r = RunCli({"--tsv", "--where"}, input);
  std::istringstream lines(r.out);
  std::size_t n = 0;
  std::size_t placed = 0;
  for (std::string line; std::getline(lines, line); ++n) {
    ASSERT_LT(n, texts.size());
    std::vector<std::string> columns;
    std::istringstream fields(line);
    for (std::string f; std::getline(fields, f, '\t');) columns.push_back(f);
    ASSERT_EQ(columns.size(), 4u) << line;
    const auto number = [](const std::string& s) {
      std::size_t v = 0;
      const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
      EXPECT_TRUE(error == std::errc{} && end == s.data() + s.size()) << s;
      return v;
    };
    const std::size_t stage = number(columns[0]);
    const std::size_t first = number(columns[2]);
    const std::size_t last = number(columns[3]);
    EXPECT_LE(stage, 18u);
    // Characters of the line as given: the UTF-8 bytes that begin one.
    std::size_t characters = 0;
    for (const char b : ToUtf8(texts[n])) characters += (b & 0xC0) != 0x80 ? 1 : 0;
    if (first == 0) {
      EXPECT_EQ(last, 0u) << line;
    } else {
      ++placed;
      EXPECT_LE(first, last) << line;
      EXPECT_LE(last, characters) << line;
    }
  }
  EXPECT_EQ(n, texts.size());
  EXPECT_GT(placed, texts.size() / 2);
}

}  // namespace
