#include "operations.h"

#include <cstdint>

#include "windows.h"

namespace brimt {

using scan::After;
using scan::Before;

template <typename Offset>
BasicFinding<Offset> OperationsStandAlone(TextView t) {
  // Indices 1 to L-3, so both neighbours t[i-1] and t[i+2] exist; a row of operations is
  // judged from its first member only. The rule breaks at i when an operation there, with
  // none before it, is followed by an operation that is no sign, or by one of either kind
  // and then a third. A sign is an operation, so "a sign and then an operation" is part of
  // the second case.
  if (t.size() < 4) return {};
  const std::size_t to = t.size() - 2;
  const std::size_t i = scan::FindFirstInWindows(t, 1, to, 2, [](const scan::Windows& w) {
    const auto [operation, sign] = w.BitsOf(scan::unit::Operation, scan::unit::Sign);
    return operation & ~Before(operation, 1) & After(operation, 1) &
           (After(operation, 2) | ~After(sign, 1));
  });
  if (i == to) return {};
  // The place: the operation and what follows it as far as the rule looks.
  if (OperationChars.contains(t[i + 2])) return {Notice::OperationStandsAlone, {i, i + 3}};
  return {Notice::OperationStandsAlone, {i, i + 2}};
}

template <typename Offset>
BasicFinding<Offset> DecimalPointsInNumbers(TextView t) {
  // A number is a run of number characters, as SplitRuns lists them. A run breaks the rule
  // where a point begins it, ends it, or follows another point in it; so the first such
  // point shows the first run that breaks it. A point after another in its run is found by
  // a carry added at each point, which runs through the number characters after it. A
  // window without a point, and with no such carry coming in, is passed over.
  const std::size_t n = t.size();
  std::uint64_t pointBefore = 0;  // the carry: a point earlier in a run that goes on
  for (scan::Windows w(t, 0, n, 1); w.Next();) {
    const std::uint64_t points = w.Bits(scan::unit::Is(u'.'));
    // (Instructions per check run at 1M, without this path and with it: long_number 18.5 M
    // and 16.8 M, deep_nesting 34.1 and 32.3.)
    if ((points & w.Judged()) == 0 && pointBefore == 0) continue;
    const std::uint64_t numbers = w.Bits(scan::unit::NumberChar);
    const std::uint64_t first = numbers & ~Before(numbers, 1);
    const std::uint64_t last = numbers & ~After(numbers, 1);
    const std::uint64_t again = points & w.AddAlongRuns(numbers, points, pointBefore);
    const std::size_t i = w.First((points & (first | last)) | again);
    if (i == TextView::npos) continue;
    std::size_t start = i;
    while (start > 0 && NumberChars.contains(t[start - 1])) --start;
    std::size_t end = i + 1;
    while (end < n && NumberChars.contains(t[end])) ++end;
    const Place number{start, end};
    if (t[start] == u'.') return {Notice::NoPointFirstInNumber, number};
    if (t[end - 1] == u'.') return {Notice::NoPointLastInNumber, number};
    return {Notice::OnePointInNumber, number};  // what else breaks it
  }
  return {};
}

template Finding OperationsStandAlone<std::uint32_t>(TextView);
template WideFinding OperationsStandAlone<std::uint64_t>(TextView);
template Finding DecimalPointsInNumbers<std::uint32_t>(TextView);
template WideFinding DecimalPointsInNumbers<std::uint64_t>(TextView);

}  // namespace brimt
