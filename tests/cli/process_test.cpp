// The built brimt-check as a process: arguments, standard input, exit statuses, and
// what happens when standard output is closed, full or goes away.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli_case.h"
#include "expected_output.h"

#ifndef BRIMT_CHECK_PATH
#error "BRIMT_CHECK_PATH must name the built brimt-check"
#endif

namespace {

using namespace brimt::cli::fakes;

// Chooses how the child's standard output is set up. File redirects it to a temporary file that is
// read back after exit. Closed leaves descriptor 1 shut. Full points it at /dev/full, where every
// write fails with ENOSPC. ReadOneByteThenClose joins it to a pipe: the parent reads one byte and
// then closes the pipe, so later writes find no reader.
enum class Stdout { File, Closed, Full, ReadOneByteThenClose };

// `out` is filled only in File mode, or with the single byte read in ReadOneByteThenClose mode.
// `err` is always read back.
struct ProcessResult {
  // Stays -1 when WIFEXITED is false, so a killed process can never pass a status check.
  int status = -1;  // the exit status, or -1 when a signal ended the process
  // The number of the terminating signal, or 0 when the process exited normally.
  int signal = 0;
  std::string out;
  std::string err;
};

// Lets unique_ptr close the temporary files; std::tmpfile files are removed once closed.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Rewinds first because the child wrote through a duplicate of this stream's descriptor, so the
// shared offset sits at the end. It then appends 64 KiB chunks until fread returns 0.
std::string ReadAll(std::FILE* f) {
  std::rewind(f);
  std::string text;
  char buffer[1 << 16];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, f)) text.append(buffer, n);
  return text;
}

// `memoryLimit`, when not 0, caps the process's address space in bytes (ulimit -v).
ProcessResult RunCheck(const std::vector<std::string_view>& args, const std::string& input = "",
                       Stdout mode = Stdout::File, bool stdinClosed = false,
                       rlim_t memoryLimit = 0) {
  // Created before the fork so that the child inherits their descriptors and the parent can read
  // them after the child exits.
  const File in(std::tmpfile());
  const File out(std::tmpfile());
  const File err(std::tmpfile());
  if (!in || !out || !err) ADD_FAILURE() << "no temporary files";
  // The flush puts the bytes in the file before the child reads them through its own descriptor.
  // The rewind resets the offset that the child will share after dup2, so it reads from the first
  // byte.
  std::fwrite(input.data(), 1, input.size(), in.get());
  std::fflush(in.get());
  std::rewind(in.get());
  // The pipe is only needed for ReadOneByteThenClose; in other modes both ends stay -1.
  int pipeFds[2] = {-1, -1};
  if (mode == Stdout::ReadOneByteThenClose && ::pipe(pipeFds) != 0) ADD_FAILURE() << "no pipe";

  // execv needs a mutable, null-terminated array of C strings. string_views need not end in a
  // null, so they are copied into std::strings, which live until the exec.
  std::vector<char*> argv;
  std::string program = BRIMT_CHECK_PATH;
  argv.push_back(program.data());
  std::vector<std::string> copies(args.begin(), args.end());
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t pid = ::fork();
  if (pid == 0) {
    // Both the soft and the hard limit are set, so the program cannot raise its cap. Exit 126
    // marks a failed setrlimit, kept apart from 127 for a failed exec.
    if (memoryLimit != 0) {
      const rlimit limit{memoryLimit, memoryLimit};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(126);
    }
    // With descriptor 0 shut, the program's first read fails; UnreadableInputFails expects exactly
    // that message.
    if (stdinClosed) {
      ::close(STDIN_FILENO);
    } else {
      ::dup2(::fileno(in.get()), STDIN_FILENO);
    }
    switch (mode) {
      case Stdout::File:
        ::dup2(::fileno(out.get()), STDOUT_FILENO);
        break;
      case Stdout::Closed:
        ::close(STDOUT_FILENO);
        break;
      case Stdout::Full:
        ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
        break;
      // The child keeps only descriptor 1 on the write end and closes its read end. Once the
      // parent closes its own read end, the pipe has no reader left, and further writes fail with
      // EPIPE or raise SIGPIPE.
      case Stdout::ReadOneByteThenClose:
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        break;
    }
    ::dup2(::fileno(err.get()), STDERR_FILENO);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ProcessResult result;
  // The parent closes its write end first, so the read end sees end of file if the child writes
  // nothing. It then blocks until the first byte arrives and closes the read end, which makes the
  // child's later writes meet a reader that has gone.
  if (mode == Stdout::ReadOneByteThenClose) {
    ::close(pipeFds[1]);
    char first = 0;
    if (::read(pipeFds[0], &first, 1) == 1) result.out = std::string(1, first);
    ::close(pipeFds[0]);
  }
  // waitpid comes after the pipe is closed. A child blocked on a full pipe would otherwise never
  // exit.
  int waitStatus = 0;
  ::waitpid(pid, &waitStatus, 0);
  if (WIFEXITED(waitStatus)) result.status = WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) result.signal = WTERMSIG(waitStatus);
  // In other modes nothing reached the output file, so `out` keeps what the pipe branch set or
  // stays empty.
  if (mode == Stdout::File) result.out = ReadAll(out.get());
  result.err = ReadAll(err.get());
  return result;
}

class BrimtCheck : public testing::TestWithParam<CliCase> {};

TEST_P(BrimtCheck, Runs) {
  const CliCase& c = GetParam();
  const ProcessResult r = RunCheck(c.args, c.input);
  // A crash or SIGPIPE death shows up here, and not only as a wrong status.
  EXPECT_EQ(r.signal, 0);
  ExpectGives(r, c);
}

// Each case gives arguments, standard input, the whole expected output, the exit status (0 when
// all texts are right, 1 when a rule is broken, 2 on failure) and, where set, the expected
// standard error. Each test is named after its case.
INSTANTIATE_TEST_SUITE_P(
    Cli, BrimtCheck,
    testing::Values(
        CliCase{"CorrectArgument", {"x=3"}, "", kRett, 0},
        CliCase{"BrokenRuleArgument", {"x=3", "xx=3"}, "", kRett + kStage2, 1},
        CliCase{"TsvStagesOneToSix",
                {"--tsv", "x=3", "", "xx=3", "x=y", "x=3\t", "x=(3", "(x=)3"},
                "",
                kTsvStagesOneToSix,
                1},
        CliCase{"StandardInput", {}, "x=3\nxx=3\n", kRett + kStage2, 1},
        CliCase{"DashIsStandardInput", {"-"}, "x=3\n", kRett, 0},
        CliCase{"TsvStandardInput",
                {"--tsv"},
                "x=3\n\n",
                "0\tBrimtet er rett.\n1\tBrimtet skal ha eitt likheitsteikn.\n",
                1},
        CliCase{"DoubleDashThenDashes", {"--", "--3=xx", "-"}, "", kStage2 + kStage1, 1},
        CliCase{"SingleDashEquation", {"-3=x"}, "", kRett, 0},
        CliCase{"EmptyInput", {}, "", "", 0},  // nothing to check is no failure
        CliCase{"EmptyLine", {}, "\n", kStage1, 1},
        CliCase{"LineWithTab", {}, "x=\t3\n", kStage4, 1},
        CliCase{"NonBmpCharacter", {}, "x=3\xF0\x9F\x98\x80\n", kStage4, 1},
        CliCase{"CrLfEndings", {}, "x=3\r\nxx=3\r\n", kRett + kStage2, 1},
        CliCase{"NoFinalNewline", {}, "xx=3\nx=3", kStage2 + kRett, 1},
        CliCase{"InvalidUtf8Line",
                {},
                "x=3\n\xC0\xBD\nx=3\n",
                kRett + kInvalid + kRett,
                2,
                "brimt-check: linje 2: teksten er ikkje gyldig UTF-8 og er hoppa over.\n"},
        CliCase{"InvalidUtf8Tsv",
                {"--tsv"},
                "\xFF\n",
                "-\t" + kInvalid,
                2,
                "brimt-check: linje 1: teksten er ikkje gyldig UTF-8 og er hoppa over.\n"},
        CliCase{"InvalidUtf8Argument",
                {"x=3", "x=\xED\xB0\x80"},
                "",
                kRett + kInvalid,
                2,
                "brimt-check: argument 2: teksten er ikkje gyldig UTF-8 og er hoppa over.\n"},
        CliCase{"FailureWinsOverBrokenRule",
                {},
                "xx=3\n\xFF\n",
                kStage2 + kInvalid,
                2,
                "brimt-check: linje 2: teksten er ikkje gyldig UTF-8 og er hoppa over.\n"},
        CliCase{"Summary",
                {"--summary"},
                "x=3\nxx=3\nx=3\n",
                "1  Brimtet skal ha éi nufe som x.\n2  Brimtet er rett.\n3  i alt\n",
                1},
        CliCase{"SummaryTsvEmpty", {"--summary", "--tsv"}, "", "total\t0\n", 0},
        CliCase{"SummaryTsvInvalidUtf8",
                {"--summary", "--tsv"},
                "x=3\n\xFF\n",
                "0\t1\tBrimtet er rett.\n-\t1\tFeil: teksten er ikkje gyldig UTF-8.\ntotal\t2\n",
                2,
                "brimt-check: linje 2: teksten er ikkje gyldig UTF-8 og er hoppa over.\n"},
        CliCase{"UnknownOption",
                {"--tsvv", "x=3"},
                "",
                "",
                2,
                "brimt-check: ukjend val «--tsvv». Sjå «brimt-check --help».\n"},
        CliCase{"DashWithEquations",
                {"x=3", "-"},
                "",
                "",
                2,
                "brimt-check: «-» (standard inn) kan ikkje stå saman med brimt som argument.\n"},
        // As from "xargs brimt-check" over lines among which one reads "-h": status 0 would
        // pass lines that were never checked.
        CliCase{"HelpBesideEquations",
                {"x+1", "-h"},
                "",
                "",
                2,
                "brimt-check: «-h» kan ikkje stå saman med brimt å tilsjå.\n"},
        CliCase{"Version",
                {"-V"},
                "",
                "brimt-check " BRIMT_VERSION " (1. utgåve)\n"
                "Copyright (C) 2026 Brimt-laget\n"
                "Lisens: GPL-3.0-or-later, GNU GPL versjon 3 eller seinare\n"
                "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                "Dette er fri programvare: du kan endre og dele det vidare.\n"
                "Det er INGEN GARANTI, så langt lova tillèt.\n",
                0}),
    [](const auto& info) { return std::string(info.param.name); });

// rfind(prefix, 0) == 0 checks only that the output starts with the usage line; the loop checks
// that each key term appears somewhere.
TEST(BrimtCheckProcess, Help) {
  const ProcessResult r = RunCheck({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Bruk: brimt-check", 0), 0u);
  for (const char* part : {"--tsv", "--help", "--version", "standard inn", "Avslutningsstatus"}) {
    EXPECT_NE(r.out.find(part), std::string::npos) << part;
  }
}

// Three lines of about a million bytes each: spaces around a correct equation, 500000 nested
// brackets, and tabs alone. The last has no equals sign, so it gives the stage 1 notice and status
// 1.
TEST(BrimtCheckProcess, VeryLongLines) {
  const std::string spaced = std::string(500000, ' ') + "x=3" + std::string(500000, ' ');
  const std::string nested = std::string(500000, '(') + "x" + std::string(500000, ')') + "=3";
  const ProcessResult r =
      RunCheck({"--tsv"}, spaced + "\n" + nested + "\n" + std::string(1000000, '\t') + "\n");
  EXPECT_EQ(r.signal, 0);
  // An ASSERT, so that the prefix and suffix checks below never run on output with a wrong line
  // count.
  ASSERT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 3) << r.out;
  EXPECT_EQ(r.out.rfind("0\tBrimtet er rett.\n", 0), 0u);
  EXPECT_TRUE(r.out.ends_with("1\tBrimtet skal ha eitt likheitsteikn.\n"));
  EXPECT_EQ(r.status, 1) << r.err;
}

// Each line is a correct equation, so any status other than 0 comes from the streams and not from
// the checker.
std::string ManyLines(int count) {
  std::string input;
  for (int i = 0; i < count; ++i) input += "x=3\n";
  return input;
}

TEST(BrimtCheckProcess, UnreadableInputFails) {
  const ProcessResult r = RunCheck({"--tsv"}, "", Stdout::File, true);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "brimt-check: kunne ikkje lese standard inn: straumen er ikkje open\n");
}

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__; Clang reports AddressSanitizer through __has_feature instead.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// A line longer than the memory the process may have: the lines before it are written, the
// line gets its row and a message, the lines after it are checked.
TEST(BrimtCheckProcess, LineLongerThanMemoryGetsItsRow) {
  if (kSanitized) GTEST_SKIP() << "AddressSanitizer reserves more address space than the cap";
  // 24 << 20 is 25165824 bytes. The long line alone holds that many digits, more than the whole
  // capped address space.
  constexpr rlim_t kLimit = rlim_t{24} << 20;
  std::string input = ManyLines(1000);
  input += "x=" + std::string(kLimit, '1') + "\nxx=3\n";
  const ProcessResult r = RunCheck({"--tsv"}, input, Stdout::File, false, kLimit);
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 2);
  std::string expected;
  for (int i = 0; i < 1000; ++i) expected += "0\tBrimtet er rett.\n";
  // "-" fills the stage column of a row without a verdict. The line after it is still checked and
  // breaks stage 2.
  expected += "-\tFeil: teksten fekk ikkje plass i minnet.\n2\tBrimtet skal ha éi nufe som x.\n";
  EXPECT_EQ(r.out, expected);
  EXPECT_EQ(r.err,
            "brimt-check: linje 1001: teksten fekk ikkje plass i minnet og er hoppa over.\n");
}

// Output that cannot be written ends the run at once. A reader that goes away early, as
// "brimt-check <big | head -1" does, ends it quietly with status 141: the lines after it
// went unchecked, so neither 0 nor 1 may be given. Every other write error is reported.
struct BrokenOutputCase {
  const char* name;
  Stdout mode;
  std::vector<std::string_view> args;
  std::string input;
  // 141 is 128 plus 13, the number of SIGPIPE on Linux, given as a normal exit status.
  int status;
  // An empty string means standard error must stay empty; otherwise it is a prefix of the message.
  std::string err;
};

class BrimtCheckBrokenOutput : public testing::TestWithParam<BrokenOutputCase> {};

TEST_P(BrimtCheckBrokenOutput, EndsWithItsStatus) {
  const BrokenOutputCase& c = GetParam();
  const ProcessResult r = RunCheck(c.args, c.input, c.mode);
  // In ReaderGoesAway the program must not die of SIGPIPE but exit with 141 itself.
  EXPECT_EQ(r.signal, 0) << "ended by a signal";
  EXPECT_EQ(r.status, c.status);
  if (c.err.empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    // Only a prefix is compared, because the message ends with the system's text for the error.
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
  }
}

const std::string kWriteError = "brimt-check: kunne ikkje skrive til standard ut: ";

// ManyLines(200000) yields 200000 rows of "Brimtet er rett.", about 3.4 MB of output.
INSTANTIATE_TEST_SUITE_P(
    Cli, BrimtCheckBrokenOutput,
    testing::Values(
        BrokenOutputCase{"ClosedStdout", Stdout::Closed, {"x=3"}, "", 2, kWriteError},
        BrokenOutputCase{"ClosedStdoutInput", Stdout::Closed, {}, ManyLines(10), 2, kWriteError},
        BrokenOutputCase{"FullDevice", Stdout::Full, {"x=3"}, "", 2, kWriteError},
        BrokenOutputCase{"FullDeviceHelp", Stdout::Full, {"--help"}, "", 2, kWriteError},
        // More output than a pipe holds, so that a write comes after the reader has gone;
        // every line is correct, so 0 would be the status had the run gone on.
        BrokenOutputCase{
            "ReaderGoesAway", Stdout::ReadOneByteThenClose, {}, ManyLines(200000), 141, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
