// The checker's text type, its character classes and the small text utilities that the
// stages share.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace brimt {

// Texts are 16-bit, like the field they come from. Every index and position in the
// checker counts from 0, as the standard containers do.
using Text = std::u16string;
using TextView = std::u16string_view;

// A fixed set of characters, kept as its text (the form the rules give) and as a table
// of the characters below U+0100, since the stages test membership once or more for
// every character of texts that may be a million characters long.
class CharClass {
 public:
  // Classes hold only characters below U+0100; a larger one would not fit the table.
  consteval explicit CharClass(TextView text) : text_(text) {
    for (char16_t c : text) {
      if (c >= kTableSize) throw "CharClass holds only characters below U+0100";
      members_[c] = true;
    }
  }
  constexpr bool contains(char16_t c) const noexcept { return c < kTableSize && members_[c]; }
  constexpr TextView text() const noexcept { return text_; }

 private:
  static constexpr std::size_t kTableSize = 0x100;
  TextView text_;
  std::array<bool, kTableSize> members_{};
};

// The character classes, exactly as the rules name them. The number characters are what a
// number is made of as the rules read it; stage 4 leaves only their digits, "." and "x".
inline constexpr CharClass NumberChars{u"0123456789ABCDEFGHK.xyz"};
inline constexpr CharClass SignChars{u"+-"};
inline constexpr CharClass OperatorChars{u"+-\u00B7:/\\="};
inline constexpr CharClass ParenChars{u"()"};
inline constexpr CharClass OperationChars{u"+-\u00B7:/\\"};
inline constexpr CharClass EqualsChar{u"="};
// A known term's characters (stage 3): a number as a pupil writes it.
inline constexpr CharClass KnownTermChars{u"0123456789."};
inline constexpr CharClass FirstChars{u"+-(0123456789x"};
inline constexpr CharClass LastChars{u")0123456789x"};
inline constexpr CharClass HighOperationChars{u"\u00B7:/\\"};
inline constexpr CharClass TokenDelimiters{u"+-\u00B7:/\\()="};
// In the order that the notice of stage 4 lists them.
inline constexpr CharClass PermittedChars{u"x0123456789.+-\u00B7:/\\=()"};

inline constexpr char16_t Space = u' ';

// The character at index i, or U+0000 past the end: a neighbour test past the end never
// matches, since no class holds U+0000.
constexpr char16_t At(TextView t, std::size_t i) noexcept { return i < t.size() ? t[i] : u'\0'; }

constexpr bool IsHighSurrogate(char16_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
constexpr bool IsLowSurrogate(char16_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace brimt
