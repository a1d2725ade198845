#include "where.h"

#include "utf8.h"

namespace brimt::cli {

namespace {

// The second unit of a surrogate pair starts no character of its own.
bool StartsCharacter(std::u16string_view text, std::size_t i) {
  return !(i > 0 && IsLowSurrogate(text[i]) && IsHighSurrogate(text[i - 1]));
}

bool IsControl(char16_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

}  // namespace

Columns ColumnsOf(std::u16string_view text, Place place) {
  Columns columns{0, 0};
  std::size_t column = 0;
  for (std::size_t i = 0; i < place.end && i < text.size(); ++i) {
    if (!StartsCharacter(text, i)) continue;
    ++column;
    if (i <= place.begin) columns.first = column;
  }
  columns.last = column;
  return columns;
}

std::string Shown(std::u16string_view text) {
  std::u16string shown(text);
  for (char16_t& c : shown) {
    if (IsControl(c) && c != u'\t') c = u'\uFFFD';
  }
  return ToUtf8(shown);
}

std::string CaretLine(std::u16string_view text, Place place) {
  std::string line;
  for (std::size_t i = 0; i < place.end && i < text.size(); ++i) {
    if (!StartsCharacter(text, i)) continue;
    if (i >= place.begin) {
      line += '^';
    } else {
      line += text[i] == u'\t' ? '\t' : ' ';
    }
  }
  return line;
}

}  // namespace brimt::cli
