// brimt-check --rules: every stage in order with its notices, and the README's table of
// rules in the same words.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "check_run.h"
#include "rules.h"
#include "utf8.h"

namespace {

using brimt::cli::RulesText;
using brimt::cli::ToUtf8;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Every notice appears once, under its own stage, and the stages come in the run's order.
TEST(Rules, TsvListsEveryNoticeUnderItsStageInOrder) {
  std::vector<std::string> expected;
  const auto add = [&expected](int stage, brimt::TextView rule) {
    const std::string lead = std::to_string(stage) + "\t" + ToUtf8(rule) + "\t";
    bool any = false;
    for (const brimt::Notice notice : brimt::AllNotices()) {
      if (brimt::NoticeStage(notice) != stage) continue;
      expected.push_back(lead + ToUtf8(brimt::NoticeText(notice)));
      any = true;
    }
    if (!any) expected.push_back(lead);
  };
  for (const brimt::Stage& stage : brimt::Stages()) add(stage.number, stage.rule);
  add(0, u"ingen regel broten");
  EXPECT_EQ(Lines(RulesText(true)), expected);
  EXPECT_EQ(expected.size(), brimt::kNoticeCount + 2);  // stages 9 and 17 show none
}

TEST(Rules, ReadableFormQuotesEachNotice) {
  const std::string text = RulesText(false);
  EXPECT_NE(text.find(" 1  eitt likheitsteikn\n    «Brimtet skal ha eitt likheitsteikn.»\n"),
            std::string::npos);
  EXPECT_NE(text.find("18  gjerningar i same laget\n"), std::string::npos);
  EXPECT_NE(text.find(" 0  ingen regel broten\n    «Brimtet er rett.»\n"), std::string::npos);
  EXPECT_LT(text.find("\n16  "), text.find("\n17  "));
}

// The README names every stage with the words of the stage table.
TEST(Rules, ReadmeTableUsesTheStageNames) {
  std::ifstream file(BRIMT_README_PATH);
  ASSERT_TRUE(file) << BRIMT_README_PATH;
  const std::string readme{std::istreambuf_iterator<char>(file), {}};
  for (const brimt::Stage& stage : brimt::Stages()) {
    const std::string row =
        "| " + std::to_string(stage.number) + " | " + ToUtf8(stage.rule) + " | ";
    EXPECT_NE(readme.find(row), std::string::npos) << row;
  }
}

}  // namespace
