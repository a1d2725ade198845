// One check run: the working text, the stages in their fixed order, the verdict.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "counting.h"
#include "finding.h"
#include "halves.h"
#include "notices.h"
#include "text.h"

namespace brimt {

// What the stages of one run share: the working text; its counts of the characters that the
// counting rules ask about, made in the run's first pass; the index of its one "=", which
// stage 1 finds for the stages after it; and the halves that stage 9 makes for stage 10
// and stage 17 for stage 18. No stage changes the working text, so the split of stage 17
// is the one that stage 9 made, if it ran.
struct RunData {
  TextView working;
  CharCounts counts{};
  std::size_t equals = TextView::npos;
  Halves halves{};
  bool halvesMade = false;
};

// A stage passes (a finding of Notice::Correct) or names its notice, with the place in the
// working text that breaks its rule. Stages 9 and 17 only prepare data.
template <typename Offset>
using StageCheck = BasicFinding<Offset> (*)(RunData&);

struct Stage {
  int number;
  TextView rule;  // the rule in a few words, in Nynorsk
  StageCheck<std::uint32_t> check;
  // The same, for texts beyond kMaxNarrowLength; null where kWideTexts is false.
  StageCheck<std::uint64_t> wideCheck;
};

struct Verdict {
  int stage;  // the stage whose rule the text breaks, or 0 when every rule holds
  Notice notice;
  // What breaks the rule, in the field's own text (spaces included) and never splitting a
  // surrogate pair; none for success and for the rules that have no place.
  std::optional<Place> place = std::nullopt;

  TextView text() const noexcept { return NoticeText(notice); }
  bool correct() const noexcept { return notice == Notice::Correct; }
  friend bool operator==(const Verdict&, const Verdict&) = default;
};

// Stage 0: the field's text with every U+0020 removed; nothing else is touched.
Text WorkingText(TextView field);

// The stages in the order in which a run applies them.
std::span<const Stage> Stages() noexcept;

// Runs the given stages over the field's text; the first notice ends the run. A text of
// up to kMaxNarrowLength units without its spaces runs the stages' check, a longer one
// their wideCheck.
Verdict RunStages(TextView field, std::span<const Stage> stages);

// The check run: RunStages over Stages().
Verdict CheckRun(TextView field);

// The check run with every stage's wideCheck, whatever the text's length: what CheckRun
// does beyond kMaxNarrowLength, open to tests on texts of ordinary length. Where no text
// can be that long (kWideTexts is false), it is CheckRun.
Verdict WideCheckRun(TextView field);

}  // namespace brimt
