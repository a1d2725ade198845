// The table of explanations against the check run: every wrong example gets its row's
// notice at its row's place, every corrected one is right, and the rows are complete.
#include "explanations.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "check_run.h"
#include "text_printing.h"

namespace brimt::testing {
namespace {

std::string RowName(const Explanation& row) { return Escaped(row.anchor); }

TEST(Explanations, WrongExampleGetsItsNoticeAndPlace) {
  for (const Explanation& row : Explanations()) {
    if (row.wrong.empty()) continue;
    SCOPED_TRACE(RowName(row) + " \"" + Escaped(row.wrong) + "\"");
    const Verdict verdict = CheckRun(row.wrong);
    EXPECT_EQ(verdict.notice, row.notice) << Escaped(verdict.text());
    ASSERT_EQ(verdict.place.has_value(), row.place.has_value());
    if (row.place) {
      EXPECT_EQ(verdict.place->begin, row.place->begin);
      EXPECT_EQ(verdict.place->end, row.place->end);
    }
  }
}

TEST(Explanations, CorrectedExampleIsRight) {
  for (const Explanation& row : Explanations()) {
    if (row.wrong.empty()) continue;
    SCOPED_TRACE(RowName(row) + " \"" + Escaped(row.right) + "\"");
    EXPECT_EQ(CheckRun(row.right).notice, Notice::Correct) << Escaped(CheckRun(row.right).text());
    EXPECT_NE(row.right, row.wrong);
  }
}

// Only the notice that no field reaches goes without examples; a place needs a wrong example.
TEST(Explanations, OnlyTheUnreachableNoticeLacksExamples) {
  for (const Explanation& row : Explanations()) {
    SCOPED_TRACE(RowName(row));
    const bool unreachable = row.notice == Notice::ClosingRightOfClosing;
    EXPECT_EQ(row.wrong.empty(), unreachable);
    EXPECT_EQ(row.right.empty(), unreachable);
    if (unreachable) {
      EXPECT_FALSE(row.place.has_value());
    }
  }
}

// The row without examples claims that no field gets its notice: no text of up to eight
// characters from the ones that matter around parentheses gets it, while ")(" does reach
// the rule that is tried before it.
TEST(Explanations, NoShortTextGetsTheNoticeWithoutExamples) {
  constexpr TextView kAlphabet = u"x=1()\u00B7";
  std::u16string text;
  bool before_reached = false;
  const auto search = [&](const auto& self, std::size_t length) -> void {
    const Notice notice = CheckRun(text).notice;
    ASSERT_NE(notice, Notice::ClosingRightOfClosing) << Escaped(text);
    before_reached = before_reached || notice == Notice::OpeningLeftOfOpening;
    if (length == 0) return;
    for (const char16_t c : kAlphabet) {
      text.push_back(c);
      self(self, length - 1);
      text.pop_back();
    }
  };
  search(search, 8);
  EXPECT_TRUE(before_reached);
}

TEST(Explanations, EveryRuleNoticeHasExactlyOneRowInOrder) {
  const auto rows = Explanations();
  ASSERT_EQ(rows.size(), kNoticeCount - 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].notice, AllNotices()[i]) << RowName(rows[i]);
    EXPECT_EQ(&ExplanationOf(rows[i].notice), &rows[i]);
  }
  EXPECT_THROW(ExplanationOf(Notice::Correct), std::invalid_argument);
}

// brimt-check --rules --tsv --explain puts each text in one column of one line.
TEST(Explanations, TextsHoldNoTabOrLineBreak) {
  for (const Explanation& row : Explanations()) {
    for (const TextView text : {row.text, row.wrong, row.right}) {
      EXPECT_EQ(text.find_first_of(u"\t\n\r"), TextView::npos) << Escaped(text);
    }
    EXPECT_FALSE(row.text.empty()) << RowName(row);
  }
}

// regel-S for a stage with one notice; regel-Sa, regel-Sb, ... within a stage with several.
TEST(Explanations, AnchorsNameTheStageAndTheNoticeWithinIt) {
  std::set<TextView> seen;
  for (const Explanation& row : Explanations()) {
    const int stage = NoticeStage(row.notice);
    int before = 0;
    int total = 0;
    for (const Notice other : AllNotices()) {
      if (NoticeStage(other) != stage) continue;
      ++total;
      if (other < row.notice) ++before;
    }
    std::u16string expected = u"regel-";
    for (const char c : std::to_string(stage)) expected += static_cast<char16_t>(c);
    if (total > 1) expected += static_cast<char16_t>(u'a' + before);
    EXPECT_EQ(Escaped(row.anchor), Escaped(expected));
    EXPECT_TRUE(seen.insert(row.anchor).second) << "anchor twice: " << Escaped(row.anchor);
  }
}

// The texts the contract fixes, spelled out, so that a change of the rule above shows.
TEST(Explanations, AnchorsOfSomeStages) {
  EXPECT_EQ(ExplanationOf(Notice::OneEqualsSign).anchor, u"regel-1");
  EXPECT_EQ(ExplanationOf(Notice::OnePointInNumber).anchor, u"regel-8c");
  EXPECT_EQ(ExplanationOf(Notice::ClosingRightOfClosing).anchor, u"regel-14h");
  EXPECT_EQ(ExplanationOf(Notice::DoubleParentheses).anchor, u"regel-16");
  EXPECT_EQ(ExplanationOf(Notice::RaisingMixed).anchor, u"regel-18d");
}

}  // namespace
}  // namespace brimt::testing
