#include "reference.h"

#include <array>
#include <cstdint>
#include <vector>

namespace brimt::reference {

namespace {

// Stages 9 and 17 split the working text into its halves, each time afresh.
template <typename Offset>
BasicFinding<Offset> Split(RunData& r) {
  r.halves = reference::SplitHalves(r.working);
  r.halvesMade = true;
  return {};
}

// Every stage's plain form, in the check run's order, as a stage of the table reads it.
template <typename Offset>
constexpr std::array<StageCheck<Offset>, 18> kChecks = {
    [](RunData& r) { return HasOneEqualsSign<Offset>(r.working); },
    [](RunData& r) { return HasOneX<Offset>(r.working); },
    [](RunData& r) { return HasKnownTerm<Offset>(r.working); },
    [](RunData& r) { return OnlyPermittedCharacters<Offset>(r.working); },
    [](RunData& r) { return ParenthesesBalanceInWhole<Offset>(r.working); },
    [](RunData& r) { return ParenthesesBalanceOnEachSide<Offset>(r.working); },
    [](RunData& r) { return OperationsStandAlone<Offset>(r.working); },
    [](RunData& r) { return DecimalPointsInNumbers<Offset>(r.working); },
    Split<Offset>,
    [](RunData& r) { return reference::HalvesBeginAndEndRight<Offset>(r.halves); },
    [](RunData& r) { return AtMostOneSignBetweenOpeningParentheses<Offset>(r.working); },
    [](RunData& r) { return AtMostOneSignBeforeFirstTerm<Offset>(r.working); },
    [](RunData& r) { return OpeningBeforeClosingOnEachSide<Offset>(r.working); },
    [](RunData& r) { return ParenthesisPlacement<Offset>(r.working); },
    [](RunData& r) { return NumberTokens<Offset>(r.working); },
    [](RunData& r) { return ParenthesesNotDoubled<Offset>(r.working); },
    Split<Offset>,
    [](RunData& r) { return reference::OperationsMixOnlyAsAllowed<Offset>(r.halves); },
};

// The check run's table, each stage's check replaced by its plain form.
std::vector<Stage> MakeStages() {
  std::vector<Stage> stages(brimt::Stages().begin(), brimt::Stages().end());
  for (std::size_t k = 0; k < stages.size(); ++k) {
    stages[k].check = kChecks<std::uint32_t>.at(k);
    stages[k].wideCheck = kChecks<std::uint64_t>.at(k);
  }
  return stages;
}

}  // namespace

std::span<const Stage> Stages() noexcept {
  static const std::vector<Stage> stages = MakeStages();
  return stages;
}

Verdict CheckRun(TextView field, const std::function<void(int stage, const Finding&)>& eachStage) {
  // Stage 0: the field without its spaces, and where each of its units stands in the field.
  Text working;
  std::vector<std::size_t> inField;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == Space) continue;
    working += field[i];
    inField.push_back(i);
  }
  RunData run{.working = working};
  for (const Stage& stage : Stages()) {
    const Finding finding = stage.check(run);
    if (eachStage) eachStage(stage.number, finding);
    if (!finding) continue;
    Verdict verdict{stage.number, finding.notice};
    if (finding.placed()) {
      // From the first unit of the place to the last, in the field, widened to a surrogate
      // pair where it begins or ends inside one.
      std::size_t begin = inField.at(finding.place().begin);
      std::size_t end = inField.at(finding.place().end - 1) + 1;
      if (begin > 0 && IsLowSurrogate(field[begin]) && IsHighSurrogate(field[begin - 1])) --begin;
      if (end < field.size() && IsHighSurrogate(field[end - 1]) && IsLowSurrogate(field[end])) {
        ++end;
      }
      verdict.place = Place{begin, end};
    }
    return verdict;
  }
  return {0, Notice::Correct};
}

Verdict CheckRun(TextView field) { return CheckRun(field, nullptr); }

}  // namespace brimt::reference
