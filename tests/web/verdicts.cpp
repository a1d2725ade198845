// Writes generated texts with the native checker's verdicts, one JSON array a line:
// [text, stage, notice, place], place being [begin, end] in code units or null.
// differential.js runs the same texts through brimt-checker.js.
//
//   brimt_web_verdicts COUNT SEED
//
// COUNT short texts (RandomText up to 40 characters, as in the native differential test),
// a tenth as many up to 300 characters and as many typical equations, the texts of
// HandOverTexts, then every long shape at a few lengths.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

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

// Texts that show whether every code unit reaches the module as it is: lone surrogates
// alone, first, last and beside a pair; the middle dot, Nynorsk letters and characters
// beyond the BMP; a million units ending in each of those; and short texts after the
// long ones, which must not see what those left in the module's blocks.
std::vector<brimt::Text> HandOverTexts() {
  const brimt::Text million = u"x=1" + brimt::Text(999'997, u'1');
  // \x, not \u, for a lone surrogate: a universal character name may not name one.
  return {
      u"\xD800",
      u"\xDC00",
      u"\xDC00x=1",
      u"x=3\xD800+1",
      u"x=3\xD800",
      u"x=1\xDC00\xD800",
      u"x=1\xD800\xD83D\xDE00",
      u"x=1\xD83D\xDE00\xDC00",
      u"\xD83D\xDE00",
      u"x = 3\U0001F600",
      u"x = 1\U0010FFFF",
      u"x=\U0001F600+1",
      u"x=2\u00B73",
      u"x = 2 \u00B7 (3 + 4)",
      u"\u00E6\u00F8\u00E5=x",
      u"x=2\u00B7\u00E6",
      u"\u00C6x=\u00D8\u00C5",
      u"x=\uFFFD",
      million,
      million + u"\xD800",
      u"\xDC00" + million,
      million + u"\U0001F600",
      million + u"\u00B72",
      million + u"\u00E5",
      u"x=1",
      u"x=3\xD800",
      u"x=2\u00B73",
  };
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
  for (const brimt::Text& text : HandOverTexts()) emit(text);
  // The long shapes come last: class_page_test.py takes its long lines from the end.
  for (const brimt::testing::LongShape& shape : brimt::testing::LongShapes()) {
    for (std::size_t length :
         {brimt::testing::kMinLongLength, std::size_t{1000}, std::size_t{20000}})
      emit(shape.make(length, seed));
  }
  ok = Write(out) && ok;
  return ok && std::fflush(stdout) == 0 ? 0 : 1;
}
