#include "operations.h"

#include "scan.h"

namespace brimt {

template <typename Offset>
BasicFinding<Offset> OperationsStandAlone(TextView t) {
  // Indices 1 to L-3, so both neighbours t[i-1] and t[i+2] exist; a row of operations is
  // judged from its first member only. The rule breaks at i when an operation there,
  // with none before it, is followed by an operation that is no sign, or by one of
  // either kind and then a third. A sign is an operation, so "a sign and then an
  // operation" is part of the second case.
  using scan::Not;
  using scan::Operation;
  if (t.size() < 4) return {};
  const std::size_t to = t.size() - 2;
  const std::size_t i = scan::FindFirst(t, 1, to, [](auto u) {
    return Operation(u(0)) & Not(Operation(u(-1))) & Operation(u(1)) &
           (Operation(u(2)) | Not(scan::Sign(u(1))));
  });
  if (i == to) return {};
  // The place: the operation and what follows it as far as the rule looks.
  if (Operation(t[i + 2]) != 0) return {Notice::OperationStandsAlone, {i, i + 3}};
  return {Notice::OperationStandsAlone, {i, i + 2}};
}

template <typename Offset>
BasicFinding<Offset> DecimalPointsInNumbers(TextView t) {
  // The runs that SplitRuns would list, visited in place rather than copied into a list.
  // Only a run with a point can break the rule, so the walk goes from point to point and
  // looks at the run around each one.
  std::size_t from = 0;
  for (std::size_t point = FindChar(t, u'.'); point != TextView::npos;
       point = FindChar(t, u'.', from)) {
    std::size_t start = point;
    while (start > from && NumberChars.contains(t[start - 1])) --start;
    std::size_t end = point + 1;
    std::size_t points = 1;
    for (; end < t.size() && NumberChars.contains(t[end]); ++end) points += t[end] == u'.' ? 1 : 0;
    const Place number{start, end};
    if (t[start] == u'.') return {Notice::PointFirstInNumber, number};
    if (t[end - 1] == u'.') return {Notice::PointLastInNumber, number};
    if (points >= 2) return {Notice::OnePointInNumber, number};
    from = end;
  }
  return {};
}

template Finding OperationsStandAlone<std::uint32_t>(TextView);
template WideFinding OperationsStandAlone<std::uint64_t>(TextView);
template Finding DecimalPointsInNumbers<std::uint32_t>(TextView);
template WideFinding DecimalPointsInNumbers<std::uint64_t>(TextView);

}  // namespace brimt
