// The table of explanations against the check run: every wrong example gets its row's
// notice at its row's place, every corrected one is right, and the rows are complete.
#include "explanations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "check_run.h"
#include "notices.h"
#include "text.h"
#include "text_printing.h"
#include "utf8.h"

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
  bool beforeReached = false;
  const auto search = [&](const auto& self, std::size_t length) -> void {
    const Notice notice = CheckRun(text).notice;
    ASSERT_NE(notice, Notice::ClosingRightOfClosing) << Escaped(text);
    beforeReached = beforeReached || notice == Notice::OpeningLeftOfOpening;
    if (length == 0) return;
    for (const char16_t c : kAlphabet) {
      text.push_back(c);
      self(self, length - 1);
      text.pop_back();
    }
  };
  search(search, 8);
  EXPECT_TRUE(beforeReached);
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
    EXPECT_EQ(row.text.find_first_of("\t\n\r"), std::string_view::npos) << row.text;
    for (const TextView text : {row.wrong, row.right}) {
      EXPECT_EQ(text.find_first_of(u"\t\n\r"), TextView::npos) << Escaped(text);
    }
    EXPECT_FALSE(row.text.empty()) << RowName(row);
  }
}

// Every text a pupil reads beside a notice, as the front ends show it.
std::vector<std::string> PupilTexts() {
  std::vector<std::string> texts{std::string(RulesIntroduction())};
  for (const Explanation& row : Explanations()) {
    texts.insert(texts.end(),
                 {std::string(row.text), cli::ToUtf8(row.wrong), cli::ToUtf8(row.right)});
  }
  for (const GlossaryEntry& entry : Glossary()) {
    for (const std::string_view text : {entry.word, entry.school, entry.example})
      texts.emplace_back(text);
  }
  return texts;
}

TEST(Glossary, TextsHoldNoTabOrLineBreakAndNoneIsEmpty) {
  for (const GlossaryEntry& entry : Glossary()) {
    for (const std::string_view text : {entry.word, entry.school, entry.example}) {
      EXPECT_FALSE(text.empty()) << entry.word;
      EXPECT_EQ(text.find_first_of("\t\n\r"), std::string_view::npos) << text;
    }
  }
}

// The front ends set what stands between two backticks as symbols: an odd one would set
// the rest of the text so.
TEST(Glossary, BackticksComeInPairs) {
  std::vector<std::string> texts = PupilTexts();
  for (const Notice notice : AllNotices()) texts.push_back(cli::ToUtf8(NoticeText(notice)));
  for (const std::string& text : texts) {
    EXPECT_EQ(std::count(text.begin(), text.end(), '`') % 2, 0) << text;
  }
}

// Every character a pupil can type and the check run accepts, and the space, which it
// ignores, is named by the glossary.
TEST(Glossary, NamesEveryCharacterAPupilCanType) {
  std::u16string named;
  for (const GlossaryEntry& entry : Glossary()) named += entry.symbols;
  const std::u16string typed = std::u16string(PermittedChars.text()) + Space;
  for (const char16_t c : typed) {
    EXPECT_NE(named.find(c), std::u16string::npos) << Escaped(std::u16string(1, c));
  }
  for (const char16_t c : named) {
    EXPECT_TRUE(typed.find(c) != std::u16string::npos)
        << "no such key: " << Escaped(std::u16string(1, c));
  }
}

TEST(Glossary, EveryKeyHasANameInSchoolWords) {
  struct Case {
    char16_t symbol;
    const char* name;
  };
  const Case cases[] = {
      {u'/', "/ Opphøgjing (potens)"},
      {u'\\', "\\ Omvend opphøgjing (rot)"},
      {u'\u00B7', "\u00B7 Gonging (multiplikasjon)"},
      {u'.', ". Stikk (desimalkomma)"},
      {u'+', "+ Tilleggjing (addisjon, pluss)"},
      {u'x', "x Nufe (den ukjende)"},
      {u'7', "Sifferet 7"},
      {u' ', ""},
      {u'*', ""},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyName(c.symbol), c.name);
  for (const char16_t c : PermittedChars.text()) {
    EXPECT_FALSE(KeyName(c).empty()) << Escaped(std::u16string(1, c));
  }
}

// A sentence as its words, in small letters: letters are the ASCII ones and every byte of
// a character outside ASCII; anything else separates words.
std::vector<std::string> WordsOf(std::string_view sentence) {
  std::vector<std::string> words(1);
  for (const char c : sentence) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u) || u >= 0x80) {
      words.back() += static_cast<char>(std::tolower(u));
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// The first sentence of an explanation that uses one of the program's words also gives
// its school word (or, for a parenthesis, its symbol), so a pupil never has to look up
// a word that a row leaves unexplained. A longer name ("innfallig kest") is read before
// the shorter one inside it ("kest"), and not again as that.
TEST(Glossary, ExplanationsGiveTheSchoolWordAtTheFirstUse) {
  struct Word {
    const char* entry;               // the glossary's word
    std::vector<std::string> forms;  // every form a text may use, in small letters
    bool symbolEnough;               // its symbol explains it as well as a school word
  };
  const std::vector<Word> words = {
      {"innfallig kest", {"innfallig kest", "innfallige kest", "innfallig kestet"}, false},
      {"tvifalde parentesar", {"tvifalde parentesar", "tvifalde parentesane"}, false},
      {"omvend opphøgjing", {"omvend opphøgjing", "omvende opphøgjinga"}, false},
      {"halvbrimt", {"halvbrimt", "halvbrimtet", "halvbrimta"}, false},
      {"brimt", {"brimt", "brimtet", "brimta"}, false},
      {"nufe, virkar", {"nufe", "nufa", "virkar", "virkarar", "virkaren"}, false},
      {"kest", {"kest", "kestet", "kesta"}, false},
      {"stikk", {"stikk", "stikket", "stikka"}, false},
      {"ejom, ejomteikn", {"ejom", "ejomet", "ejoma", "ejomteikn", "ejomteiknet"}, false},
      {"gjerning", {"gjerning", "gjerninga", "gjerningar", "gjerningane"}, false},
      {"tilleggjing", {"tilleggjing", "tilleggjinga"}, false},
      {"fråtrekkjing", {"fråtrekkjing", "fråtrekkjinga"}, false},
      {"gonging", {"gonging", "gonginga"}, false},
      {"deling", {"deling", "delinga"}, false},
      {"opphøgjing", {"opphøgjing", "opphøgjinga"}, false},
      {"lag", {"lag", "laget"}, false},
      {"byrjingsparentes", {"byrjingsparentes", "byrjingsparentesen", "byrjingsparentesar"}, true},
      {"endingsparentes", {"endingsparentes", "endingsparentesen", "endingsparentesar"}, true},
  };
  const auto entryOf = [](const std::string& word) -> const GlossaryEntry* {
    for (const GlossaryEntry& entry : Glossary()) {
      if (entry.word == word) return &entry;
    }
    return nullptr;
  };
  for (const Explanation& row : Explanations()) {
    // Sentences end at ". " or at the end; backticks are taken off, so "`x`" reads as "x".
    std::string text(row.text);
    std::erase(text, '`');
    // "Brimt" with a capital is the program's name, not the word for an equation.
    for (std::size_t at = text.find("Brimt "); at != std::string::npos;
         at = text.find("Brimt ", at)) {
      text.replace(at, 5, "#");
    }
    struct Sentence {
      std::string text;
      std::vector<std::string> words;
    };
    std::vector<Sentence> sentences;
    for (std::size_t from = 0; from < text.size();) {
      const std::size_t end = std::min(text.find(". ", from), text.size());
      const std::string sentence = text.substr(from, end - from);
      sentences.push_back({sentence, WordsOf(sentence)});
      from = end + 2;
    }
    for (const Word& word : words) {
      const GlossaryEntry* entry = entryOf(word.entry);
      ASSERT_NE(entry, nullptr) << word.entry;
      bool seen = false;
      for (Sentence& sentence : sentences) {
        bool uses = false;
        for (const std::string& form : word.forms) {
          const std::vector<std::string> parts = WordsOf(form);
          auto& w = sentence.words;
          for (auto at = w.begin(); at + static_cast<std::ptrdiff_t>(parts.size()) <= w.end();
               ++at) {
            if (!std::equal(parts.begin(), parts.end(), at)) continue;
            uses = true;
            std::fill_n(at, parts.size(), std::string("#"));  // not read again as a shorter word
          }
        }
        if (!uses || seen) continue;
        seen = true;
        // A school word given as "addisjon, pluss" is glossed by its first name.
        const std::string all(entry->school);
        const std::string school = all.substr(0, all.find(", "));
        std::string lower = sentence.text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const bool glossed = lower.find(school) != std::string::npos ||
                             (word.symbolEnough &&
                              sentence.text.find(cli::ToUtf8(entry->symbols)) != std::string::npos);
        EXPECT_TRUE(glossed) << Escaped(row.anchor) << ": \"" << sentence.text << "\" uses "
                             << word.entry << " without \"" << school << "\"";
      }
    }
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
  EXPECT_EQ(ExplanationOf(Notice::NoDoubleParentheses).anchor, u"regel-16");
  EXPECT_EQ(ExplanationOf(Notice::RaisingNotMixed).anchor, u"regel-18d");
}

}  // namespace
}  // namespace brimt::testing
