#include "operations.h"

#include "runs.h"

namespace brimt {

std::optional<Notice> OperationsStandAlone(TextView t) {
  // Positions 2 to L-2, so both t[i-1] and t[i+2] exist; a row of operations is judged
  // from its first member only.
  for (std::size_t i = 2; i + 2 <= t.size(); ++i) {
    if (!OperationChars.contains(At(t, i)) || OperationChars.contains(At(t, i - 1))) continue;
    const char16_t next = At(t, i + 1);
    const char16_t afterNext = At(t, i + 2);
    const bool signThenOperation = SignChars.contains(next) && OperationChars.contains(afterNext);
    const bool twoOperations = OperationChars.contains(next) && OperationChars.contains(afterNext);
    const bool operationNoSign = OperationChars.contains(next) && !SignChars.contains(next);
    if (signThenOperation || twoOperations || operationNoSign) return Notice::OperationStandsAlone;
  }
  return std::nullopt;
}

std::optional<Notice> DecimalPointsInNumbers(TextView working) {
  const Text runList = SplitRuns(NumberChars.text(), working);
  TextView rest = runList;
  while (!rest.empty()) {
    const std::size_t end = rest.find(u'#');
    const TextView run = rest.substr(0, end);  // never empty: the list holds no empty run
    rest.remove_prefix(end + 1);
    if (run.front() == u'.') return Notice::PointFirstInNumber;
    if (run.back() == u'.') return Notice::PointLastInNumber;
    if (run.find(u'.') != run.rfind(u'.')) return Notice::OnePointInNumber;
  }
  return std::nullopt;
}

}  // namespace brimt
