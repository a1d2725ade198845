// Keeps the rules section of brimt-check(1) the table of explanations' own words: the
// section between its two marker lines is made here, so each text is written only once.
// Usage: manpage_rules --write PAGE   puts the section made from the table into PAGE
//        manpage_rules --check PAGE   exit status 1 when PAGE holds anything else there
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "check_run.h"
#include "explanations.h"
#include "utf8.h"
#include "where.h"

namespace {

constexpr std::string_view kBegin = ".\\\" Rules: made by manpage_rules --write; edit the table.\n";
constexpr std::string_view kEnd = ".\\\" End of the rules.\n";

// How a backtick reads: a character of the notice texts, which are shown as the program
// writes them, or the quote marks around symbols in the other texts, which set them bold.
enum class Backticks { Literal, Symbols };

// A text as roff: the characters that roff reads as its own, or draws otherwise, escaped.
std::string Roff(brimt::TextView text, Backticks backticks = Backticks::Literal) {
  std::string out;
  bool symbol = false;
  for (const char16_t c : text) {
    if (c == u'`' && backticks == Backticks::Symbols) {
      out += symbol ? "\\fR" : "\\fB";
      symbol = !symbol;
      continue;
    }
    switch (c) {
      case u'\\':
        out += "\\e";
        break;
      case u'-':
        out += "\\-";
        break;
      case u'`':
        out += "\\(ga";
        break;
      case u'\'':
        out += "\\(aq";
        break;
      case u'\u00B7':
        out += "\\[pc]";
        break;
      default:
        out += brimt::cli::ToUtf8(std::u16string_view(&c, 1));
    }
  }
  return out;
}

// One sentence a line, as roff wants them; a line that begins with a dot is guarded.
// Symbols in backticks are set bold.
std::string Sentences(brimt::TextView text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u". ", start);
    while (end != brimt::TextView::npos && end + 2 < text.size() &&
           !(text[end + 2] >= u'A' && text[end + 2] <= u'Z') &&
           !(text[end + 2] >= u'0' && text[end + 2] <= u'9')) {
      end = text.find(u". ", end + 1);
    }
    const std::size_t stop = end == brimt::TextView::npos ? text.size() : end + 1;
    const std::string line = Roff(text.substr(start, stop - start), Backticks::Symbols);
    if (line.starts_with('.') || line.starts_with('\'')) out += "\\&";
    out += line + '\n';
    start = stop == text.size() ? stop : stop + 1;
  }
  return out;
}

// The table's words, in UTF-8, as a text to set.
std::u16string Text(std::string_view utf8) {
  std::u16string text;
  brimt::cli::DecodeUtf8(utf8, text);  // the table's own words are valid UTF-8
  return text;
}

std::string Section() {
  std::string out(kBegin);
  out +=
      ".SH SKRIVEREGLANE\n"
      "Reglane i den rekkjefølgja tilsynet prøver dei.\n"
      "Under kvar melding står forklaringa som\n"
      ".B \\-\\-explain\n"
      "gjev, eit brimt som får meldinga (med \\(lq^\\(rq under staden)\n"
      "og det same brimtet retta.\n";
  out += ".SS Ordliste\n" + Sentences(Text(brimt::RulesIntroduction()));
  for (const brimt::GlossaryEntry& entry : brimt::Glossary()) {
    out += ".TP\n.B \"" + Roff(Text(entry.word)) + "\"\n";
    const std::string symbols = brimt::QuotedSymbols(entry);
    out += Roff(Text((symbols.empty() ? "" : symbols + ": ") + std::string(entry.school) +
                     ". Døme: " + std::string(entry.example)),
                Backticks::Symbols) +
           '\n';
  }
  for (const brimt::Stage& stage : brimt::Stages()) {
    bool first = true;
    for (const brimt::Explanation& row : brimt::Explanations()) {
      if (brimt::NoticeStage(row.notice) != stage.number) continue;
      if (first)
        out += ".SS \"Regel " + std::to_string(stage.number) + ": " + Roff(stage.rule) + "\"\n";
      first = false;
      out += ".TP\n.B \"" + Roff(brimt::NoticeText(row.notice)) + "\"\n";
      out += Sentences(Text(row.text));
      if (row.wrong.empty()) continue;
      out += ".RS\n.EX\nGalt: " + Roff(row.wrong) + '\n';
      if (row.place) out += "      " + brimt::cli::CaretLine(row.wrong, *row.place) + '\n';
      out += "Rett: " + Roff(row.right) + "\n.EE\n.RE\n";
    }
  }
  out += kEnd;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc == 3 ? argv[1] : "";
  if (mode != "--write" && mode != "--check") {
    std::cerr << "usage: manpage_rules --write|--check PAGE\n";
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << "manpage_rules: cannot read " << argv[2] << '\n';
    return 2;
  }
  std::ostringstream read;
  read << in.rdbuf();
  std::string page = read.str();
  const std::size_t begin = page.find(kBegin);
  const std::size_t end = page.find(kEnd);
  if (begin == std::string::npos || end == std::string::npos || end < begin) {
    std::cerr << "manpage_rules: " << argv[2] << " lacks the marker lines of the rules section\n";
    return 2;
  }
  const std::string section = Section();
  const std::string_view current(page.data() + begin, end + kEnd.size() - begin);
  if (mode == "--check") {
    if (current == section) return 0;
    std::cerr << "manpage_rules: the rules section of " << argv[2]
              << " differs from the table of explanations; run\n"
                 "  cmake --build build --target brimt-check-manpage\n";
    return 1;
  }
  page.replace(begin, current.size(), section);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << page;
  return out.flush() ? 0 : 2;
}
