#include "reference.h"

#include <algorithm>
#include <vector>

#include "double_parens.h"
#include "mixing.h"
#include "tokens.h"

namespace brimt::reference {

std::optional<Notice> NumberTokens(TextView working) { return brimt::NumberTokens(working); }
std::optional<Notice> NoDoubleParentheses(TextView working) { return brimt::NoDoubleParentheses(working); }
std::optional<Notice> OperationsMixOnlyAsAllowed(const Halves& halves) {
  return brimt::OperationsMixOnlyAsAllowed(halves);
}

namespace {
std::vector<Stage> MakeStages() {
  std::vector<Stage> stages(brimt::Stages().begin(), brimt::Stages().end());
  for (Stage& stage : stages) {
    if (stage.number == 15) stage.check = [](RunData& r) { return reference::NumberTokens(r.working); };
    if (stage.number == 16) stage.check = [](RunData& r) { return reference::NoDoubleParentheses(r.working); };
    if (stage.number == 18) stage.check = [](RunData& r) { return reference::OperationsMixOnlyAsAllowed(r.halves); };
  }
  return stages;
}
}  // namespace

std::span<const Stage> Stages() noexcept {
  static const std::vector<Stage> stages = MakeStages();
  return stages;
}

Verdict CheckRun(TextView field) { return RunStages(field, Stages()); }

}  // namespace brimt::reference
