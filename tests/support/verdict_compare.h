// Comparing verdicts and stage findings by their rule alone, where a test pins the rule and
// leaves the place to the tests of places.
#pragma once

#include <optional>

#include "check_run.h"

namespace brimt::testing {

inline Verdict WithoutPlace(const Verdict& v) { return {v.stage, v.notice}; }

inline std::optional<Notice> NoticeOf(const Finding& finding) {
  if (!finding) return std::nullopt;
  return finding.notice;
}

}  // namespace brimt::testing
