// The check run against its plain form on one text: the whole verdicts, and stage by stage,
// so that a difference names its stage.
#pragma once

#include <optional>

#include "check_run.h"

namespace brimt::reference {

// A stage whose finding in the check run differs from its plain form's, both in the
// working text.
struct StageDifference {
  int stage;
  Finding fast;
  Finding plain;
};

struct Comparison {
  Verdict fast;   // brimt::CheckRun
  Verdict plain;  // reference::CheckRun
  // The first stage, of those the plain run reaches, whose findings differ.
  std::optional<StageDifference> difference;

  bool same() const noexcept { return fast == plain && !difference; }
};

// Both check runs over the field, and beside the plain one the check run's stages one by
// one, in order, over the same working text, up to the first difference. The literal
// stages throw ConversionError only where a text breaks their building blocks'
// preconditions, which no text should: it goes to the caller.
Comparison Compare(TextView field);

}  // namespace brimt::reference
