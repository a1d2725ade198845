// Every notice that a check run can end with, and its fixed Nynorsk text.
#pragma once

#include <array>
#include <cstddef>

#include "text.h"

namespace brimt {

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
  PointFirstInNumber,
  PointLastInNumber,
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
  ParenthesesAroundNumber,
  XInsideNumber,
  ParenthesesAroundOneTermHalf,
  // Double parentheses, stage 16.
  DoubleParentheses,
  // Operation mixing, stage 18, in the order of its tests.
  AdditionMixed,
  MultiplicationMixed,
  DivisionMixed,
  RaisingMixed,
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
