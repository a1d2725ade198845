#include "operations.h"

namespace brimt {

template <typename Offset>
BasicFinding<Offset> OperationsStandAlone(TextView t) {
  // Indices 1 to L-3, so both neighbours t[i-1] and t[i+2] exist; a row of operations is
  // judged from its first member only.
  for (std::size_t i = 1; i + 2 < t.size(); ++i) {
    if (!OperationChars.contains(t[i]) || OperationChars.contains(t[i - 1])) continue;
    const char16_t next = t[i + 1];
    const char16_t afterNext = t[i + 2];
    const bool signThenOperation = SignChars.contains(next) && OperationChars.contains(afterNext);
    const bool twoOperations = OperationChars.contains(next) && OperationChars.contains(afterNext);
    const bool operationNoSign = OperationChars.contains(next) && !SignChars.contains(next);
    // The place: the operation and what follows it as far as the rule looks.
    if (signThenOperation || twoOperations) return {Notice::OperationStandsAlone, {i, i + 3}};
    if (operationNoSign) return {Notice::OperationStandsAlone, {i, i + 2}};
  }
  return {};
}

template <typename Offset>
BasicFinding<Offset> DecimalPointsInNumbers(TextView t) {
  // The runs that SplitRuns would list, visited in place rather than copied into a list.
  std::size_t i = 0;
  while (i < t.size()) {
    const std::size_t start = i;
    std::size_t points = 0;
    for (; i < t.size() && NumberChars.contains(t[i]); ++i) points += t[i] == u'.' ? 1 : 0;
    if (i > start) {
      const Place number{start, i};
      if (t[start] == u'.') return {Notice::PointFirstInNumber, number};
      if (t[i - 1] == u'.') return {Notice::PointLastInNumber, number};
      if (points >= 2) return {Notice::OnePointInNumber, number};
    }
    ++i;  // the character that ended the run belongs to none
  }
  return {};
}

template Finding OperationsStandAlone<std::uint32_t>(TextView);
template WideFinding OperationsStandAlone<std::uint64_t>(TextView);
template Finding DecimalPointsInNumbers<std::uint32_t>(TextView);
template WideFinding DecimalPointsInNumbers<std::uint64_t>(TextView);

}  // namespace brimt
