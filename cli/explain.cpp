#include "explain.h"

#include "explanations.h"
#include "utf8.h"
#include "where.h"

namespace brimt::cli {

namespace {

// Lines stay within a terminal of 80 columns, the indent included.
constexpr std::size_t kLineWidth = 79;
constexpr std::string_view kWrongLabel = "Galt: ";
constexpr std::string_view kRightLabel = "Rett: ";

// Characters, not bytes: every UTF-8 byte but a continuation byte starts one.
std::size_t CharacterCount(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Wrapped at spaces; a word longer than the width stands alone on its line. Lines after
// the first begin with `hanging`.
void AppendWrapped(std::string& out, std::string_view text, std::string_view indent,
                   std::string_view hanging) {
  std::size_t used = 0;  // columns of the current line, its indent included
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    if (word.empty()) continue;
    const std::size_t columns = CharacterCount(word);
    if (used > 0 && used + 1 + columns > kLineWidth) {
      out += '\n';
      used = 0;
      indent = hanging;
    }
    if (used == 0) {
      out += indent;
      used = indent.size();
    } else {
      out += ' ';
      ++used;
    }
    out += word;
    used += columns;
  }
  if (used > 0) out += '\n';
}

}  // namespace

std::string ExplanationLines(Notice notice, std::string_view indent) {
  if (notice == Notice::Correct) return {};
  const Explanation& row = ExplanationOf(notice);
  std::string out;
  AppendWrapped(out, row.text, indent, indent);
  if (row.wrong.empty()) return out;
  out.append(indent).append(kWrongLabel).append(ToUtf8(row.wrong)) += '\n';
  if (row.place) {
    out.append(indent).append(kWrongLabel.size(), ' ').append(CaretLine(row.wrong, *row.place)) +=
        '\n';
  }
  out.append(indent).append(kRightLabel).append(ToUtf8(row.right)) += '\n';
  return out;
}

std::string GlossaryLines() {
  std::string out;
  AppendWrapped(out, RulesIntroduction(), "", "");
  out += "\nOrdliste: ordet i Brimt, teiknet, ordet i skulen og eit døme.\n";
  for (const GlossaryEntry& entry : Glossary()) {
    const std::string symbols = QuotedSymbols(entry);
    AppendWrapped(out,
                  std::string(entry.word) + (symbols.empty() ? "" : " (" + symbols + ")") + ": " +
                      std::string(entry.school) + ". Døme: " + std::string(entry.example),
                  "  ", "      ");
  }
  return out + '\n';
}

}  // namespace brimt::cli
