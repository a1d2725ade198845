/*
 * Tests the batch checker in-process: RunCli (or RunBatch over fake streams) gets arguments,
 * standard input and a check function, and each test compares the standard output, standard error
 * and exit status it gives. Table rows of CliCase cover argument and line handling, and
 * ExpectGives compares all three results at once. Swapped-in check functions throw or give a
 * notice with no text, to test failed runs. Fake streams split reads, or fail a read or write with
 * a chosen errno. Summary tests count the same verdicts that the per-line output gives. Across the
 * cases, kFailure wins over kRuleBroken in whichever order the inputs come.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch.h"
#include "check_run.h"
#include "cli_case.h"
#include "expected_output.h"
#include "fake_streams.h"
#include "generators.h"
#include "run_cli.h"
#include "utf8.h"

namespace {

using namespace brimt::cli;
using namespace brimt::cli::fakes;

// A check run that throws for texts beginning with "!", as a broken bracket-map
// operation would, "%" as one that runs out of memory, and otherwise gives the real
// verdict.
brimt::Verdict ThrowingCheck(brimt::TextView text) {
  // The exception's what() text is shown in parentheses after "tilsynet stoppa med ein feil" on
  // standard error.
  if (text.starts_with(u"!")) throw std::invalid_argument("not a decimal integer: \"[1,2\"");
  // A bad_alloc is named "ikkje nok minne" on standard error rather than by its what() text.
  if (text.starts_with(u"%")) throw std::bad_alloc();
  // An exception that is not a std::exception gets the message "ukjend feil".
  if (text.starts_with(u"?")) throw 42;
  return brimt::CheckRun(text);
}

// The notice value has no notice text, so the batch writes kFailedRun for the input and reports
// "ei ukjend melding" instead of printing a verdict.
brimt::Verdict UnknownNotice(brimt::TextView) { return brimt::Verdict{3, brimt::Notice{200}}; }

// The output line of an input whose check failed; under --tsv it follows "-\t" where the stage
// would stand.
const std::string kFailedRun = "Feil: tilsynet stoppa med ein feil.\n";

class RunBatchCase : public testing::TestWithParam<CliCase> {};

TEST_P(RunBatchCase, GivesOutputAndStatus) {
  const CliCase& c = GetParam();
  ExpectGives(RunCli(c.args, c.input), c);
}

// Traced cases: after "--", both "--tsv" and "-" are equations without "=" and get stage 1. In
// "x=3\r\r\n" only the last CR belongs to the line ending, so the other CR stays and fails stage
// 4. A lone CR splits nothing: "x=3\rx=3" is one line with two "=", so stage 1. The empty argument
// in ArgumentsInOrder also gets stage 1. Argument numbers on standard error count options too, so
// "x=\xC0\xB3" after "--tsv" and "x=3" is argument 3.
INSTANTIATE_TEST_SUITE_P(
    Cli, RunBatchCase,
    testing::Values(
        CliCase{"OneCorrectArgument", {"x=3"}, "", kRett, kAllCorrect},
        CliCase{
            "ArgumentsInOrder", {"x=3", "xx=3", ""}, "", kRett + kStage2 + kStage1, kRuleBroken},
        CliCase{"ArgumentsIgnoreInput", {"x=3"}, "xx=3\n", kRett, kAllCorrect},
        CliCase{"TsvArguments",
                {"--tsv", "x=3", "", "xx=3", "x=y", "x=3\t", "x=(3", "(x=)3"},
                "",
                kTsvStagesOneToSix,
                kRuleBroken},
        CliCase{"TsvAfterEquations", {"x=3", "--tsv"}, "", "0\tBrimtet er rett.\n", kAllCorrect},
        CliCase{
            "TsvLaterStages",
            {"--tsv", "3+\u00B74=x", "x=.5", "x=(+-(5))", "x=3(2+1)", "x=(5)", "((1+2))=x",
             "2\u00B7(x-3)+1=4"},
            "",
            "7\tKvar gjerning skal st\u00E5 for seg sj\u00F8lv, men kan ha eit ejomteikn p\u00E5 "
            "h\u00F8gresida.\n"
            "8\tStikket skal ikkje st\u00E5 fyrst i tal.\n"
            "11\tKun eitt ejom mellom byrjingsparentesar.\n"
            "14\tAlltid `)` dersom parentes st\u00E5r til h\u00F8gre for tal.\n"
            "15\tDet skal ikkje vere parentes kring tal.\n"
            "16\tBrimtet kan ikkje innehalde tvifalde parentesar.\n"
            "18\tTilleggjing ogell fr\u00E5trekkjing kan ikkje st\u00E5 saman med andre gjerningar "
            "enn seg sj\u00F8lv innbyrdes det same laget.\n",
            kRuleBroken},
        CliCase{"SpacesAreRemoved", {" x = 3 "}, "", kRett, kAllCorrect},
        CliCase{"SingleDashBeginsEquation", {"-3=x"}, "", kRett, kAllCorrect},
        CliCase{"DoubleDashEndsOptions",
                {"--", "--tsv", "-", "x=3"},
                "",
                kStage1 + kStage1 + kRett,
                kRuleBroken},
        CliCase{"NoArgumentsReadsInput", {}, "x=3\nxx=3\n", kRett + kStage2, kRuleBroken},
        CliCase{"DashReadsInput", {"-"}, "x=3\n", kRett, kAllCorrect},
        CliCase{"TsvDashReadsInput",
                {"--tsv", "-"},
                "xx=3\n",
                "2\tBrimtet skal ha éi nufe som x.\n",
                kRuleBroken},
        CliCase{"EmptyInputHasNoLines", {}, "", "", kAllCorrect},
        CliCase{"EmptyLineIsAnEmptyText", {}, "\n", kStage1, kRuleBroken},
        CliCase{"LastLineWithoutNewline", {}, "x=3\nxx=3", kRett + kStage2, kRuleBroken},
        CliCase{"CrLfEndings", {}, "x=3\r\nx=3\r\n", kRett + kRett, kAllCorrect},
        CliCase{"OnlyOneCrBelongsToTheEnding", {}, "x=3\r\r\n", kStage4, kRuleBroken},
        CliCase{"CrWithoutNewlineStays", {}, "x=3\r", kStage4, kRuleBroken},
        CliCase{"LoneCrSplitsNothing", {}, "x=3\rx=3\n", kStage1, kRuleBroken},
        CliCase{"TabStays", {}, "x=3\t\n", kStage4, kRuleBroken},
        CliCase{"NoBreakSpaceStays",
                {},
                "x=\xC2\xA0"
                "3\n",
                kStage4,
                kRuleBroken},
        CliCase{"NonBmpCharacter", {}, "x=3\xF0\x9F\x98\x80\n", kStage4, kRuleBroken},
        CliCase{"NulInLine", {}, std::string("x=3\0\n", 5), kStage4, kRuleBroken},
        // One byte order mark at the very start of standard input is dropped, as the class
        // page drops it from a file; anywhere else it is a character like any other.
        CliCase{"ByteOrderMarkAtTheStartIsDropped",
                {},
                "\xEF\xBB\xBFx=3\n\xEF\xBB\xBFx=3\n",
                kRett + kStage4,
                kRuleBroken},
        CliCase{"OnlyOneByteOrderMarkIsDropped",
                {},
                "\xEF\xBB\xBF\xEF\xBB\xBFx=3\n",
                kStage4,
                kRuleBroken},
        CliCase{"ByteOrderMarkAloneIsNoLine", {}, "\xEF\xBB\xBF", "", kAllCorrect},
        CliCase{"ByteOrderMarkBeforeAnEmptyLine", {}, "\xEF\xBB\xBF\r\n", kStage1, kRuleBroken},
        CliCase{"ByteOrderMarkInAnArgumentStays", {"\xEF\xBB\xBFx=3"}, "", kStage4, kRuleBroken},
        // A line or argument without a verdict keeps its output line, is named on standard
        // error, and the rest is checked.
        CliCase{"InvalidUtf8Lines",
                {},
                "x=3\n2\xB7x=4\nxx=3\n\xED\xA0\x80=x\n",
                kRett + kInvalid + kStage2 + kInvalid,
                kFailure,
                "brimt-check: linje 2: teksten er ikkje gyldig UTF-8 og er hoppa over.\n"
                "brimt-check: linje 4: teksten er ikkje gyldig UTF-8 og er hoppa over.\n"},
        CliCase{"InvalidUtf8ArgumentNamedByPosition",
                {"--tsv", "x=3", "x=\xC0\xB3"},
                "",
                "0\tBrimtet er rett.\n-\t" + kInvalid,
                kFailure,
                "brimt-check: argument 3: teksten er ikkje gyldig UTF-8 og er hoppa over.\n"},
        // Status 2 wins over 1, whichever comes first.
        CliCase{"FailureAfterBrokenRule",
                {"xx=3", "\xFF", "x=3"},
                "",
                kStage2 + kInvalid + kRett,
                kFailure,
                "brimt-check: argument 2: teksten er ikkje gyldig UTF-8 og er hoppa over.\n"},
        CliCase{"FailureBeforeBrokenRule",
                {"\xFF", "xx=3"},
                "",
                kInvalid + kStage2,
                kFailure,
                "brimt-check: argument 1: teksten er ikkje gyldig UTF-8 og er hoppa over.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A check run that throws, or gives a notice with no text, costs its input a line
// "Feil: ..." and a message; the run goes on.
TEST(RunBatch, FailedCheckRuns) {
  // Each row pairs a CliCase with the check function that RunCli passes on to the batch run.
  const struct {
    CliCase run;
    brimt::Verdict (*check)(brimt::TextView);
  } cases[] = {
      {{"OnLines",
        {"--tsv"},
        "x=3\n!x=3\n?x=3\n%x=3\nxx=3\n",
        "0\tBrimtet er rett.\n-\t" + kFailedRun + "-\t" + kFailedRun + "-\t" + kFailedRun +
            "2\tBrimtet skal ha éi nufe som x.\n",
        kFailure,
        "brimt-check: linje 2: tilsynet stoppa med ein feil (not a decimal integer: "
        "\"[1,2\")\n"
        "brimt-check: linje 3: tilsynet stoppa med ein feil: ukjend feil\n"
        "brimt-check: linje 4: tilsynet stoppa med ein feil: ikkje nok minne\n"},
       ThrowingCheck},
      {{"OnArgument",
        {"!", "x=3"},
        "",
        kFailedRun + kRett,
        kFailure,
        "brimt-check: argument 1: tilsynet stoppa med ein feil (not a decimal integer: "
        "\"[1,2\")\n"},
       ThrowingCheck},
      {{"UnknownNotice",
        {"--tsv", "x=3"},
        "",
        "-\t" + kFailedRun,
        kFailure,
        "brimt-check: argument 2: tilsynet gav ei ukjend melding.\n"},
       UnknownNotice},
  };
  // Traced for OnLines: "x=3" is correct, "!", "?" and "%" throw, and "xx=3" still gets stage 2.
  // This shows that the run goes on after a failed check and still ends with kFailure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.run.name);
    ExpectGives(RunCli(c.run.args, c.run.input, c.check), c.run);
  }
}

TEST(RunBatch, ReadErrorKeepsWhatWasCheckedAndFails) {
  // The input ends in "x=" with no newline before the read fails with EIO.
  StringInput in("x=3\nxx=3\nx=", 1 << 20, EIO);
  StringOutput out;
  StringOutput err;
  EXPECT_EQ(RunBatch({}, Streams{in, out, err}, brimt::CheckRun), kFailure);
  // The line cut short by the error is not guessed at.
  EXPECT_EQ(out.text, kRett + kStage2);
  EXPECT_EQ(err.text, "brimt-check: kunne ikkje lese standard inn: inn- eller utdatafeil\n");
}

// A failed write ends the run at once: no second attempt. A reader that went away (EPIPE)
// ends it quietly with its own status; any other error is reported, in Nynorsk where the
// error is a usual one, else with the system's text.
TEST(RunBatch, WriteErrorStopsTheRun) {
  // The input is 100000 lines, which give 1700000 bytes of output at 17 bytes per "Brimtet er
  // rett.\n". Both limits of 100 and 100000 bytes therefore fail partway through the output.
  const std::string manyLines = [] {
    std::string input;
    for (int i = 0; i < 100000; ++i) input += "x=3\n";
    return input;
  }();
  // EPIPE gives kOutputClosed and an empty standard error. ENOSPC, EBADF, EIO and EACCES get a
  // Nynorsk reason. ECONNRESET falls back to std::strerror's text in parentheses. The --help case
  // shows that help output goes through the same failing write.
  const struct {
    std::vector<std::string_view> args;
    std::string_view input;
    std::size_t limit;  // bytes written before the error
    int error;
    int status;
    std::string reason;  // after "kunne ikkje skrive til standard ut"
  } cases[] = {
      {{}, manyLines, 100, EPIPE, kOutputClosed, ""},
      {{}, manyLines, 100000, EPIPE, kOutputClosed, ""},
      {{"x=3"}, "", 0, EPIPE, kOutputClosed, ""},
      {{}, manyLines, 100, ENOSPC, kFailure, ": det er ikkje meir plass på eininga"},
      {{"x=3"}, "", 0, EBADF, kFailure, ": straumen er ikkje open"},
      {{"--help"}, "", 0, EIO, kFailure, ": inn- eller utdatafeil"},
      {{"x=3"}, "", 0, EACCES, kFailure, ": ingen tilgang"},
      {{"x=3"}, "", 0, ECONNRESET, kFailure, " (" + std::string(std::strerror(ECONNRESET)) + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::strerror(c.error) + (", limit " + std::to_string(c.limit)));
    StringInput in{std::string(c.input)};
    StringOutput out(c.limit, c.error);
    StringOutput err;
    EXPECT_EQ(RunBatch(c.args, Streams{in, out, err}, brimt::CheckRun), c.status);
    // Exactly one refused write proves that the run stopped at the first failure and made no
    // second attempt.
    EXPECT_EQ(out.refused, 1);
    EXPECT_EQ(err.text, c.status == kOutputClosed
                            ? ""
                            : "brimt-check: kunne ikkje skrive til standard ut" + c.reason + "\n");
  }
}

TEST(RunBatch, OutputIsBufferedUnlessTerminal) {
  std::string input;
  for (int i = 0; i < 1000; ++i) input += "x=3\n";
  // Without a terminal, all 1000 lines (17000 bytes) leave in one buffered write. With the fourth
  // argument true, each line is written on its own.
  EXPECT_EQ(RunCli({}, input).outWrites, 1);
  EXPECT_EQ(RunCli({}, input, brimt::CheckRun, true).outWrites, 1000);
}

TEST(RunBatch, LinesSplitAcrossReads) {
  std::string input;
  std::string expected;
  for (int i = 0; i < 50; ++i) {
    // Each round holds a CRLF ending, spaces to remove, a two-byte "·" and a four-byte character.
    // "xx=" fails stage 2 before the character stage can reject the four-byte character.
    input += "2\xC2\xB7x=4\r\n x = 3 \nxx=\xF0\x9F\x98\x80\n";
    expected += kRett + kRett + kStage2;
  }
  // A byte order mark first, which is dropped however the reads split it.
  for (const std::size_t piece : {1u, 2u, 3u, 5u, 7u}) {
    StringInput in("\xEF\xBB\xBF" + input, piece);
    StringOutput out;
    StringOutput err;
    EXPECT_EQ(RunBatch({}, Streams{in, out, err}, brimt::CheckRun), kRuleBroken) << piece;
    EXPECT_EQ(out.text, expected) << piece;
  }
}

TEST(RunBatch, LinesLongerThanTheReadBuffer) {
  // Each long line is 300003 bytes. Its spaces are removed, so it is "x=3" and correct. The last
  // copy has no newline and is still checked.
  const std::string longLine = "x=3" + std::string(300000, ' ');
  const CliResult r = RunCli({}, longLine + "\n" + longLine + "\r\nxx=3\n" + longLine);
  EXPECT_EQ(r.out, kRett + kRett + kStage2 + kRett);
  EXPECT_EQ(r.status, kRuleBroken);
}

// Every case reads "x=3\n" on standard input, yet nothing is checked: a usage error gives
// kFailure, an empty standard output and one message.
TEST(RunBatch, UsageErrors) {
  struct Case {
    std::vector<std::string_view> args;
    std::string message;
  };
  // An option-like argument after an equation is still an option, as "--3=x" shows. In the escaped
  // case the ESC byte, the three-byte control sequence and 0xFF each become one U+FFFD (EF BF BD),
  // while the printable "[2J" stays.
  const Case cases[] = {
      {{"--tsvx"}, "brimt-check: ukjend val «--tsvx». Sjå «brimt-check --help».\n"},
      {{"x=3", "--3=x"}, "brimt-check: ukjend val «--3=x». Sjå «brimt-check --help».\n"},
      {{"--help", "--nope"}, "brimt-check: ukjend val «--nope». Sjå «brimt-check --help».\n"},
      // An unknown option is shown safely: no escape sequence, bidirectional control or
      // invalid byte reaches the terminal.
      {{"--x\x1B[2J\xE2\x80\xAE\xFF"},
       "brimt-check: ukjend val «--x\xEF\xBF\xBD[2J\xEF\xBF\xBD\xEF\xBF\xBD». Sjå «brimt-check "
       "--help».\n"},
      // Help and version check nothing, so they may not stand beside equations to check.
      {{"x+1", "-h"}, "brimt-check: «-h» kan ikkje stå saman med brimt å tilsjå.\n"},
      {{"--help", "x=3"}, "brimt-check: «--help» kan ikkje stå saman med brimt å tilsjå.\n"},
      {{"-V", "--", "-3=x"}, "brimt-check: «-V» kan ikkje stå saman med brimt å tilsjå.\n"},
      {{"--version", "-"}, "brimt-check: «--version» kan ikkje stå saman med brimt å tilsjå.\n"},
      {{"--rules", "--where"}, "brimt-check: «--rules» kan ikkje stå saman med «--where».\n"},
      {{"-", "x=3"},
       "brimt-check: «-» (standard inn) kan ikkje stå saman med brimt som argument.\n"},
      {{"--rules", "x=3"}, "brimt-check: «--rules» kan ikkje stå saman med brimt å tilsjå.\n"},
      {{"-", "--rules"}, "brimt-check: «--rules» kan ikkje stå saman med brimt å tilsjå.\n"},
      {{"--summary", "--where"},
       "brimt-check: «--summary» kan ikkje stå saman med «--where», «--explain» eller "
       "«--rules».\n"},
      {{"--summary", "--explain"},
       "brimt-check: «--summary» kan ikkje stå saman med «--where», «--explain» eller "
       "«--rules».\n"},
      {{"--rules", "--summary"},
       "brimt-check: «--summary» kan ikkje stå saman med «--where», «--explain» eller "
       "«--rules».\n"},
  };
  for (const Case& c : cases) {
    const CliResult r = RunCli(c.args, "x=3\n");
    EXPECT_EQ(r.status, kFailure);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.message);
  }
}

// --summary: one row per notice that occurred, in stage order whatever the input order,
// the correct ones after the rules and the inputs without a verdict last.
TEST(RunBatch, Summary) {
  // The five lines give, in order: correct, stage 18, stage 2, correct, and stage 1 for the empty
  // line. The summary sorts these to stages 1, 2 and 18, then "Brimtet er rett." with count 2,
  // then a total of 5.
  const std::string mixed = "x=3\n2\u00B7(x-3)+1=4\nxx=3\nx=3\n\n";
  std::string twelveCorrect;
  for (int i = 0; i < 12; ++i) twelveCorrect += "x=3\n";
  // In CountsAlignedToTheTotal, counts are right-aligned to the width of the total, so 1 becomes "
  // 1" beside 12 and 13.
  const CliCase cases[] = {
      {"Empty", {"--summary"}, "", "0  i alt\n", kAllCorrect},
      {"EmptyTsv", {"--summary", "--tsv"}, "", "total\t0\n", kAllCorrect},
      {"Mixed",
       {"--summary"},
       mixed,
       "1  Brimtet skal ha eitt likheitsteikn.\n"
       "1  Brimtet skal ha éi nufe som x.\n"
       "1  Tilleggjing ogell fråtrekkjing kan ikkje stå saman med andre gjerningar enn seg sjølv "
       "innbyrdes det same laget.\n"
       "2  Brimtet er rett.\n"
       "5  i alt\n",
       kRuleBroken},
      {"MixedTsv",
       {"--tsv", "--summary"},
       mixed,
       "1\t1\tBrimtet skal ha eitt likheitsteikn.\n"
       "2\t1\tBrimtet skal ha éi nufe som x.\n"
       "18\t1\tTilleggjing ogell fråtrekkjing kan ikkje stå saman med andre gjerningar enn seg "
       "sjølv innbyrdes det same laget.\n"
       "0\t2\tBrimtet er rett.\n"
       "total\t5\n",
       kRuleBroken},
      {"CountsAlignedToTheTotal",
       {"--summary"},
       "xx=3\n" + twelveCorrect,
       " 1  Brimtet skal ha éi nufe som x.\n12  Brimtet er rett.\n13  i alt\n",
       kRuleBroken},
      {"Arguments",
       {"--summary", "x=3", " x = 3 "},
       "",
       "2  Brimtet er rett.\n2  i alt\n",
       kAllCorrect},
  };
  for (const CliCase& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectGives(RunCli(c.args, c.input), c);
  }
}

TEST(RunBatch, SummaryCountsInputsWithoutVerdictOnTheirOwnRows) {
  // The five lines are invalid UTF-8, correct, a thrown check, invalid (an overlong sequence) and
  // stage 2. The summary rows therefore read stage 2, correct, invalid ×2, failed run ×1 and a
  // total of 5.
  const std::string input = "\xFF\nx=3\n!x=3\n\xC0\xBD\nxx=3\n";
  const CliResult tsv = RunCli({"--summary", "--tsv"}, input, ThrowingCheck);
  EXPECT_EQ(tsv.out,
            "2\t1\tBrimtet skal ha éi nufe som x.\n"
            "0\t1\tBrimtet er rett.\n"
            "-\t2\tFeil: teksten er ikkje gyldig UTF-8.\n"
            "-\t1\tFeil: tilsynet stoppa med ein feil.\n"
            "total\t5\n");
  EXPECT_EQ(tsv.status, kFailure);
  // Standard error still names each line, as without --summary.
  for (const char* line : {"linje 1: teksten", "linje 3: tilsynet", "linje 4: teksten"}) {
    EXPECT_NE(tsv.err.find(line), std::string::npos) << line;
  }
  const CliResult human = RunCli({"--summary"}, input, ThrowingCheck);
  EXPECT_EQ(human.out,
            "1  Brimtet skal ha éi nufe som x.\n"
            "1  Brimtet er rett.\n"
            "2  Feil: teksten er ikkje gyldig UTF-8.\n"
            "1  Feil: tilsynet stoppa med ein feil.\n"
            "5  i alt\n");
  EXPECT_EQ(human.status, kFailure);
}

TEST(RunBatch, SummaryAfterReadErrorCountsWhatWasRead) {
  // The unterminated "x=" cut off by the read error is not counted, so the total is 2.
  StringInput in("x=3\nxx=3\nx=", 1 << 20, EIO);
  StringOutput out;
  StringOutput err;
  EXPECT_EQ(RunBatch(std::vector<std::string_view>{"--summary", "--tsv"}, Streams{in, out, err},
                     brimt::CheckRun),
            kFailure);
  EXPECT_EQ(out.text, "2\t1\tBrimtet skal ha éi nufe som x.\n0\t1\tBrimtet er rett.\ntotal\t2\n");
  EXPECT_EQ(err.text, "brimt-check: kunne ikkje lese standard inn: inn- eller utdatafeil\n");
}

// The summary is the per-line output counted: same notices, same counts, stage order.
TEST(RunBatch, SummaryAgreesWithTheLinesOnTypicalEquations) {
  std::string input;
  // order.at below throws for any line whose text is not a notice text, so every typical equation
  // must reach a verdict.
  for (const brimt::Text& text : brimt::testing::TypicalEquations(3000, 21)) {
    input += ToUtf8(text) + "\n";
  }
  const CliResult lines = RunCli({"--tsv"}, input);
  // Enum order is stage order, with the correct ones last.
  std::map<std::string, std::size_t> order;
  for (const brimt::Notice notice : brimt::AllNotices()) {
    order[ToUtf8(brimt::NoticeText(notice))] = static_cast<std::size_t>(notice);
  }
  std::map<std::size_t, std::pair<std::string, int>> counted;  // order -> (line tail, count)
  std::istringstream stream(lines.out);
  for (std::string line; std::getline(stream, line);) {
    // For "2\tBrimtet skal ha éi nufe som x.", the text after the tab finds the notice's enum
    // index, and the tail keeps the tab. The expected row becomes "2\t<count>\tBrimtet skal ha éi
    // nufe som x.".
    auto& [tail, count] = counted[order.at(line.substr(line.find('\t') + 1))];
    tail = line.substr(line.find('\t'));
    ++count;
  }
  std::string expected;
  // Iterating the map by enum index yields stage order with the correct ones last, as the summary
  // must.
  for (const auto& [index, row] : counted) {
    expected += std::to_string(brimt::NoticeStage(static_cast<brimt::Notice>(index))) + "\t" +
                std::to_string(row.second) + row.first + "\n";
  }
  expected += "total\t3000\n";
  const CliResult summary = RunCli({"--tsv", "--summary"}, input);
  EXPECT_EQ(summary.out, expected);
  EXPECT_EQ(summary.status, lines.status);
  EXPECT_GT(counted.size(), 10u);  // the input reaches many notices
}

// Each helpArgs entry pairs help with options only, so help is allowed. The help text must name
// every option, the exit statuses 0, 1 and 2, and kOutputClosed.
TEST(RunBatch, HelpAndVersion) {
  // Beside other options but no equations, help is all that is written.
  const std::vector<std::vector<std::string_view>> helpArgs = {
      {"--help"}, {"-h"}, {"--tsv", "-h"}, {"--help", "--where"}};
  for (const std::vector<std::string_view>& args : helpArgs) {
    SCOPED_TRACE(testing::PrintToString(args));
    const CliResult help = RunCli(args, "xx=3\n");
    EXPECT_EQ(help.status, kAllCorrect);
    for (const char* part :
         {"Bruk: brimt-check [--tsv] [--where] [--] [BRIMT ...]", "--tsv", "--where", "--rules",
          "--summary", "-V, --version", "-h, --help", "brimt-check -- -h=x", "standard inn",
          "Avslutningsstatus", "  0  ", "  1  ", "  2  "}) {
      EXPECT_NE(help.out.find(part), std::string::npos) << part;
    }
    EXPECT_NE(help.out.find("  " + std::to_string(kOutputClosed) + "  "), std::string::npos);
  }
  for (const char* option : {"--version", "-V"}) {
    const CliResult version = RunCli({option});
    EXPECT_EQ(version.status, kAllCorrect) << option;
    // Version, copyright, licence, no warranty: the usual form.
    EXPECT_EQ(version.out.rfind("brimt-check " BRIMT_VERSION " (1. utgåve)\nCopyright ", 0), 0u)
        << version.out;
    for (const char* part : {"GPL-3.0-or-later", "INGEN GARANTI"}) {
      EXPECT_NE(version.out.find(part), std::string::npos) << option << ": " << part;
    }
  }
  // After "--" they are equations like any other.
  EXPECT_EQ(RunCli({"--", "-h", "-V"}).out, kStage1 + kStage1);
}

}  // namespace
