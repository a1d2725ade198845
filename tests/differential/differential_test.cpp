#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "check_run.h"
#include "decimal.h"
#include "generators.h"
#include "reference.h"
#include "text_printing.h"
#include "verdict_compare.h"

namespace {

using brimt::Notice;
using brimt::TextView;
using brimt::Verdict;
using brimt::reference::ConversionError;
using brimt::testing::Escaped;
using brimt::testing::Rng;

// A run either ends with a verdict or lets a ConversionError through; both runs must
// end the same way.
struct Outcome {
  std::optional<Verdict> verdict;
  std::string error;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

template <typename Run>
Outcome RunCatching(Run run, TextView text) {
  try {
    return {brimt::testing::WithoutPlace(run(text)), {}};
  } catch (const ConversionError& e) {
    return {std::nullopt, e.what()};
  }
}

std::string Describe(const Outcome& o) {
  if (!o.verdict) return "ConversionError: " + o.error;
  return "stage " + std::to_string(o.verdict->stage) + ", notice " +
         std::to_string(static_cast<int>(o.verdict->notice)) + " \"" + Escaped(o.verdict->text()) +
         "\"";
}

// How many texts ended at each stage and with each notice.
struct Tally {
  std::array<long, 19> stages{};
  std::array<long, brimt::kNoticeCount> notices{};
  long errors = 0;

  void Add(const Outcome& o) {
    if (!o.verdict) {
      ++errors;
      return;
    }
    ++stages.at(static_cast<std::size_t>(o.verdict->stage));
    ++notices.at(static_cast<std::size_t>(o.verdict->notice));
  }

  void Report(const char* title) const {
    std::printf("%s: texts per stage (0 = \"Brimtet er rett.\")\n", title);
    for (std::size_t s = 0; s < stages.size(); ++s) {
      if (s == 9 || s == 17) continue;
      std::printf("  stage %2zu: %8ld\n", s, stages[s]);
      ::testing::Test::RecordProperty("stage_" + std::to_string(s), std::to_string(stages[s]));
    }
    std::printf("  texts per notice, in declaration order:");
    for (long n : notices) std::printf(" %ld", n);
    std::printf("\n  ConversionError: %ld\n", errors);
  }
};

// Compares both runs over the text; on a mismatch the message carries everything needed
// to replay it.
::testing::AssertionResult SameVerdict(TextView text, Tally& tally) {
  const Outcome fast = RunCatching([](TextView t) { return brimt::CheckRun(t); }, text);
  const Outcome literal =
      RunCatching([](TextView t) { return brimt::reference::CheckRun(t); }, text);
  tally.Add(fast);
  if (fast == literal) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "text \"" << Escaped(text) << "\" (" << text.size()
                                       << " characters)\n  CheckRun:            " << Describe(fast)
                                       << "\n  reference::CheckRun: " << Describe(literal);
}

// Stops a broken build from printing thousands of mismatches.
constexpr int kMaxReportedMismatches = 20;

void CompareMany(std::uint64_t seed, int count, std::size_t max_length, Tally& tally) {
  Rng rng(seed);
  int mismatches = 0;
  for (int i = 0; i < count; ++i) {
    const brimt::Text text = brimt::testing::RandomText(rng, max_length);
    const ::testing::AssertionResult same = SameVerdict(text, tally);
    if (!same && ++mismatches <= kMaxReportedMismatches)
      ADD_FAILURE() << "seed " << seed << ", text #" << i << ": " << same.message();
  }
  EXPECT_EQ(mismatches, 0) << "texts on which the two check runs differ";
}

TEST(Differential, ShortTextsGetTheSameVerdict) {
  Tally tally;
  CompareMany(20261215, 200'000, 40, tally);
  tally.Report("short texts");

  // The generator must reach every rule, or the comparison proves little.
  for (int stage : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 18})
    EXPECT_GT(tally.stages.at(static_cast<std::size_t>(stage)), 0)
        << "no text ended at stage " << stage;
  EXPECT_GT(tally.notices.at(static_cast<std::size_t>(Notice::Correct)), 0)
      << "no text passed every rule";
}

TEST(Differential, LongerTextsGetTheSameVerdict) {
  Tally tally;
  CompareMany(7, 400, 300, tally);
  tally.Report("texts up to 300 characters");
}

TEST(Differential, LongShapesGetTheSameVerdict) {
  // Short enough for the literal stages, which grow quadratically or worse.
  Tally tally;
  for (const brimt::testing::LongShape& shape : brimt::testing::LongShapes()) {
    for (std::uint64_t seed : {1, 2, 3}) {
      const brimt::Text text = shape.make(400, seed);
      EXPECT_TRUE(SameVerdict(text, tally)) << shape.name << ", seed " << seed;
    }
  }
}

}  // namespace
