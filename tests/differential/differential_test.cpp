#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>

#include "check_run.h"
#include "compare.h"
#include "decimal.h"
#include "generators.h"
#include "text_printing.h"
#include "verdict_compare.h"

namespace {

using brimt::Notice;
using brimt::Text;
using brimt::TextView;
using brimt::Verdict;
using brimt::reference::Comparison;
using brimt::reference::ConversionError;
using brimt::testing::Escaped;
using brimt::testing::Rng;

std::string Describe(const Verdict& v) {
  std::ostringstream out;
  out << "stage " << v.stage << " \"" << Escaped(v.text()) << "\"";
  if (v.place) out << " at " << v.place->begin << ".." << v.place->end;
  return out.str();
}

// How many texts ended at each stage and with each notice.
struct Tally {
  std::array<long, 19> stages{};
  std::array<long, brimt::kNoticeCount> notices{};

  void Add(const Verdict& v) {
    ++stages.at(static_cast<std::size_t>(v.stage));
    ++notices.at(static_cast<std::size_t>(v.notice));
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
    std::printf("\n");
  }
};

// Compares both runs over the text, whole and stage by stage; on a mismatch the message
// carries everything needed to replay it, and the first stage whose findings differ.
::testing::AssertionResult SameVerdict(TextView text, Tally& tally) {
  const auto failure = [text] {
    return ::testing::AssertionFailure()
           << "text \"" << Escaped(text) << "\" (" << text.size() << " characters)";
  };
  Comparison c{{0, Notice::Correct}, {0, Notice::Correct}, std::nullopt};
  try {
    c = brimt::reference::Compare(text);
  } catch (const ConversionError& e) {
    return failure() << "\n  reference::CheckRun threw ConversionError: " << e.what();
  }
  tally.Add(c.fast);
  if (c.same()) return ::testing::AssertionSuccess();
  ::testing::AssertionResult result = failure() << "\n  CheckRun:            " << Describe(c.fast)
                                                << "\n  reference::CheckRun: " << Describe(c.plain);
  if (c.difference) {
    result << "\n  first at stage " << c.difference->stage
           << " (working text): " << ::testing::PrintToString(c.difference->fast)
           << ", its plain form: " << ::testing::PrintToString(c.difference->plain);
  }
  return result;
}

// Stops a broken build from printing thousands of mismatches.
constexpr int kMaxReportedMismatches = 20;

template <typename MakeText>
void CompareMany(std::uint64_t seed, int count, MakeText makeText, Tally& tally) {
  Rng rng(seed);
  int mismatches = 0;
  for (int i = 0; i < count; ++i) {
    const Text text = makeText(rng);
    const ::testing::AssertionResult same = SameVerdict(text, tally);
    if (!same && ++mismatches <= kMaxReportedMismatches)
      ADD_FAILURE() << "seed " << seed << ", text #" << i << ": " << same.message();
  }
  EXPECT_EQ(mismatches, 0) << "texts on which the two check runs differ";
}

TEST(Differential, ShortTextsGetTheSameVerdict) {
  Tally tally;
  CompareMany(
      20261215, 200'000, [](Rng& rng) { return brimt::testing::RandomText(rng, 40); }, tally);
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
  CompareMany(
      7, 400, [](Rng& rng) { return brimt::testing::RandomText(rng, 300); }, tally);
  tally.Report("texts up to 300 characters");
}

// Places are counted in the field: spaces between any two units, and characters outside
// the basic plane (whole pairs, and lone halves) before, inside and after the place.
TEST(Differential, SpacesAndSurrogatesGetTheSamePlace) {
  Tally tally;
  const auto withSpacesAndPairs = [](Rng& rng) {
    Text text = brimt::testing::RandomText(rng, 30);
    if (rng.Chance(1, 4)) {
      const Text outside =
          rng.Chance(2, 3) ? Text(u"\U0001F600") : Text(1, rng.Pick(u"\xD83D\xDE00"));
      text.insert(rng.Below(text.size() + 1), outside);
    }
    // Spaces last, so that they may split a pair too.
    for (std::uint64_t n = rng.Between(1, 4); n > 0; --n)
      text.insert(rng.Below(text.size() + 1), Text(rng.Between(1, 3), u' '));
    return text;
  };
  CompareMany(1961, 30'000, withSpacesAndPairs, tally);
  tally.Report("texts with spaces and surrogates");
}

TEST(Differential, LongShapesGetTheSameVerdict) {
  // Short enough for the literal stages, which grow quadratically or worse.
  Tally tally;
  for (const brimt::testing::LongShape& shape : brimt::testing::LongShapes()) {
    for (std::uint64_t seed : {1, 2, 3}) {
      const Text text = shape.make(400, seed);
      EXPECT_TRUE(SameVerdict(text, tally)) << shape.name << ", seed " << seed;
    }
  }
}

}  // namespace
