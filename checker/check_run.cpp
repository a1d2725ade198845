#include "check_run.h"

#include <array>
#include <string>

#include "counting.h"
#include "double_parens.h"
#include "halves.h"
#include "mixing.h"
#include "operations.h"
#include "placement.h"
#include "tokens.h"

namespace brimt {

namespace {

// Stages 9 and 17 only prepare data: the halves for stage 10 and, again, for stage 18.
std::optional<Finding> PrepareHalves(RunData& r) {
  r.halves = SplitHalves(r.working);
  return std::nullopt;
}

// The one table of stages. Its order is the meaning of the rule set: when a text
// breaks several rules, the earliest stage here gives the notice.
constexpr std::array kStages = {
    Stage{1, u"eitt likheitsteikn", [](RunData& r) { return HasOneEqualsSign(r.working); }},
    Stage{2, u"éi nufe x", [](RunData& r) { return HasOneX(r.working); }},
    Stage{3, u"minst eitt innfallig kest", [](RunData& r) { return HasKnownTerm(r.working); }},
    Stage{4, u"kun lovlege teikn", [](RunData& r) { return OnlyPermittedCharacters(r.working); }},
    Stage{5, u"like mange `(` som `)` i brimtet",
          [](RunData& r) { return ParenthesesBalanceInWhole(r.working); }},
    Stage{6, u"like mange `(` som `)` i kvart halvbrimt",
          [](RunData& r) { return ParenthesesBalanceOnEachSide(r.working); }},
    Stage{7, u"kvar gjerning står for seg sjølv",
          [](RunData& r) { return OperationsStandAlone(r.working); }},
    Stage{8, u"stikket i tal", [](RunData& r) { return DecimalPointsInNumbers(r.working); }},
    Stage{9, u"skil halvbrimta ved likheitsteiknet", PrepareHalves},
    Stage{10, u"fyrste og siste teikn i halvbrimt",
          [](RunData& r) { return HalvesBeginAndEndRight(r.halves); }},
    Stage{11, u"ejom mellom byrjingsparentesar",
          [](RunData& r) { return AtMostOneSignBetweenOpeningParentheses(r.working); }},
    Stage{12, u"ejom framfor fyrste kest i lag",
          [](RunData& r) { return AtMostOneSignBeforeFirstTerm(r.working); }},
    Stage{13, u"`(` før `)` i halvbrimt",
          [](RunData& r) { return OpeningBeforeClosingOnEachSide(r.working); }},
    Stage{14, u"kvar parentesane står", [](RunData& r) { return ParenthesisPlacement(r.working); }},
    Stage{15, u"parentes kring tal og x i tal", [](RunData& r) { return NumberTokens(r.working); }},
    Stage{16, u"tvifalde parentesar", [](RunData& r) { return NoDoubleParentheses(r.working); }},
    Stage{17, u"skil halvbrimta på nytt", PrepareHalves},
    Stage{18, u"gjerningar i same laget",
          [](RunData& r) { return OperationsMixOnlyAsAllowed(r.halves); }},
};

// A place in the working text as a place in the field: the working text is the field
// without its spaces, so its n-th unit is the field's n-th unit that is no space.
Place InField(TextView field, Place place) {
  Place out{0, field.size()};
  std::size_t n = 0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == Space) continue;
    if (n == place.begin) out.begin = i;
    if (n + 1 == place.end) {
      out.end = i + 1;
      break;
    }
    ++n;
  }
  return out;
}

// Widened, where it ends or begins inside a surrogate pair, to whole characters.
Place WholeCharacters(TextView field, Place place) {
  if (place.begin > 0 && place.begin < field.size() && IsLowSurrogate(field[place.begin]) &&
      IsHighSurrogate(field[place.begin - 1])) {
    --place.begin;
  }
  if (place.end > 0 && place.end < field.size() && IsHighSurrogate(field[place.end - 1]) &&
      IsLowSurrogate(field[place.end])) {
    ++place.end;
  }
  return place;
}

}  // namespace

Text WorkingText(TextView field) {
  Text working(field);
  std::erase(working, Space);
  return working;
}

std::span<const Stage> Stages() noexcept { return kStages; }

Verdict RunStages(TextView field, std::span<const Stage> stages) {
  // Most fields hold no space; then the field itself is the working text, uncopied.
  const bool hasSpace = FindChar(field, Space) != TextView::npos;
  const Text copy = hasSpace ? WorkingText(field) : Text();
  RunData run{hasSpace ? TextView(copy) : field, {}};
  for (const Stage& stage : stages) {
    const std::optional<Finding> finding = stage.check(run);
    if (!finding) continue;
    Verdict verdict{stage.number, finding->notice};
    if (finding->place) {
      const Place place = hasSpace ? InField(field, *finding->place) : *finding->place;
      verdict.place = WholeCharacters(field, place);
    }
    return verdict;
  }
  return {0, Notice::Correct};
}

Verdict CheckRun(TextView field) { return RunStages(field, kStages); }

}  // namespace brimt
