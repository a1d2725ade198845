#include "operations.h"

#include <bit>
#include <cstdint>

#include "scan.h"

namespace brimt {

namespace {

// Which of the scan::kWindow units from at are operations and which are signs, one bit a
// unit; none past the end of the text.
struct WindowClasses {
  std::uint64_t operations = 0;
  std::uint64_t signs = 0;
};

WindowClasses ClassesAt(TextView t, std::size_t at) {
  const scan::Window window(t, at);
  return {window.Bits([](auto u) { return scan::Operation(u(0)); }),
          window.Bits([](auto u) { return scan::Sign(u(0)); })};
}

}  // namespace

template <typename Offset>
BasicFinding<Offset> OperationsStandAlone(TextView t) {
  // Indices 1 to L-3, so both neighbours t[i-1] and t[i+2] exist; a row of operations is
  // judged from its first member only. The rule breaks at i when an operation there,
  // with none before it, is followed by an operation that is no sign, or by one of
  // either kind and then a third. A sign is an operation, so "a sign and then an
  // operation" is part of the second case.
  //
  // Each unit is classed once, a window at a time, as bits; the neighbours of all the
  // units of a window are then its bits shifted, with the next window's first bits
  // shifted in.
  if (t.size() < 4) return {};
  const std::size_t to = t.size() - 2;
  constexpr std::size_t kBits = scan::kWindow;
  WindowClasses current = ClassesAt(t, 0);
  std::uint64_t operationBefore = 0;  // the last unit of the window before
  for (std::size_t at = 0; at < to; at += kBits) {
    const WindowClasses next = at + kBits < t.size() ? ClassesAt(t, at + kBits) : WindowClasses{};
    const std::uint64_t operation = current.operations;
    const std::uint64_t before = (operation << 1) | operationBefore;
    const std::uint64_t after = (operation >> 1) | (next.operations << (kBits - 1));
    const std::uint64_t secondAfter = (operation >> 2) | (next.operations << (kBits - 2));
    const std::uint64_t signAfter = (current.signs >> 1) | (next.signs << (kBits - 1));
    std::uint64_t hits = operation & ~before & after & (secondAfter | ~signAfter);
    if (at == 0) hits &= ~std::uint64_t{1};                            // from index 1
    if (to - at < kBits) hits &= (std::uint64_t{1} << (to - at)) - 1;  // up to to
    if (hits != 0) {
      const std::size_t i = at + static_cast<std::size_t>(std::countr_zero(hits));
      // The place: the operation and what follows it as far as the rule looks.
      if (OperationChars.contains(t[i + 2])) return {Notice::OperationStandsAlone, {i, i + 3}};
      return {Notice::OperationStandsAlone, {i, i + 2}};
    }
    operationBefore = operation >> (kBits - 1);
    current = next;
  }
  return {};
}

template <typename Offset>
BasicFinding<Offset> DecimalPointsInNumbers(TextView t) {
  // A number is a run of number characters, as SplitRuns lists them. A run breaks the rule
  // where a point begins it, ends it, or follows another point in it; so the first such
  // unit shows the first run that breaks it. A window at a time, as bits: a point after
  // another is found by a carry added at each point, which runs through the number
  // characters after it. A window without a point, with no such carry coming in, holds no
  // such unit and is passed over.
  const std::size_t n = t.size();
  constexpr unsigned kTop = scan::kWindow - 1;
  std::uint64_t numberBefore = 0;  // the last unit of the window before
  std::uint64_t pointBefore = 0;   // the carry: a point earlier in a run that goes on
  for (std::size_t at = 0; at < n; at += scan::kWindow) {
    const scan::Window window(t, at);
    const std::uint64_t points = window.Bits([](auto u) { return scan::Is(u(0), u'.'); });
    if ((points | pointBefore) == 0) {
      numberBefore = NumberChars.contains(At(t, at + kTop)) ? 1 : 0;
      continue;
    }
    const std::uint64_t numbers = window.Bits([](auto u) { return scan::NumberChar(u(0)); });
    const std::uint64_t numberAfter = NumberChars.contains(At(t, at + scan::kWindow)) ? 1 : 0;
    const std::uint64_t first = numbers & ~((numbers << 1) | numberBefore);
    const std::uint64_t last = numbers & ~((numbers >> 1) | (numberAfter << kTop));
    const std::uint64_t again = points & scan::AddWithCarry(numbers, points, pointBefore);
    const std::uint64_t breaks = (points & (first | last)) | again;
    if (breaks != 0) {
      const std::size_t i = at + static_cast<std::size_t>(std::countr_zero(breaks));
      std::size_t start = i;
      while (start > 0 && NumberChars.contains(t[start - 1])) --start;
      std::size_t end = i + 1;
      while (end < n && NumberChars.contains(t[end])) ++end;
      const Place number{start, end};
      if (t[start] == u'.') return {Notice::PointFirstInNumber, number};
      if (t[end - 1] == u'.') return {Notice::PointLastInNumber, number};
      return {Notice::OnePointInNumber, number};  // what else breaks it
    }
    numberBefore = numbers >> kTop;
  }
  return {};
}

template Finding OperationsStandAlone<std::uint32_t>(TextView);
template WideFinding OperationsStandAlone<std::uint64_t>(TextView);
template Finding DecimalPointsInNumbers<std::uint32_t>(TextView);
template WideFinding DecimalPointsInNumbers<std::uint64_t>(TextView);

}  // namespace brimt
