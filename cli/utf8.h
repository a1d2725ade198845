// The batch checker's bridge between UTF-8 bytes and the checker's 16-bit texts.
#pragma once

#include <memory_resource>
#include <string>
#include <string_view>

namespace brimt::cli {

// Strict UTF-8: no overlong forms, no encoded surrogates, nothing above U+10FFFF, no
// truncated sequences. A character above U+FFFF becomes a surrogate pair, as in a text
// field. Replaces `out`; false (and `out` unspecified) when `in` is not valid UTF-8.
bool DecodeUtf8(std::string_view in, std::u16string& out);
bool DecodeUtf8(std::string_view in, std::pmr::u16string& out);

// For showing bytes that need not be UTF-8: each valid sequence as its character, each
// byte that begins none as U+FFFD.
std::u32string DecodeUtf8Leniently(std::string_view in);

// Appends `in` as UTF-8. An unpaired surrogate has no UTF-8 form and becomes U+FFFD.
void AppendUtf8(std::u16string_view in, std::string& out);
void AppendCodePoint(char32_t c, std::string& out);

std::string ToUtf8(std::u16string_view in);

}  // namespace brimt::cli
