// brimt-check --explain: every rule notice followed by its explanation and example pair,
// and --rules --explain with the whole table, readable and as six tab-separated columns.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "batch.h"
#include "check_run.h"
#include "expected_output.h"
#include "explanations.h"
#include "run_cli.h"
#include "utf8.h"

namespace {

using namespace brimt::cli;
using namespace brimt::cli::fakes;
using brimt::Explanation;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t CharacterCount(const std::string& utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Checks the explanation block of `row` at lines[at...] with `indent`, and returns the
// index of the first line after it. The wrapped text must join back to the table's text
// with no word lost, and the carets must stand under the place of the wrong example.
std::size_t ExpectBlock(const std::vector<std::string>& lines, std::size_t at,
                        const Explanation& row, const std::string& indent) {
  std::string joined;
  while (at < lines.size() && !lines[at].starts_with(indent + "Galt: ") && !lines[at].empty()) {
    EXPECT_TRUE(lines[at].starts_with(indent)) << lines[at];
    EXPECT_NE(lines[at][indent.size()], ' ') << lines[at];
    EXPECT_LE(CharacterCount(lines[at]), 79u) << lines[at];
    if (!joined.empty()) joined += ' ';
    joined += lines[at].substr(indent.size());
    ++at;
  }
  EXPECT_EQ(joined, row.text);
  if (row.wrong.empty()) return at;
  EXPECT_EQ(lines.at(at++), indent + "Galt: " + ToUtf8(row.wrong));
  if (row.place) {
    const std::string carets =
        std::string(row.place->begin, ' ') + std::string(row.place->end - row.place->begin, '^');
    EXPECT_EQ(lines.at(at++), indent + "      " + carets);
  }
  EXPECT_EQ(lines.at(at++), indent + "Rett: " + ToUtf8(row.right));
  return at;
}

// Each wrong example of the table, checked with --explain, with and without --where.
TEST(Explain, EveryRuleNoticeIsFollowedByItsExplanation) {
  for (const Explanation& row : brimt::Explanations()) {
    if (row.wrong.empty()) continue;
    const std::string wrong = ToUtf8(row.wrong);
    SCOPED_TRACE(wrong);
    const std::string notice = ToUtf8(brimt::NoticeText(row.notice));
    for (const bool where : {false, true}) {
      std::vector<std::string_view> args = {"--explain", wrong};
      if (where) args.insert(args.begin(), "--where");
      const CliResult r = RunCli(args);
      EXPECT_EQ(r.status, kRuleBroken);
      const std::vector<std::string> lines = Lines(r.out);
      std::size_t at = 0;
      if (where) {
        EXPECT_EQ(lines.at(at++), wrong);
        if (row.place) ++at;  // the caret line of --where itself
      }
      EXPECT_EQ(lines.at(at++), notice);
      at = ExpectBlock(lines, at, row, "    ");
      ASSERT_EQ(lines.size(), at + 1) << r.out;
      EXPECT_EQ(lines.back(), "");
    }
  }
}

// "Brimtet er rett." and a line without a verdict get no explanation; the lines around
// them keep their order.
TEST(Explain, OnlyBrokenRulesAreExplained) {
  const CliResult r = RunCli({"--explain"}, "x=3\n\xFF\nx=3=4\nx=3\n");
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0] + '\n', kRett);
  EXPECT_EQ(lines[1] + '\n', kInvalid);
  EXPECT_EQ(lines[2] + '\n', kStage1);
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.back() + '\n', kRett);
  EXPECT_EQ(r.status, kFailure);
  EXPECT_EQ(RunCli({"--explain", "x=3"}).out, kRett);
}

TEST(Explain, TsvGoesWithRulesOnly) {
  const CliResult r = RunCli({"--explain", "--tsv", "x=3"});
  EXPECT_EQ(r.status, kFailure);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "brimt-check: «--explain» med «--tsv» går berre saman med «--rules».\n");
  EXPECT_NE(RunCli({"--help"}).out.find("--explain"), std::string::npos);
}

// The rule book: under each quoted rule notice its explanation block and an empty line;
// nothing under "Brimtet er rett." or a stage that only prepares data.
TEST(Explain, RulesExplainedGiveEveryRowUnderItsNotice) {
  const CliResult r = RunCli({"--rules", "--explain"});
  EXPECT_EQ(r.status, kAllCorrect);
  const std::vector<std::string> lines = Lines(r.out);
  std::size_t found = 0;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (!lines[at].starts_with("    «")) continue;
    const std::string quoted = lines[at].substr(6, lines[at].size() - 6 - 2);
    if (quoted == "Brimtet er rett.") {
      EXPECT_EQ(at + 1, lines.size());
      continue;
    }
    const Explanation& row = brimt::Explanations()[found++];
    EXPECT_EQ(quoted, ToUtf8(brimt::NoticeText(row.notice)));
    const std::size_t after = ExpectBlock(lines, at + 1, row, "      ");
    ASSERT_LT(after, lines.size());
    EXPECT_EQ(lines[after], "");
  }
  EXPECT_EQ(found, brimt::Explanations().size());
  EXPECT_NE(r.out.find(" 9  skil halvbrimta ved likheitsteiknet\n    (ingen melding"),
            std::string::npos);
}

// Before the rules, the introduction and the glossary: every entry on a line of its own
// (its symbols quoted, a long entry wrapped with a deeper indent), none wider than a
// terminal, and nothing of it in the tab-separated rule book.
TEST(Explain, RulesExplainedBeginWithTheGlossary) {
  const std::string out = RunCli({"--rules", "--explain"}).out;
  const std::string book = out.substr(0, out.find("\n 1  "));
  const std::vector<std::string> lines = Lines(book);
  std::size_t entry = 0;
  for (const std::string& line : lines) {
    EXPECT_LE(CharacterCount(line), 79u) << line;
    if (!line.starts_with("  ") || line.starts_with("      ")) continue;
    ASSERT_LT(entry, brimt::Glossary().size()) << line;
    const brimt::GlossaryEntry& e = brimt::Glossary()[entry++];
    EXPECT_TRUE(line.starts_with("  " + std::string(e.word))) << line;
  }
  EXPECT_EQ(entry, brimt::Glossary().size());
  EXPECT_NE(book.find("  opphøgjing (`/`): potens. Døme: `x/2` er `x·x`"), std::string::npos);
  EXPECT_NE(book.find("  tal (`0` til `9`): "), std::string::npos);
  EXPECT_TRUE(book.starts_with("Brimt prøver skrivereglane"));
  EXPECT_EQ(RunCli({"--rules", "--tsv", "--explain"}).out.find("Ordliste"), std::string::npos);
  EXPECT_EQ(RunCli({"--rules"}).out.find("Ordliste"), std::string::npos);
}

TEST(Explain, RulesAsTsvGiveSixColumnsPerRuleNotice) {
  const CliResult r = RunCli({"--rules", "--tsv", "--explain"});
  EXPECT_EQ(r.status, kAllCorrect);
  std::vector<std::string> expected;
  for (const Explanation& row : brimt::Explanations()) {
    const int stage = brimt::NoticeStage(row.notice);
    std::string rule;
    for (const brimt::Stage& s : brimt::Stages()) {
      if (s.number == stage) rule = ToUtf8(s.rule);
    }
    expected.push_back(std::to_string(stage) + '\t' + rule + '\t' +
                       ToUtf8(brimt::NoticeText(row.notice)) + '\t' + std::string(row.text) + '\t' +
                       ToUtf8(row.wrong) + '\t' + ToUtf8(row.right));
  }
  EXPECT_EQ(Lines(r.out), expected);
  EXPECT_EQ(expected[0], "1\teitt likheitsteikn\tBrimtet skal ha eitt likheitsteikn.\t" +
                             std::string(brimt::Explanations()[0].text) + "\tx-1=3=2+1\tx-1=2+1");
}

}  // namespace
