// A table row for the whole check run: a field text and the verdict it must get. Every
// row is checked against both the check run and the literal reference.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "check_run.h"
#include "reference.h"

namespace brimt::testing {

struct VerdictCase {
  const char* name;  // the test's name: [A-Za-z0-9_] only
  TextView field;
  int stage;
  Notice notice;
};

// Readable failure output: non-ASCII characters as \uXXXX.
inline std::string Escaped(TextView text) {
  std::string out;
  for (char16_t c : text) {
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\u";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    }
  }
  return out;
}

inline std::ostream& operator<<(std::ostream& os, const VerdictCase& c) {
  return os << c.name << " \"" << Escaped(c.field) << "\"";
}

}  // namespace brimt::testing

namespace brimt {
inline void PrintTo(const Verdict& v, std::ostream* os) {
  *os << "stage " << v.stage << " \"" << testing::Escaped(v.text()) << "\"";
}
}  // namespace brimt

namespace brimt::testing {

class VerdictTable : public ::testing::TestWithParam<VerdictCase> {
 protected:
  static void ExpectVerdict(const VerdictCase& c) {
    const Verdict expected{c.stage, c.notice};
    EXPECT_EQ(CheckRun(c.field), expected);
    EXPECT_EQ(reference::CheckRun(c.field), expected) << "the literal reference disagrees";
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
