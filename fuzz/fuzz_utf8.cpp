// The batch checker's UTF-8 decoder on any bytes: no crash, and whatever it accepts
// encodes back to the same bytes; any text without unpaired surrogates survives the
// opposite round trip.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "utf8.h"

namespace {

bool HasUnpairedSurrogate(const std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using brimt::fuzz::Require;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::u16string text;
  if (brimt::cli::DecodeUtf8(bytes, text)) {
    Require(text.size() <= bytes.size());
    Require(brimt::cli::ToUtf8(text) == bytes);
  }

  const std::u16string units = brimt::fuzz::TextFromBytes(data, size);
  const std::string encoded = brimt::cli::ToUtf8(units);
  std::u16string decoded;
  Require(brimt::cli::DecodeUtf8(encoded, decoded));
  if (!HasUnpairedSurrogate(units)) Require(decoded == units);
  return 0;
}
