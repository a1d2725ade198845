// A table row for the whole check run: a field text and the verdict it must get. The plain
// form of the run must give the same verdict, and the same place as the check run.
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
    const Verdict verdict = CheckRun(c.field);
    EXPECT_EQ(WithoutPlace(verdict), expected);
    const Verdict plain = reference::CheckRun(c.field);
    EXPECT_EQ(plain, verdict) << "the plain form disagrees, placed at "
                              << ::testing::PrintToString(plain.place) << " against "
                              << ::testing::PrintToString(verdict.place);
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
