/*
 * Checks that the simplest correct equation comes back with the Correct notice.
 */
#include <gtest/gtest.h>

#include "check_run.h"

TEST(CheckRun, CorrectEquation) {
  EXPECT_EQ(brimt::CheckRun(u"x=3").notice, brimt::Notice::Correct);
}
