/*
 * Defines each listed check so that it reports nothing for any input: SplitHalves returns a
 * value-initialised Halves, and every other check returns std::nullopt, meaning no notice.
 */
#include "double_parens.h"
#include "halves.h"
#include "mixing.h"
#include "operations.h"
#include "placement.h"
#include "tokens.h"
namespace brimt {
Halves SplitHalves(TextView) { return {}; }
// Each check below ignores its argument, so neither the text nor the order in which a caller runs
// them changes what they return.
std::optional<Notice> HalvesBeginAndEndRight(const Halves&) { return std::nullopt; }
std::optional<Notice> OneSignBetweenOpeningParentheses(TextView) { return std::nullopt; }
std::optional<Notice> OneSignBeforeFirstTerm(TextView) { return std::nullopt; }
std::optional<Notice> OpeningBeforeClosingOnEachSide(TextView) { return std::nullopt; }
std::optional<Notice> OperationsStandAlone(TextView) { return std::nullopt; }
std::optional<Notice> DecimalPointsInNumbers(TextView) { return std::nullopt; }
std::optional<Notice> ParenthesisPlacement(TextView) { return std::nullopt; }
std::optional<Notice> NumberTokens(TextView) { return std::nullopt; }
std::optional<Notice> NoDoubleParentheses(TextView) { return std::nullopt; }
std::optional<Notice> OperationsMixOnlyAsAllowed(const Halves&) { return std::nullopt; }
}  // namespace brimt
