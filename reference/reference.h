// The plain form of every stage: each rule as a teacher reads it, one character at a time
// or with the literal form's text-encoded building blocks (stages 15, 16 and 18), with the
// same notice and the same place as the check run's stage. Slow on long input; it exists
// to be compared with the check run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "check_run.h"

namespace brimt::reference {

// Each stage is built for 32-bit and for 64-bit places, as the check run's are; places are
// in the working text.
template <typename Offset = std::uint32_t>
BasicFinding<Offset> HasOneEqualsSign(TextView working);  // stage 1
template <typename Offset = std::uint32_t>
BasicFinding<Offset> HasOneX(TextView working);  // stage 2
template <typename Offset = std::uint32_t>
BasicFinding<Offset> HasKnownTerm(TextView working);  // stage 3
template <typename Offset = std::uint32_t>
BasicFinding<Offset> OnlyPermittedCharacters(TextView working);  // stage 4
template <typename Offset = std::uint32_t>
BasicFinding<Offset> ParenthesesBalanceInWhole(TextView working);  // stage 5
template <typename Offset = std::uint32_t>
BasicFinding<Offset> ParenthesesBalanceOnEachSide(TextView working);  // stage 6
template <typename Offset = std::uint32_t>
BasicFinding<Offset> OperationsStandAlone(TextView working);  // stage 7
template <typename Offset = std::uint32_t>
BasicFinding<Offset> DecimalPointsInNumbers(TextView working);  // stage 8
Halves SplitHalves(TextView working);                           // stages 9 and 17
template <typename Offset = std::uint32_t>
BasicFinding<Offset> HalvesBeginAndEndRight(const Halves& halves);  // stage 10
template <typename Offset = std::uint32_t>
BasicFinding<Offset> AtMostOneSignBetweenOpeningParentheses(TextView working);  // stage 11
template <typename Offset = std::uint32_t>
BasicFinding<Offset> AtMostOneSignBeforeFirstTerm(TextView working);  // stage 12
template <typename Offset = std::uint32_t>
BasicFinding<Offset> OpeningBeforeClosingOnEachSide(TextView working);  // stage 13
template <typename Offset = std::uint32_t>
BasicFinding<Offset> ParenthesisPlacement(TextView working);  // stage 14
// The literal forms, over the text-encoded bracket map, run lists and decimal text.
template <typename Offset = std::uint32_t>
BasicFinding<Offset> NumberTokens(TextView working);  // stage 15
template <typename Offset = std::uint32_t>
BasicFinding<Offset> ParenthesesNotDoubled(TextView working);  // stage 16
template <typename Offset = std::uint32_t>
BasicFinding<Offset> OperationsMixOnlyAsAllowed(const Halves& halves);  // stage 18

// Second statements, one unit at a time, of what the literal forms find through their
// text encodings: stage 15's first number in parentheses (its place), and stage 18 over
// one half that begins at index at of the working text (its notice and place).
std::optional<Place> NumberInParenthesesOneUnitAtATime(TextView working);
Finding MixingOneUnitAtATime(TextView half, std::size_t at);

// The stages in the check run's order, with its numbers and rule names. Stages 9 and 17
// split the working text into the halves that stages 10 and 18 judge; of the run's data
// the plain stages use nothing else, neither the check run's counts nor its "=".
std::span<const Stage> Stages() noexcept;

// The check run over Stages(), with its own working text and places in the field.
Verdict CheckRun(TextView field);
// The same, and each stage's finding, in the working text, goes to eachStage as the run
// makes it.
Verdict CheckRun(TextView field, const std::function<void(int stage, const Finding&)>& eachStage);

}  // namespace brimt::reference
