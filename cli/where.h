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

// The text as UTF-8 for a terminal: every hidden character (terminal.h) shown as U+FFFD,
// so that a line can neither move the cursor, change the terminal nor reorder what it
// shows.
std::string Shown(std::u16string_view text);

// What lines up under Shown(text) in a terminal: up to the place, a tab for a tab and as
// many spaces as each other character takes columns; then a "^" for each column of the
// place (one for a tab). A place of combining marks alone gets one "^", under the
// character they are drawn on.
std::string CaretLine(std::u16string_view text, Place place);

}  // namespace brimt::cli
