// Writes generated texts as UTF-8 lines, for timing brimt-check on the same texts that
// checker_bench uses.
//
//   brimt_textgen typical COUNT [SEED]        COUNT typical equations, one a line
//   brimt_textgen shape NAME LENGTH [SEED]    one long text on one line
//   brimt_textgen shapes                      the long shapes: name and stage a line
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "generators.h"
#include "utf8.h"

namespace {

bool Number(const char* arg, std::uint64_t& n) {
  const std::string_view s = arg;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
  return error == std::errc{} && end == s.data() + s.size();
}

bool Write(const std::string& s) { return std::fwrite(s.data(), 1, s.size(), stdout) == s.size(); }

int Usage() {
  std::fputs(
      "usage: brimt_textgen typical COUNT [SEED]\n"
      "       brimt_textgen shape NAME LENGTH [SEED]\n"
      "       brimt_textgen shapes\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view command = argc > 1 ? argv[1] : "";
  std::uint64_t count = 0;
  std::uint64_t length = 0;
  std::uint64_t seed = 1;
  std::string out;
  if (command == "shapes" && argc == 2) {
    for (const brimt::testing::LongShape& shape : brimt::testing::LongShapes()) {
      out += shape.name;
      out += ' ' + std::to_string(shape.stage) + '\n';
    }
  } else if (command == "typical" && (argc == 3 || argc == 4) && Number(argv[2], count) &&
             (argc == 3 || Number(argv[3], seed))) {
    brimt::testing::Rng rng(seed);
    for (std::uint64_t i = 0; i < count; ++i) {
      brimt::cli::AppendUtf8(brimt::testing::TypicalEquation(rng), out);
      out += '\n';
      if (out.size() > (1 << 20)) {
        if (!Write(out)) return 1;
        out.clear();
      }
    }
  } else if (command == "shape" && (argc == 4 || argc == 5) && Number(argv[3], length) &&
             (argc == 4 || Number(argv[4], seed))) {
    const brimt::testing::LongShape* shape = brimt::testing::FindLongShape(argv[2]);
    if (shape == nullptr || length < brimt::testing::kMinLongLength) return Usage();
    brimt::cli::AppendUtf8(shape->make(length, seed), out);
    out += '\n';
  } else {
    return Usage();
  }
  return Write(out) && std::fflush(stdout) == 0 ? 0 : 1;
}
