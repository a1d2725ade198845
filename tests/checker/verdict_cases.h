// A table row for the whole check run: a field text and the verdict it must get. A row
// that reaches the stages the literal form computes on its own (15, 16 and 18) is checked
// against the literal form too; before them both runs call the same functions.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check_run.h"
#include "reference.h"
#include "text_printing.h"
#include "verdict_compare.h"

namespace brimt::testing {

struct VerdictCase {
  const char* name;  // the test's name: [A-Za-z0-9_] only
  TextView field;
  int stage;
  Notice notice;
};

inline std::ostream& operator<<(std::ostream& os, const VerdictCase& c) {
  return os << c.name << " \"" << Escaped(c.field) << "\"";
}

class VerdictTable : public ::testing::TestWithParam<VerdictCase> {
 protected:
  static void ExpectVerdict(const VerdictCase& c) {
    const Verdict expected{c.stage, c.notice};
    EXPECT_EQ(WithoutPlace(CheckRun(c.field)), expected);
    if (c.stage == 0 || c.stage >= 15) {
      EXPECT_EQ(WithoutPlace(reference::CheckRun(c.field)), expected)
          << "the literal form disagrees";
    }
  }
};

inline std::string CaseName(const ::testing::TestParamInfo<VerdictCase>& info) {
  return info.param.name;
}

}  // namespace brimt::testing

// One table of cases per family of rules, each row a CTest entry of its own.
#define BRIMT_VERDICT_TABLE(Suite, table)                       \
  class Suite : public ::brimt::testing::VerdictTable {};       \
  TEST_P(Suite, GivesItsVerdict) { ExpectVerdict(GetParam()); } \
  INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::ValuesIn(table), ::brimt::testing::CaseName)
