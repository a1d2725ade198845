/*
 * Counts notices and inputs without a verdict over a batch run and renders them as a table or as
 * TSV. Add and AddFailure only increment fixed arrays, and Text reads them back in enum order,
 * then in the order of the failure lines.
 */
#include "summary.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "batch.h"
#include "utf8.h"

namespace brimt::cli {

namespace {

// The position of a line here is its index in failures_, so the two must stay in the same order.
constexpr std::array<std::string_view, 3> kFailureLines = {kInvalidUtf8Line, kNoMemoryLine,
                                                           kFailedRunLine};

struct Row {
  std::string stage;
  std::size_t count;
  std::string notice;
};

}  // namespace

void Summary::Add(Notice notice) noexcept {
  const auto index = static_cast<std::size_t>(notice);
  // A value outside the enum's range is dropped rather than written past the array.
  if (index < notices_.size()) ++notices_[index];
}

void Summary::AddFailure(std::string_view line) noexcept {
  const auto* found = std::find(kFailureLines.begin(), kFailureLines.end(), line);
  // An unknown line still counts, under the last row, so that the total stays true.
  ++failures_[found == kFailureLines.end()
                  ? failures_.size() - 1
                  : static_cast<std::size_t>(found - kFailureLines.begin())];
}

std::string Summary::Text(bool tsv) const {
  std::vector<Row> rows;
  for (const Notice notice : AllNotices()) {
    const std::size_t count = notices_[static_cast<std::size_t>(notice)];
    if (count > 0) {
      // The notice text is 16-bit, so it is converted to UTF-8 for the output.
      rows.push_back({std::to_string(NoticeStage(notice)), count, ToUtf8(NoticeText(notice))});
    }
  }
  for (std::size_t i = 0; i < failures_.size(); ++i) {
    if (failures_[i] > 0) {
      rows.push_back({std::string(kNoVerdictStage), failures_[i], std::string(kFailureLines[i])});
    }
  }
  // The total sums the arrays rather than the rows, so it is the same with or without rows of
  // count 0.
  const std::size_t total = std::accumulate(notices_.begin(), notices_.end(), std::size_t{0}) +
                            std::accumulate(failures_.begin(), failures_.end(), std::size_t{0});
  std::string out;
  if (tsv) {
    for (const Row& row : rows) {
      out += row.stage + '\t' + std::to_string(row.count) + '\t' + row.notice + '\n';
    }
    return out + "total\t" + std::to_string(total) + '\n';
  }
  // Counts right-aligned under one another, as wide as the total.
  const std::size_t width = std::to_string(total).size();
  const auto countColumn = [width](std::size_t count) {
    const std::string digits = std::to_string(count);
    // Every count is a part of the total and so has no more digits than it, which keeps the
    // subtraction from wrapping; with a total of 120, a count of 7 becomes "  7" and then two
    // spaces.
    return std::string(width - digits.size(), ' ') + digits + "  ";
  };
  for (const Row& row : rows) out += countColumn(row.count) + row.notice + '\n';
  return out + countColumn(total) + "i alt\n";
}

}  // namespace brimt::cli
