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

// Wrapped at spaces; a word longer than the width stands alone on its line.
void AppendWrapped(std::string& out, std::string_view text, std::string_view indent) {
  const std::size_t width = kLineWidth > indent.size() ? kLineWidth - indent.size() : 1;
  std::size_t used = 0;
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    const std::string_view word = text.substr(0, space);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    if (word.empty()) continue;
    const std::size_t columns = CharacterCount(word);
    if (used > 0 && used + 1 + columns > width) {
      out += '\n';
      used = 0;
    }
    if (used == 0) {
      out += indent;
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
  AppendWrapped(out, ToUtf8(row.text), indent);
  if (row.wrong.empty()) return out;
  out.append(indent).append(kWrongLabel).append(ToUtf8(row.wrong)) += '\n';
  if (row.place) {
    out.append(indent).append(kWrongLabel.size(), ' ').append(CaretLine(row.wrong, *row.place)) +=
        '\n';
  }
  out.append(indent).append(kRightLabel).append(ToUtf8(row.right)) += '\n';
  return out;
}

}  // namespace brimt::cli
