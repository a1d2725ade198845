// Comparing verdicts and stage findings by their rule alone, where a test pins the rule and
// leaves the place to the tests of places; and how a test prints places and findings.
#pragma once

#include <optional>
#include <ostream>

#include "check_run.h"
#include "text_printing.h"

namespace brimt::testing {

inline Verdict WithoutPlace(const Verdict& v) { return {v.stage, v.notice}; }

inline std::optional<Notice> NoticeOf(const Finding& finding) {
  if (!finding) return std::nullopt;
  return finding.notice;
}

}  // namespace brimt::testing

namespace brimt {

// GoogleTest's printers for places and findings, found by argument-dependent lookup.
inline void PrintTo(const Place& place, std::ostream* os) {
  *os << place.begin << ".." << place.end;
}

template <typename Offset>
void PrintTo(const BasicFinding<Offset>& finding, std::ostream* os) {
  if (!finding) {
    *os << "no finding";
    return;
  }
  *os << "\"" << testing::Escaped(NoticeText(finding.notice)) << "\"";
  if (finding.placed()) *os << " at " << finding.begin << ".." << finding.end;
}

}  // namespace brimt
