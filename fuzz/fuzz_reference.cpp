// The check run and its literal form agree on every text. Run with a small -max_len:
// the literal form is quadratic or worse.
#include <cstddef>
#include <cstdint>

#include "check_run.h"
#include "fuzz_input.h"
#include "reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const brimt::Text field = brimt::fuzz::TextFromBytes(data, size);
  // The literal form gives no places; stage and notice must agree.
  const brimt::Verdict fast = brimt::CheckRun(field);
  const brimt::Verdict literal = brimt::reference::CheckRun(field);
  brimt::fuzz::Require(fast.stage == literal.stage && fast.notice == literal.notice);
  return 0;
}
