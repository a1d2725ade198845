// brimt-check --summary: how many inputs got each notice, for a teacher who wants to see
// at a glance which rules a class breaks.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "notices.h"

namespace brimt::cli {

class Summary {
 public:
  void Add(Notice notice) noexcept;
  // An input that got no verdict, counted under its output line (kInvalidUtf8Line,
  // kNoMemoryLine or kFailedRunLine of batch.h).
  void AddFailure(std::string_view line) noexcept;

  // One line per notice that occurred, in the order the check run tries the rules (the
  // correct inputs after them, then the inputs that got no verdict), then the total. A line
  // is the count and the notice; with tsv, the stage ("-" for no verdict), the count and the
  // notice, and the last line "total", a tab and the total.
  std::string Text(bool tsv) const;

 private:
  std::array<std::size_t, kNoticeCount> notices_{};
  std::array<std::size_t, 3> failures_{};
};

}  // namespace brimt::cli
