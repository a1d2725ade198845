// brimt-check --where: the place as columns with --tsv, as a line of "^" without.
#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

#include "batch.h"
#include "check_run.h"
#include "fake_streams.h"
#include "generators.h"
#include "utf8.h"

namespace {

using namespace brimt::cli;
using namespace brimt::cli::fakes;

struct Output {
  int status;
  std::string out;
  std::string err;
};

Output RunWhere(std::vector<std::string_view> args, std::string input,
                const CheckFunction& check = brimt::CheckRun) {
  StringInput in(std::move(input));
  StringOutput out;
  StringOutput err;
  const int status = RunBatch(args, Streams{in, out, err}, check);
  return {status, out.text, err.text};
}

struct WhereCase {
  const char* name;
  std::string input;  // one line
  std::string tsv;    // the --tsv --where line
  std::string shown;  // the --where lines
};

class Where : public testing::TestWithParam<WhereCase> {};

TEST_P(Where, ShowsThePlace) {
  const WhereCase& c = GetParam();
  EXPECT_EQ(RunWhere({"--tsv", "--where"}, c.input + "\n").out, c.tsv + "\n");
  EXPECT_EQ(RunWhere({"--where"}, c.input + "\n").out, c.shown);
}

const std::string kMixed =
    "Tilleggjing ogell fråtrekkjing kan ikkje stå saman med andre gjerningar enn seg sjølv "
    "innbyrdes det same laget.";
const std::string kPermitted = "Bruk kun teikna; x0123456789.+-·:/\\=().";

INSTANTIATE_TEST_SUITE_P(
    Cases, Where,
    testing::Values(
        WhereCase{"NoPlaceForSuccess", "x=3", "0\tBrimtet er rett.\t0\t0",
                  "x=3\nBrimtet er rett.\n"},
        WhereCase{"NoPlaceForAMissingEquals", "x3", "1\tBrimtet skal ha eitt likheitsteikn.\t0\t0",
                  "x3\nBrimtet skal ha eitt likheitsteikn.\n"},
        // Columns count the line as given, spaces included, and "·" as one character.
        WhereCase{"SpacesCount", " x = 3 = 4", "1\tBrimtet skal ha eitt likheitsteikn.\t8\t8",
                  " x = 3 = 4\n       ^\nBrimtet skal ha eitt likheitsteikn.\n"},
        WhereCase{"MiddleDotIsOneColumn", "2·x+1=5", "18\t" + kMixed + "\t1\t5",
                  "2·x+1=5\n^^^^^\n" + kMixed + "\n"},
        // A character outside the basic plane is one column.
        WhereCase{"PairIsOneColumn", "x=\xF0\x9F\x98\x80+(1", "4\t" + kPermitted + "\t3\t3",
                  "x=\xF0\x9F\x98\x80+(1\n  ^\n" + kPermitted + "\n"},
        WhereCase{"AfterAPair", "\xF0\x9F\x98\x80x=3", "4\t" + kPermitted + "\t1\t1",
                  "\xF0\x9F\x98\x80x=3\n^\n" + kPermitted + "\n"},
        // Tabs before the place stay tabs, so the "^" lines up in a terminal.
        WhereCase{"TabBeforeThePlace", "\tx=3a", "4\t" + kPermitted + "\t1\t1",
                  "\tx=3a\n^\n" + kPermitted + "\n"},
        // Control characters are not sent to the terminal.
        WhereCase{"EscapeIsShownHarmless", "x=3\x1B[2J", "4\t" + kPermitted + "\t4\t4",
                  "x=3\xEF\xBF\xBD[2J\n   ^\n" + kPermitted + "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WhereFailures, KeepFourColumnsAndNoEcho) {
  const Output invalid = RunWhere({"--tsv", "--where"}, "\xFF\nx=3\n");
  EXPECT_EQ(invalid.out,
            "-\t" + std::string(kInvalidUtf8Line) + "\t0\t0\n" + "0\tBrimtet er rett.\t0\t0\n");
  EXPECT_EQ(invalid.status, kFailure);
  EXPECT_EQ(RunWhere({"--where"}, "\xFF\n").out, std::string(kInvalidUtf8Line) + "\n");
}

TEST(WhereFailures, PlaceOutsideTheTextIsAFailedRun) {
  const auto outside = [](brimt::TextView t) {
    return brimt::Verdict{1, brimt::Notice::OneEqualsSign, brimt::Place{0, t.size() + 1}};
  };
  const Output r = RunWhere({"--tsv", "--where", "x=3"}, "", outside);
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
  const Output r = RunWhere({"--tsv", "--where"}, input);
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
