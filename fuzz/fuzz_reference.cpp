// The check run and its plain form agree on every text: the whole verdict, place included,
// and each stage's finding. Run with a small -max_len: the literal stages are quadratic or
// worse.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "compare.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  const brimt::Text field = brimt::fuzz::TextFromBytes(data, size);
  const brimt::reference::Comparison c = brimt::reference::Compare(field);
  if (c.difference) std::fprintf(stderr, "stage %d differs\n", c.difference->stage);
  brimt::fuzz::Require(c.same());
  return 0;
}
