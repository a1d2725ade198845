// Texts longer than kMaxNarrowLength run every stage with 64-bit places. Such a text
// takes gigabytes, so the wide run is compared with the narrow one on ordinary texts:
// every verdict and every place must be the same.
#include <gtest/gtest.h>

#include <cstdint>

#include "check_run.h"
#include "generators.h"
#include "text_printing.h"

namespace brimt::testing {
namespace {

TEST(WideCheckRun, SameVerdictAndPlaceAsTheNarrowRun) {
  Rng rng(19);
  for (int n = 0; n < 20000; ++n) {
    const Text text = n % 2 == 0 ? RandomText(rng, 40) : TypicalEquation(rng);
    const Verdict wide = WideCheckRun(text);
    ASSERT_EQ(wide, CheckRun(text)) << Escaped(text);
  }
}

TEST(WideCheckRun, LongShapesEndAtTheirStageWithTheNarrowPlace) {
  for (const LongShape& shape : LongShapes()) {
    const Text text = shape.make(10'000, 1);
    const Verdict wide = WideCheckRun(text);
    EXPECT_EQ(wide.stage, shape.stage) << shape.name;
    EXPECT_EQ(wide, CheckRun(text)) << shape.name;
  }
}

TEST(WideFinding, HoldsOffsetsBeyondThirtyTwoBits) {
  const std::size_t far = kMaxNarrowLength + 10;
  const WideFinding finding{Notice::OneX, Place{far, far + 1}};
  EXPECT_EQ(finding.place(), (Place{far, far + 1}));
  EXPECT_TRUE(finding.placed());
}

TEST(Finding, NoticeAloneHasNoPlaceAndCorrectIsNoFinding) {
  EXPECT_FALSE(Finding{});
  EXPECT_TRUE(Finding{Notice::OneX});
  EXPECT_FALSE(Finding{Notice::OneX}.placed());
  EXPECT_TRUE((Finding{Notice::OneX, Place{0, 1}}.placed()));
}

}  // namespace
}  // namespace brimt::testing
