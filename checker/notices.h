// Every notice that a check run can end with, and its fixed Nynorsk text.
#pragma once

#include <array>
#include <cstddef>

#include "text.h"

namespace brimt {

// Each value names the rule that its notice states, as the notice does.
enum class Notice {
  // Counting rules, stages 1 to 6.
  OneEqualsSign,
  OneX,
  KnownTerm,
  PermittedCharacters,
  ParenthesesInWhole,
  ParenthesesOnEachSide,
  // Operation and decimal point rules, stages 7 and 8.
  OperationStandsAlone,
  NoPointFirstInNumber,
  NoPointLastInNumber,
  OnePointInNumber,
  // Half rules, stages 10 to 13.
  HalfFirstCharacter,
  HalfLastCharacter,
  OneSignBetweenOpeningParentheses,
  OneSignBeforeFirstTerm,
  OpeningBeforeClosing,
  // Parenthesis placement, stage 14, in the order of its passes (left test, right test).
  OpeningLeftOfNumber,
  ClosingRightOfNumber,
  ClosingLeftOfOperation,
  OpeningRightOfOperation,
  OpeningLeftOfOpening,
  OpeningRightOfOpening,
  ClosingLeftOfClosing,
  ClosingRightOfClosing,
  // Number token rules, stage 15.
  NoParenthesesAroundNumber,
  NoXInsideNumber,
  NoParenthesesAroundOneTermHalf,
  // Double parentheses, stage 16.
  NoDoubleParentheses,
  // Operation mixing, stage 18, in the order of its tests.
  AdditionNotMixed,
  MultiplicationNotMixed,
  DivisionNotMixed,
  RaisingNotMixed,
  // No rule broken.
  Correct,
};

inline constexpr std::size_t kNoticeCount = static_cast<std::size_t>(Notice::Correct) + 1;

TextView NoticeText(Notice notice) noexcept;
// The stage whose rule the notice states; 0 for the success notice.
int NoticeStage(Notice notice) noexcept;

// Every notice in declaration order, for code that must list them all.
std::array<Notice, kNoticeCount> AllNotices() noexcept;

}  // namespace brimt
