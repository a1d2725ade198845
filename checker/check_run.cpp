#include "check_run.h"

#include <array>
#include <string>
#include <tuple>
#include <type_traits>

#include "counting.h"
#include "double_parens.h"
#include "halves.h"
#include "mixing.h"
#include "operations.h"
#include "placement.h"
#include "scan.h"
#include "tokens.h"

namespace brimt {

namespace {

// A stage as the table below defines it: its generic check, callable for either width of
// place.
template <typename Check>
struct StageDefinition {
  int number;
  TextView rule;
  Check check;
};
template <typename Check>
StageDefinition(int, const char16_t*, Check) -> StageDefinition<Check>;

// The same stage in the form that Stages() lists, with the 64-bit form only where a text
// can need it.
template <typename Check>
constexpr Stage MakeStage(const StageDefinition<Check>& definition) {
  Stage stage{definition.number, definition.rule,
              [](RunData& r) { return Check{}.template operator()<std::uint32_t>(r); }, nullptr};
  if constexpr (kWideTexts) {
    stage.wideCheck = [](RunData& r) { return Check{}.template operator()<std::uint64_t>(r); };
  }
  return stage;
}

// Stage 1 also keeps where the one "=" stands, for the stages that split at it.
template <typename Offset>
BasicFinding<Offset> OneEqualsSign(RunData& r) {
  const BasicFinding<Offset> finding = HasOneEqualsSign<Offset>(r.working, r.counts);
  if (!finding) r.equals = FindChar(r.working, u'=');
  return finding;
}

// Stages 9 and 17 only prepare data: the halves for stage 10 and, again, for stage 18.
// After stage 1 the one "=" is known; a run of other stages splits as the rule does.
template <typename Offset>
BasicFinding<Offset> PrepareHalves(RunData& r) {
  if (!r.halvesMade) {
    r.halves =
        r.equals == TextView::npos ? SplitHalves(r.working) : SplitHalvesAt(r.working, r.equals);
    r.halvesMade = true;
  }
  return {};
}

// The one table of stages. Its order is the meaning of the rule set: when a text
// breaks several rules, the earliest stage here gives the notice. The check run calls
// each stage's check directly, in this order; Stages() lists the same as function
// pointers, for the front ends and for runs of chosen stages.
constexpr std::tuple kStageTable = {
    StageDefinition{1, u"eitt likheitsteikn",
                    []<typename O>(RunData& r) { return OneEqualsSign<O>(r); }},
    StageDefinition{2, u"éi nufe x",
                    []<typename O>(RunData& r) { return HasOneX<O>(r.working, r.counts); }},
    StageDefinition{3, u"minst eitt innfallig kest",
                    []<typename O>(RunData& r) { return HasKnownTerm<O>(r.working); }},
    StageDefinition{4, u"berre lovlege teikn",
                    []<typename O>(RunData& r) { return OnlyPermittedCharacters<O>(r.working); }},
    StageDefinition{
        5, u"like mange `(` som `)` i brimtet",
        []<typename O>(RunData& r) { return ParenthesesBalanceInWhole<O>(r.working, r.counts); }},
    StageDefinition{6, u"like mange `(` som `)` i kvart halvbrimt",
                    []<typename O>(RunData& r) {
                      return ParenthesesBalanceOnEachSide<O>(r.working, r.equals, r.counts);
                    }},
    StageDefinition{7, u"kvar gjerning står for seg sjølv",
                    []<typename O>(RunData& r) { return OperationsStandAlone<O>(r.working); }},
    StageDefinition{8, u"stikket i tal",
                    []<typename O>(RunData& r) { return DecimalPointsInNumbers<O>(r.working); }},
    StageDefinition{9, u"skil halvbrimta ved likheitsteiknet",
                    []<typename O>(RunData& r) { return PrepareHalves<O>(r); }},
    StageDefinition{10, u"fyrste og siste teikn i halvbrimt",
                    []<typename O>(RunData& r) { return HalvesBeginAndEndRight<O>(r.halves); }},
    StageDefinition{11, u"ejom mellom byrjingsparentesar",
                    []<typename O>(RunData& r) {
                      return AtMostOneSignBetweenOpeningParentheses<O>(r.working);
                    }},
    StageDefinition{12, u"ejom framfor fyrste kest i lag",
                    []<typename O>(RunData& r) {
                      return AtMostOneSignBeforeFirstTerm<O>(r.working, r.equals);
                    }},
    StageDefinition{13, u"`(` før `)` i halvbrimt",
                    []<typename O>(RunData& r) {
                      return OpeningBeforeClosingOnEachSide<O>(r.working, r.equals);
                    }},
    StageDefinition{14, u"kvar parentesane står",
                    []<typename O>(RunData& r) { return ParenthesisPlacement<O>(r.working); }},
    StageDefinition{15, u"parentes kring tal og x i tal",
                    []<typename O>(RunData& r) { return NumberTokens<O>(r.working, r.equals); }},
    StageDefinition{16, u"tvifalde parentesar",
                    []<typename O>(RunData& r) {
                      return ParenthesesNotDoubled<O>(r.working, r.equals, r.counts.opening);
                    }},
    StageDefinition{17, u"skil halvbrimta på nytt",
                    []<typename O>(RunData& r) { return PrepareHalves<O>(r); }},
    StageDefinition{18, u"gjerningar i same laget",
                    []<typename O>(RunData& r) {
                      return OperationsMixOnlyAsAllowed<O>(r.halves, r.counts.opening);
                    }},
};

constexpr auto kStages =
    std::apply([](const auto&... stage) { return std::array{MakeStage(stage)...}; }, kStageTable);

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

// The verdict of a finding of the stage with the given number.
template <typename Offset>
Verdict VerdictOf(TextView field, bool hasSpace, int number, BasicFinding<Offset> finding) {
  Verdict verdict{number, finding.notice};
  if (finding.placed()) {
    const Place place = hasSpace ? InField(field, finding.place()) : finding.place();
    verdict.place = WholeCharacters(field, place);
  }
  return verdict;
}

// The stages over the field's text with places of one width: those of a span, through
// their pointers, or (with no span) the whole table, each check called directly.
template <typename Offset>
Verdict RunStagesWith(TextView field, const std::span<const Stage>* stages) {
  // One pass counts the spaces and what the counting rules ask about; removing the spaces
  // changes none of the other counts. Most fields hold no space; then the field itself is
  // the working text, uncopied.
  const auto [spaces, equals, x, opening, closing] =
      scan::CountEach(field, std::array{Space, u'=', u'x', u'(', u')'});
  const bool hasSpace = spaces != 0;
  const Text copy = hasSpace ? WorkingText(field) : Text();
  RunData run{.working = hasSpace ? TextView(copy) : field,
              .counts = {.equals = equals, .x = x, .opening = opening, .closing = closing}};
  Verdict verdict{0, Notice::Correct};
  if (stages == nullptr) {
    // Stops at the first stage with a finding.
    std::apply(
        [&](const auto&... stage) {
          (... || [&](const auto& s) {
            const BasicFinding<Offset> finding = s.check.template operator()<Offset>(run);
            if (finding) verdict = VerdictOf(field, hasSpace, s.number, finding);
            return static_cast<bool>(finding);
          }(stage));
        },
        kStageTable);
    return verdict;
  }
  for (const Stage& stage : *stages) {
    BasicFinding<Offset> finding;
    if constexpr (std::is_same_v<Offset, std::uint32_t>) {
      finding = stage.check(run);
    } else {
      finding = stage.wideCheck(run);
    }
    if (finding) return VerdictOf(field, hasSpace, stage.number, finding);
  }
  return verdict;
}

// RunStagesWith for a text of any length: 64-bit places beyond kMaxNarrowLength.
Verdict RunAnyLength(TextView field, const std::span<const Stage>* stages) {
  // The working text is never longer than the field.
  if constexpr (kWideTexts) {
    if (field.size() > kMaxNarrowLength) return RunStagesWith<std::uint64_t>(field, stages);
  }
  return RunStagesWith<std::uint32_t>(field, stages);
}

}  // namespace

Text WorkingText(TextView field) {
  Text working(field);
  std::erase(working, Space);
  return working;
}

std::span<const Stage> Stages() noexcept { return kStages; }

Verdict RunStages(TextView field, std::span<const Stage> stages) {
  return RunAnyLength(field, &stages);
}

Verdict CheckRun(TextView field) { return RunAnyLength(field, nullptr); }

Verdict WideCheckRun(TextView field) {
  if constexpr (kWideTexts) {
    return RunStagesWith<std::uint64_t>(field, nullptr);
  } else {
    return CheckRun(field);  // no text here is longer than kMaxNarrowLength
  }
}

}  // namespace brimt
