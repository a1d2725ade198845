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
  brimt::fuzz::Require(brimt::CheckRun(field) == brimt::reference::CheckRun(field));
  return 0;
}
