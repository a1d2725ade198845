// What a terminal makes of a character, for the lines that brimt-check echoes: which
// characters it would act on rather than show, and how many columns the others take.
#pragma once

#include <string>
#include <string_view>

namespace brimt::cli {

// Control characters but the tab, format characters (the bidirectional controls among
// them, which could reorder what the terminal shows), the line and paragraph separators,
// and unpaired surrogates. brimt-check shows U+FFFD in their place.
bool Hidden(char32_t c);

// The columns a terminal gives a character as shown, a hidden one being U+FFFD: 2 for East
// Asian wide and fullwidth characters, 0 for combining marks, 1 for the rest (the tab too;
// its callers keep it a tab).
int DisplayWidth(char32_t c);

// Bytes from the command line, fit for standard error: each character as UTF-8, hidden
// characters and bytes that are not UTF-8 as U+FFFD.
std::string ShownSafely(std::string_view bytes);

}  // namespace brimt::cli
