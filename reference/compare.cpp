/*
 * Pairs each stage the plain check run reports with the fast run's stage of the same rank, both
 * over one shared working text and its counts, and keeps the first finding that differs beside
 * both verdicts.
 */
#include "compare.h"

#include <array>
#include <cstddef>

#include "reference.h"
#include "scan.h"

namespace brimt::reference {

Comparison Compare(TextView field) {
  // The check run's stages, with the data that its run hands them.
  const Text working = WorkingText(field);
  const auto [equals, x, opening, closing] =
      scan::CountEach(working, std::array{u'=', u'x', u'(', u')'});
  RunData fast{.working = working,
               .counts = {.equals = equals, .x = x, .opening = opening, .closing = closing}};
  const std::span<const Stage> fastStages = brimt::Stages();
  std::size_t next = 0;
  std::optional<StageDifference> difference;
  const Verdict plain = CheckRun(field, [&](int stage, const Finding& finding) {
    if (difference) return;
    // The k-th report meets the k-th fast stage, whatever stage number the report carries.
    const Finding found = fastStages[next++].check(fast);
    if (found != finding) difference = {stage, found, finding};
  });
  return {brimt::CheckRun(field), plain, difference};
}

}  // namespace brimt::reference
