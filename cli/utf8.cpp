/*
 * Converts between UTF-8 bytes and 16-bit or 32-bit texts. The strict decoder and the lenient one
 * share a single sequence decoder and differ only in how they treat an invalid sequence: the
 * strict one gives up, and the lenient one puts U+FFFD in place of one byte. The encoders turn
 * code points, or pairs of UTF-16 units, back into UTF-8.
 */
#include "utf8.h"

#include <cstdint>

namespace brimt::cli {

namespace {

// Continuation bytes have the bit pattern 10xxxxxx.
constexpr bool IsContinuation(unsigned char b) noexcept { return (b & 0xC0) == 0x80; }

// The sequence that begins at p with a byte of 0x80 or more: its length and its code point,
// or length 0 when it is not valid UTF-8.
struct Sequence {
  std::size_t length = 0;
  char32_t c = 0;
};

// Inlined into the decoding loop, the batch checker's common path.
[[gnu::always_inline]] inline Sequence DecodeSequence(const unsigned char* p,
                                                      const unsigned char* end) noexcept {
  const unsigned char b0 = *p;
  // The lead byte fixes the length and the range the second byte may take; the narrowed
  // ranges after E0, ED, F0 and F4 exclude overlong forms, surrogates and code points
  // above U+10FFFF.
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  char32_t c = 0;
  // Lead bytes 0xC0 and 0xC1, which could only give overlong two-byte forms, and 0xF5 and above,
  // which lie beyond U+10FFFF, fall through to the rejection.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    c = b0 & 0x0F;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    c = b0 & 0x07;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return {};
  }
  // A sequence cut off by the end of the input is invalid, and this check keeps the reads below
  // inside the buffer.
  if (static_cast<std::size_t>(end - p) < length) return {};
  // The allowed ranges lie inside 0x80 to 0xBF, so a second byte that passes here is also a
  // continuation byte.
  if (p[1] < low || p[1] > high) return {};
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(p[i])) return {};
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    c = (c << 6) | (p[i] & 0x3F);
  }
  return {length, c};
}

template <typename U16String>
bool Decode(std::string_view in, U16String& out) {
  out.clear();
  // A UTF-8 text never needs more UTF-16 units than it has bytes, so this single reservation is
  // enough.
  out.reserve(in.size());
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  const auto* const end = p + in.size();
  while (p != end) {
    if (*p < 0x80) {
      out += static_cast<char16_t>(*p);
      ++p;
      continue;
    }
    const Sequence s = DecodeSequence(p, end);
    // The units already appended stay in out, which is why out is unspecified on failure.
    if (s.length == 0) return false;
    p += s.length;
    if (s.c < 0x10000) {
      out += static_cast<char16_t>(s.c);
    } else {
      // For U+1F600, c is 0xF600, the high unit is 0xD800|0x3D = 0xD83D and the low unit is
      // 0xDC00|0x200 = 0xDE00.
      const char32_t c = s.c - 0x10000;
      out += static_cast<char16_t>(0xD800 | (c >> 10));
      out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
    }
  }
  return true;
}

}  // namespace

void AppendCodePoint(char32_t c, std::string& out) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool DecodeUtf8(std::string_view in, std::u16string& out) { return Decode(in, out); }

bool DecodeUtf8(std::string_view in, std::pmr::u16string& out) { return Decode(in, out); }

std::u32string DecodeUtf8Leniently(std::string_view in) {
  std::u32string out;
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  const auto* const end = p + in.size();
  while (p != end) {
    if (*p < 0x80) {
      out += *p++;
      continue;
    }
    const Sequence s = DecodeSequence(p, end);
    out += s.length == 0 ? U'\uFFFD' : s.c;
    // Only the first byte of an invalid sequence is skipped, so the decoding starts again at the
    // byte after it.
    p += s.length == 0 ? 1 : s.length;
  }
  return out;
}

void AppendUtf8(std::u16string_view in, std::string& out) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char16_t u = in[i];
    if (u < 0xD800 || u > 0xDFFF) {
      AppendCodePoint(u, out);
    } else if (u <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
      AppendCodePoint(0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{in[i + 1]} - 0xDC00),
                      out);
      ++i;
    } else {
      AppendCodePoint(0xFFFD, out);
    }
  }
}

std::string ToUtf8(std::u16string_view in) {
  std::string out;
  AppendUtf8(in, out);
  return out;
}

}  // namespace brimt::cli
