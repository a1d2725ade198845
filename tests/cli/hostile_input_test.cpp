// Lines that no pupil types on purpose, through the batch checker: each must end in one
// output line (or a clear error), never a crash, hang or lost line. The check run's own
// verdicts on such texts are tested with the checker.
#include <gtest/gtest.h>

#include <string>

#include "batch.h"
#include "check_run.h"
#include "fake_streams.h"
#include "utf8.h"

namespace {

using brimt::CheckRun;
using brimt::cli::fakes::StringInput;
using brimt::cli::fakes::StringOutput;

constexpr std::size_t kMillion = 1000000;

// Such lines one after another, an invalid one among them: the output keeps one line per
// input and nothing is lost.

TEST(HostileBatch, OneOutputLinePerInputLine) {
  const std::string lines[] = {
      "",
      "   ",
      std::string("x=3\0", 4),
      "\x01\x02\x03",
      "\xE2\x80\x8Fx=3",
      "\xED\xA0\x80",  // an encoded surrogate: invalid
      "x=3\xF0\x9F\x98\x80",
      std::string(kMillion, ' '),
      "x=" + std::string(kMillion, '1'),
      std::string(kMillion / 2, '(') + "x" + std::string(kMillion / 2, ')') + "=3",
      "x=3",
  };
  std::string input;
  std::string expected;
  for (const std::string& line : lines) {
    input += line + "\n";
    std::u16string text;
    expected += brimt::cli::DecodeUtf8(line, text) ? brimt::cli::ToUtf8(CheckRun(text).text())
                                                   : std::string(brimt::cli::kInvalidUtf8Line);
    expected += "\n";
  }
  StringInput in(input);
  StringOutput out;
  StringOutput err;
  const brimt::cli::Streams io{in, out, err};
  EXPECT_EQ(brimt::cli::RunBatch({}, io, CheckRun), brimt::cli::kFailure);
  EXPECT_EQ(out.text, expected);
  EXPECT_EQ(err.text, "brimt-check: linje 6: teksten er ikkje gyldig UTF-8 og er hoppa over.\n");
}

}  // namespace
