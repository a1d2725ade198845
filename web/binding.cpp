// The checker's one entry for JavaScript: the field's text goes in as UTF-16 code units
// into a buffer the checker owns, the verdict comes back as a few numbers.
#include <emscripten/emscripten.h>

#include <cstdint>

#include "check_run.h"

namespace {

brimt::Text field;

// Read by checker-api.js as 32-bit words; new members go at the end.
struct Answer {
  std::int32_t stage;
  std::int32_t notice;
  const char16_t* text;
  std::uint32_t length;
};

Answer answer;

}  // namespace

extern "C" {

// Room for a text of `length` code units; the caller fills it, then calls brimt_check.
EMSCRIPTEN_KEEPALIVE char16_t* brimt_field(std::uint32_t length) {
  field.assign(length, u'\0');
  return field.data();
}

EMSCRIPTEN_KEEPALIVE const Answer* brimt_check() {
  const brimt::Verdict verdict = brimt::CheckRun(field);
  const brimt::TextView text = verdict.text();
  answer = {verdict.stage, static_cast<std::int32_t>(verdict.notice), text.data(),
            static_cast<std::uint32_t>(text.size())};
  return &answer;
}

}  // extern "C"
