// How brimt-check --where shows the place of a broken rule: as columns, or as the
// equation with a line of "^" under the place.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "finding.h"

namespace brimt::cli {

// The first and the last column of a place, counted from 1 in characters (code points)
// of the text; a surrogate pair is one character.
struct Columns {
  std::size_t first;
  std::size_t last;
};
Columns ColumnsOf(std::u16string_view text, Place place);

// The text as UTF-8 for a terminal: every control character but the tab shown as U+FFFD,
// so that a line can neither move the cursor nor change the terminal, and every character
// keeps its column.
std::string Shown(std::u16string_view text);

// Spaces (tabs where the text has a tab) up to the place, then one "^" per character.
std::string CaretLine(std::u16string_view text, Place place);

}  // namespace brimt::cli
