// Writes generated texts with the native checker's verdicts, one JSON array a line:
// [text, stage, notice, place], place being [begin, end] in code units or null.
// differential.js runs the same texts through brimt-checker.js.
//
//   brimt_web_verdicts COUNT SEED
//
// COUNT short texts (RandomText up to 40 characters, as in the native differential test),
// a tenth as many up to 300 characters and as many typical equations, then every long
// shape at a few lengths.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "check_run.h"
#include "generators.h"

namespace {

// JSON with every character outside printable ASCII as \uXXXX, so that any code unit,
// a lone surrogate included, arrives in JavaScript unchanged.
void AppendJson(std::string& out, brimt::TextView text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    }
  }
  out += '"';
}

bool Write(std::string& out) {
  const bool ok = std::fwrite(out.data(), 1, out.size(), stdout) == out.size();
  out.clear();
  return ok;
}

bool Number(const char* arg, std::uint64_t& n) {
  const std::string_view s = arg;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
  return error == std::errc{} && end == s.data() + s.size();
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t count = 0;
  std::uint64_t seed = 0;
  if (argc != 3 || !Number(argv[1], count) || !Number(argv[2], seed)) {
    std::fputs("usage: brimt_web_verdicts COUNT SEED\n", stderr);
    return 2;
  }
  std::string out;
  bool ok = true;
  auto emit = [&](brimt::TextView text) {
    const brimt::Verdict verdict = brimt::CheckRun(text);
    out += '[';
    AppendJson(out, text);
    out += ',' + std::to_string(verdict.stage) + ',';
    AppendJson(out, verdict.text());
    out += verdict.place ? ",[" + std::to_string(verdict.place->begin) + ',' +
                               std::to_string(verdict.place->end) + "]]\n"
                         : ",null]\n";
    if (out.size() > (1 << 20)) ok = Write(out) && ok;
  };

  brimt::testing::Rng rng(seed);
  for (std::uint64_t i = 0; i < count; ++i) emit(brimt::testing::RandomText(rng, 40));
  for (std::uint64_t i = 0; i < count / 10; ++i) emit(brimt::testing::RandomText(rng, 300));
  for (std::uint64_t i = 0; i < count / 10; ++i) emit(brimt::testing::TypicalEquation(rng));
  for (const brimt::testing::LongShape& shape : brimt::testing::LongShapes()) {
    for (std::size_t length :
         {brimt::testing::kMinLongLength, std::size_t{1000}, std::size_t{20000}})
      emit(shape.make(length, seed));
  }
  ok = Write(out) && ok;
  return ok && std::fflush(stdout) == 0 ? 0 : 1;
}
