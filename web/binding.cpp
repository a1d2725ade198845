// The checker's one entry for JavaScript. The caller owns all memory: the text (UTF-16 code
// units) and the answer, allocated with malloc; the C++ side keeps nothing between calls.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>

#include "check_run.h"

namespace {

// Read by checker-api.js as 32-bit words at these offsets; new members go at the end.
struct Answer {
  std::int32_t stage;
  std::int32_t notice;
  const char16_t* text;  // the notice, in the module's static data
  std::uint32_t length;
  std::uint32_t hasPlace;    // 0 for success and for rules without a place
  std::uint32_t placeBegin;  // code units of the field's text, end exclusive
  std::uint32_t placeEnd;
};
static_assert(sizeof(void*) == 4 && sizeof(Answer) == 28);
static_assert(offsetof(Answer, length) == 12 && offsetof(Answer, placeEnd) == 24);

}  // namespace

extern "C" {

// The field's text as its UTF-16 code units, lone surrogates included.
EMSCRIPTEN_KEEPALIVE void brimt_check(const char16_t* text, std::uint32_t length, Answer* out) {
  const brimt::Verdict verdict = brimt::CheckRun(brimt::TextView(text, length));
  const brimt::TextView notice = verdict.text();
  *out = {verdict.stage,
          static_cast<std::int32_t>(verdict.notice),
          notice.data(),
          static_cast<std::uint32_t>(notice.size()),
          verdict.place ? 1u : 0u,
          verdict.place ? static_cast<std::uint32_t>(verdict.place->begin) : 0u,
          verdict.place ? static_cast<std::uint32_t>(verdict.place->end) : 0u};
}

}  // extern "C"
