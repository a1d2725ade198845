// The checker's one entry for JavaScript. The caller owns all memory: the text (UTF-16 code
// units) and the answer, allocated with malloc; the C++ side keeps nothing between calls.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "check_run.h"

namespace {

// Read by checker-api.js as 32-bit words at these offsets; new members go at the end.
struct Answer {
  std::int32_t stage;
  std::int32_t notice;
  const char16_t* text;  // the notice, in the module's static data
  std::uint32_t length;
  std::uint32_t has_place;    // 0 for success and for rules without a place
  std::uint32_t place_begin;  // code units of the field's text, end exclusive
  std::uint32_t place_end;
};
static_assert(sizeof(void*) == 4 && sizeof(Answer) == 28);
static_assert(offsetof(Answer, length) == 12 && offsetof(Answer, place_end) == 24);

void Judge(brimt::TextView text, Answer* out) {
  const brimt::Verdict verdict = brimt::CheckRun(text);
  const brimt::TextView notice = verdict.text();
  *out = {verdict.stage,
          static_cast<std::int32_t>(verdict.notice),
          notice.data(),
          static_cast<std::uint32_t>(notice.size()),
          verdict.place ? 1u : 0u,
          verdict.place ? static_cast<std::uint32_t>(verdict.place->begin) : 0u,
          verdict.place ? static_cast<std::uint32_t>(verdict.place->end) : 0u};
}

// UTF-8 to UTF-16 into units, which holds capacity units; returns how many it wrote. The
// bytes come from TextEncoder and are well-formed; were they not, a byte that starts no
// whole sequence would become U+FFFD. Reads no byte past size, writes no unit past
// capacity. ASCII, most of any field, goes eight bytes at a time.
std::uint32_t DecodeUtf8(const unsigned char* bytes, std::uint32_t size, char16_t* units,
                         std::uint32_t capacity) {
  std::uint32_t i = 0;
  std::uint32_t n = 0;
  while (i < size && n < capacity) {
    if (size - i >= 8 && capacity - n >= 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, 8);
      if ((word & 0x8080808080808080u) == 0) {
        for (int k = 0; k < 8; ++k) units[n + k] = bytes[i + k];
        i += 8;
        n += 8;
        continue;
      }
    }
    const unsigned char b = bytes[i];
    const auto continuation = [&](std::uint32_t k) {
      return i + k < size && (bytes[i + k] & 0xC0) == 0x80;
    };
    if (b < 0x80) {
      units[n++] = b;
      i += 1;
    } else if (b >= 0xC2 && b < 0xE0 && continuation(1)) {
      units[n++] = static_cast<char16_t>(((b & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
      i += 2;
    } else if (b >= 0xE0 && b < 0xF0 && continuation(1) && continuation(2)) {
      units[n++] = static_cast<char16_t>(((b & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) |
                                         (bytes[i + 2] & 0x3F));
      i += 3;
    } else if (b >= 0xF0 && b < 0xF5 && continuation(1) && continuation(2) && continuation(3) &&
               capacity - n >= 2) {
      const std::uint32_t c = ((b & 0x07u) << 18) | ((bytes[i + 1] & 0x3Fu) << 12) |
                              ((bytes[i + 2] & 0x3Fu) << 6) | (bytes[i + 3] & 0x3Fu);
      units[n++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      units[n++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      i += 4;
    } else {
      units[n++] = u'\uFFFD';
      i += 1;
    }
  }
  return n;
}

}  // namespace

extern "C" {

// The field's text as its UTF-16 code units, lone surrogates included.
EMSCRIPTEN_KEEPALIVE void brimt_check(const char16_t* text, std::uint32_t length, Answer* out) {
  Judge(brimt::TextView(text, length), out);
}

// A well-formed field's text as UTF-8, handed over in one copy; units is the caller's
// block for its UTF-16 form, of capacity units.
EMSCRIPTEN_KEEPALIVE void brimt_check_utf8(const unsigned char* bytes, std::uint32_t size,
                                           char16_t* units, std::uint32_t capacity, Answer* out) {
  Judge(brimt::TextView(units, DecodeUtf8(bytes, size, units, capacity)), out);
}

}  // extern "C"
