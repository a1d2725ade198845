#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "check_run.h"
#include "generators.h"
#include "text_printing.h"

namespace brimt::testing {
// Names the shape in test listings instead of dumping its bytes.
void PrintTo(const LongShape& shape, std::ostream* os) { *os << shape.name; }
}  // namespace brimt::testing

namespace {

using brimt::Text;
using brimt::TextView;
using brimt::testing::Escaped;
using brimt::testing::LongShape;
using brimt::testing::LongShapes;

// Within one build, and across standard libraries: the draws are made by the generators
// themselves, so a seed in a failure message replays the same texts anywhere.
TEST(Generators, SameSeedSameTexts) {
  brimt::testing::Rng fixed(42);
  for (const std::uint64_t expected : {120406u, 494824u, 741450u, 155662u})
    EXPECT_EQ(fixed.Below(1'000'000), expected);
  brimt::testing::Rng a(99);
  brimt::testing::Rng b(99);
  for (int i = 0; i < 1000; ++i)
    ASSERT_EQ(brimt::testing::RandomText(a, 40), brimt::testing::RandomText(b, 40));
  EXPECT_EQ(brimt::testing::TypicalEquations(500, 3), brimt::testing::TypicalEquations(500, 3));
  for (const LongShape& shape : LongShapes())
    EXPECT_EQ(shape.make(5000, 8), shape.make(5000, 8)) << shape.name;
}

TEST(Generators, RandomTextsKeepToTheirLength) {
  brimt::testing::Rng rng(5);
  for (std::size_t maxLength : {3u, 4u, 10u, 40u}) {
    for (int i = 0; i < 2000; ++i) {
      const Text t = brimt::testing::RandomText(rng, maxLength);
      ASSERT_LE(t.size(), maxLength) << Escaped(t);
    }
  }
}

class LongShapeTest : public ::testing::TestWithParam<LongShape> {};

// The benchmarks compare sizes, so a shape must land on its length exactly; and it is
// only worth timing if it reaches the stage it is named for.
TEST_P(LongShapeTest, HasItsLengthAndEndsAtItsStage) {
  const LongShape& shape = GetParam();
  for (std::size_t length : {brimt::testing::kMinLongLength, brimt::testing::kMinLongLength + 1,
                             std::size_t{1000}, std::size_t{10'007}}) {
    for (std::uint64_t seed : {1, 2, 3, 4}) {
      const Text text = shape.make(length, seed);
      ASSERT_EQ(text.size(), length) << "seed " << seed;
      const brimt::Verdict verdict = brimt::CheckRun(text);
      EXPECT_EQ(verdict.stage, shape.stage)
          << "length " << length << ", seed " << seed << ", notice \"" << Escaped(verdict.text())
          << "\"\n"
          << (length <= 1000 ? Escaped(text)
                             : Escaped(TextView(text).substr(0, 200)) + " ... " +
                                   Escaped(TextView(text).substr(length - 200)));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LongShapeTest,
                         ::testing::ValuesIn(LongShapes().begin(), LongShapes().end()),
                         [](const ::testing::TestParamInfo<LongShape>& info) {
                           return std::string(info.param.name);
                         });

// The benchmarks time these as what pupils type: short, about half correct, and the rest
// spread over the rules rather than one slip over and over.
TEST(Generators, TypicalEquationsAreShortAboutHalfCorrectAndBreakManyRules) {
  const std::vector<Text> texts = brimt::testing::TypicalEquations(10'000, 1);
  std::array<int, 19> perStage{};
  for (const Text& t : texts) {
    ASSERT_GE(t.size(), 10u) << Escaped(t);
    ASSERT_LE(t.size(), 60u) << Escaped(t);
    ++perStage.at(static_cast<std::size_t>(brimt::CheckRun(t).stage));
  }
  EXPECT_GT(perStage[0], 4'000);
  EXPECT_LT(perStage[0], 5'500);
  for (const int stage : {1, 2, 4, 5, 6, 7, 8, 10, 11, 13, 14, 15, 16, 18})
    EXPECT_GE(perStage.at(static_cast<std::size_t>(stage)), 50) << "stage " << stage;
}

}  // namespace
