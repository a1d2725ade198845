/*
 * Maps a place, given as UTF-16 unit offsets into a text, onto terminal columns. It yields either
 * character columns or a caret line that lines up under Shown(text). Each of these walks the text
 * one character at a time, so a surrogate pair moves the position by two units but counts as one
 * character.
 */
#include "where.h"

#include "terminal.h"
#include "utf8.h"

namespace brimt::cli {

namespace {

// The second unit of a surrogate pair starts no character of its own.
bool StartsCharacter(std::u16string_view text, std::size_t i) {
  return !(i > 0 && IsLowSurrogate(text[i]) && IsHighSurrogate(text[i - 1]));
}

struct Character {
  char32_t c;
  std::size_t units;
};

Character CharacterAt(std::u16string_view text, std::size_t i) {
  const char16_t u = text[i];
  // A pair is decoded only when both of its units are there; otherwise the single unit is
  // returned, a lone surrogate included, and Hidden then replaces that unit with U+FFFD.
  if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
    return {0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00), 2};
  }
  return {u, 1};
}

}  // namespace

Columns ColumnsOf(std::u16string_view text, Place place) {
  Columns columns{0, 0};
  std::size_t column = 0;
  // With "x=ab" and Place{2,4}, the characters get columns 1 to 4, first ends as 3 (the last
  // character that starts at or before begin) and last as 4. An empty place gives both the column
  // of the character just before it.
  for (std::size_t i = 0; i < place.end && i < text.size(); ++i) {
    if (!StartsCharacter(text, i)) continue;
    ++column;
    if (i <= place.begin) columns.first = column;
  }
  columns.last = column;
  return columns;
}

std::string Shown(std::u16string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Character character = CharacterAt(text, i);
    if (Hidden(character.c)) {
      AppendCodePoint(U'\uFFFD', shown);
    } else {
      // A shown character is copied as its own units, a pair included, so nothing but the hidden
      // characters changes.
      AppendUtf8(text.substr(i, character.units), shown);
    }
    i += character.units;
  }
  return shown;
}

std::string CaretLine(std::u16string_view text, Place place) {
  std::string line;
  std::size_t carets = 0;
  for (std::size_t i = 0; i < place.end && i < text.size();) {
    const Character character = CharacterAt(text, i);
    const bool tab = character.c == U'\t';
    const auto width = static_cast<std::size_t>(DisplayWidth(character.c));
    if (i >= place.begin) {
      // A tab within the place gets one caret, matching the one column that DisplayWidth gives it.
      carets += tab ? 1 : width;
    } else if (tab) {
      line += '\t';
    } else {
      line.append(width, ' ');
    }
    i += character.units;
  }
  // An empty place, or one of zero-width marks alone, would get no caret without this step.
  if (carets == 0) {
    if (line.ends_with(' ')) line.pop_back();  // onto the column the marks are drawn on
    carets = 1;
  }
  return line.append(carets, '^');
}

}  // namespace brimt::cli
