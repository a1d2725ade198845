#include "check_run.h"

#include <algorithm>
#include <array>

#include "counting.h"
#include "double_parens.h"
#include "halves.h"
#include "mixing.h"
#include "operations.h"
#include "placement.h"
#include "tokens.h"

namespace brimt {

namespace {

// The one table of stages. Its order is the meaning of the rule set: when a text
// breaks several rules, the earliest stage here gives the notice.
constexpr std::array kStages = {
    Stage{1, [](RunData& r) { return HasOneEqualsSign(r.working); }},
    Stage{2, [](RunData& r) { return HasOneX(r.working); }},
    Stage{3, [](RunData& r) { return HasKnownTerm(r.working); }},
    Stage{4, [](RunData& r) { return OnlyPermittedCharacters(r.working); }},
    Stage{5, [](RunData& r) { return ParenthesesBalanceInWhole(r.working); }},
    Stage{6, [](RunData& r) { return ParenthesesBalanceOnEachSide(r.working); }},
    Stage{7, [](RunData& r) { return OperationsStandAlone(r.working); }},
    Stage{8, [](RunData& r) { return DecimalPointsInNumbers(r.working); }},
    Stage{9,
          [](RunData& r) -> std::optional<Notice> {
            r.halves = SplitHalves(r.working);
            return std::nullopt;
          }},
    Stage{10, [](RunData& r) { return HalvesBeginAndEndRight(r.halves); }},
    Stage{11, [](RunData& r) { return AtMostOneSignBetweenOpeningParentheses(r.working); }},
    Stage{12, [](RunData& r) { return AtMostOneSignBeforeFirstTerm(r.working); }},
    Stage{13, [](RunData& r) { return OpeningBeforeClosingOnEachSide(r.working); }},
    Stage{14, [](RunData& r) { return ParenthesisPlacement(r.working); }},
    Stage{15, [](RunData& r) { return NumberTokens(r.working); }},
    Stage{16, [](RunData& r) { return NoDoubleParentheses(r.working); }},
    Stage{17,
          [](RunData& r) -> std::optional<Notice> {
            r.halves = SplitHalves(r.working);
            return std::nullopt;
          }},
    Stage{18, [](RunData& r) { return OperationsMixOnlyAsAllowed(r.halves); }},
};

}  // namespace

Text WorkingText(TextView field) {
  Text working(field.size(), u'\0');
  const auto end = std::remove_copy(field.begin(), field.end(), working.begin(), Space);
  working.resize(static_cast<std::size_t>(end - working.begin()));
  return working;
}

std::span<const Stage> Stages() noexcept { return kStages; }

Verdict RunStages(TextView field, std::span<const Stage> stages) {
  // Most fields hold no space; then the field itself is the working text, uncopied.
  const bool hasSpace = FindChar(field, Space) != TextView::npos;
  const Text copy = hasSpace ? WorkingText(field) : Text();
  RunData run{hasSpace ? TextView(copy) : field, {}};
  for (const Stage& stage : stages) {
    if (const std::optional<Notice> notice = stage.check(run)) return {stage.number, *notice};
  }
  return {0, Notice::Correct};
}

Verdict CheckRun(TextView field) { return RunStages(field, kStages); }

}  // namespace brimt
