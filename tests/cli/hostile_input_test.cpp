// Lines that no pupil types on purpose, through the batch checker: each must end in one
// output line (or a clear error), never a crash, hang or lost line. The check run's own
// verdicts on such texts are tested with the checker.
#include <gtest/gtest.h>

#include <memory_resource>
#include <new>
#include <string>

#include "batch.h"
#include "check_run.h"
#include "cli_case.h"
#include "expected_output.h"
#include "run_cli.h"
#include "utf8.h"

namespace {

using brimt::CheckRun;
using namespace brimt::cli;
using namespace brimt::cli::fakes;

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
    expected +=
        DecodeUtf8(line, text) ? ToUtf8(CheckRun(text).text()) : std::string(kInvalidUtf8Line);
    expected += "\n";
  }
  const CliResult r = RunCli({}, input);
  EXPECT_EQ(r.status, kFailure);
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err, "brimt-check: linje 6: teksten er ikkje gyldig UTF-8 og er hoppa over.\n");
}

// Refuses every allocation of more than `limit` bytes, as a process near its memory limit
// refuses a long line's.
class LimitedMemory final : public std::pmr::memory_resource {
 public:
  explicit LimitedMemory(std::size_t limit) : limit_(limit) {}

 private:
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    if (bytes > limit_) throw std::bad_alloc();
    return std::pmr::new_delete_resource()->allocate(bytes, alignment);
  }
  void do_deallocate(void* p, std::size_t bytes, std::size_t alignment) override {
    std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
  }
  bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
    return this == &other;
  }

  std::size_t limit_;
};

constexpr std::size_t kMemoryLimit = 1 << 16;
// Longer than the limit: memory runs out while the line is put together from the reads.
const std::string kTooLongToRead = "x=" + std::string(3 * kMemoryLimit, '1');
// Short enough to be read in one piece, but its 16-bit text takes twice its bytes: memory
// runs out while it is decoded.
const std::string kTooLongToDecode = "x=" + std::string(kMemoryLimit * 3 / 4, '1');
const std::string kNoMemory = std::string(kNoMemoryLine) + "\n";

// A line that memory cannot hold gets its own row and a message naming it; the lines
// before it are all written, the lines after it all checked.
TEST(HostileBatch, LineThatMemoryCannotHoldGetsItsRow) {
  const CliCase cases[] = {
      {"TooLongToRead",
       {"--tsv"},
       "x=3\n" + kTooLongToRead + "\r\nxx=3\n",
       "0\tBrimtet er rett.\n-\t" + kNoMemory + "2\tBrimtet skal ha éi nufe som x.\n",
       kFailure,
       "brimt-check: linje 2: teksten fekk ikkje plass i minnet og er hoppa over.\n"},
      {"TooLongToDecode",
       {},
       kTooLongToDecode + "\nx=3\n",
       kNoMemory + kRett,
       kFailure,
       "brimt-check: linje 1: teksten fekk ikkje plass i minnet og er hoppa over.\n"},
      {"LastLineWithoutNewline",
       {"--where"},
       "x=3\n" + kTooLongToRead,
       "x=3\n" + kRett + kNoMemory,
       kFailure,
       "brimt-check: linje 2: teksten fekk ikkje plass i minnet og er hoppa over.\n"},
      {"Argument",
       {"--tsv", "--where", "xx=3", kTooLongToDecode, "x=3"},
       "",
       "2\tBrimtet skal ha éi nufe som x.\t2\t2\n-\t" + std::string(kNoMemoryLine) +
           "\t0\t0\n0\tBrimtet er rett.\t0\t0\n",
       kFailure,
       "brimt-check: argument 4: teksten fekk ikkje plass i minnet og er hoppa over.\n"},
      // After the rows of the notices, beside the other rows without a verdict.
      {"Summary",
       {"--summary", "--tsv"},
       kTooLongToRead + "\n\xFF\nx=3\n" + kTooLongToDecode + "\n",
       "0\t1\tBrimtet er rett.\n-\t1\tFeil: teksten er ikkje gyldig UTF-8.\n-\t2\t" +
           std::string(kNoMemoryLine) + "\ntotal\t4\n",
       kFailure,
       "brimt-check: linje 1: teksten fekk ikkje plass i minnet og er hoppa over.\n"
       "brimt-check: linje 2: teksten er ikkje gyldig UTF-8 og er hoppa over.\n"
       "brimt-check: linje 4: teksten fekk ikkje plass i minnet og er hoppa over.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LimitedMemory memory(kMemoryLimit);
    ExpectGives(RunCli(c.args, c.input, CheckRun, false, memory), c);
  }
}

}  // namespace
