#include "mixing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <utility>

#include "scan.h"
#include "scratch.h"

namespace brimt {

namespace {

constexpr TextView kOperations = u"+-\u00B7:/\\";

// The bit of each operation character, 0 for every other character.
constexpr std::array<std::uint8_t, 0x100> kBits = [] {
  std::array<std::uint8_t, 0x100> bits{};
  for (std::size_t i = 0; i < kOperations.size(); ++i)
    bits[kOperations[i]] = static_cast<std::uint8_t>(1u << i);
  return bits;
}();

constexpr std::uint8_t Bit(char16_t c) { return c < kBits.size() ? kBits[c] : 0; }

constexpr std::uint8_t kAddOrSubtract = Bit(u'+') | Bit(u'-');
constexpr std::uint8_t kAll = 0x3F;

// The four mixing tests in their order, over a set of operation bits.
constexpr std::optional<Notice> MixingTest(std::uint8_t bits) {
  const auto with = [bits](std::uint8_t self) { return (bits & self) != 0; };
  const auto withOthers = [bits](std::uint8_t self) { return (bits & (kAll & ~self)) != 0; };
  for (const auto& [self, notice] :
       {std::pair{kAddOrSubtract, Notice::AdditionMixed},
        std::pair{Bit(u'\u00B7'), Notice::MultiplicationMixed},
        std::pair{Bit(u':'), Notice::DivisionMixed}, std::pair{Bit(u'/'), Notice::RaisingMixed}}) {
    if (with(self) && withOthers(self)) return notice;
  }
  return std::nullopt;
}

// The same for every set of six bits, looked up as each group closes: Correct where the
// operations may stand together.
constexpr std::array<Notice, kAll + 1> kMixing = [] {
  std::array<Notice, kAll + 1> notices{};
  for (std::size_t bits = 0; bits <= kAll; ++bits) {
    notices[bits] = MixingTest(static_cast<std::uint8_t>(bits)).value_or(Notice::Correct);
  }
  return notices;
}();

// The same as one bit for each set: set where the operations may not stand together.
constexpr std::uint64_t kMixed = [] {
  std::uint64_t mixed = 0;
  for (std::size_t bits = 0; bits <= kAll; ++bits) {
    if (kMixing[bits] != Notice::Correct) mixed |= std::uint64_t{1} << bits;
  }
  return mixed;
}();

// The mixing tests read "+" and "-" only together, so a layer's bits may say "a sign" by
// either bit or both.
constexpr bool SignsReadAlike() {
  for (std::uint8_t bits = 0; bits <= kAll; ++bits) {
    const std::uint8_t both = (bits & kAddOrSubtract) != 0 ? bits | kAddOrSubtract : bits;
    if (kMixing[bits] != kMixing[both]) return false;
  }
  return true;
}

static_assert(SignsReadAlike());

// The classes that a layer reads, a window of scan::kWindow units at a time, one bit a
// unit; none past the half's end.
struct WindowClasses {
  std::uint64_t dot, colon, slash, backslash, sign, highOrEquals;
};

WindowClasses ClassesAt(const scan::Window& window) {
  WindowClasses c{};
  // A pair of blocks at a time, as bytes, each unit compared once with each character.
  for (std::size_t pair = 0; pair < window.pairs(); ++pair) {
    const std::size_t k = pair * 2 * scan::kLanes;
    const scan::Bytes units = scan::PairAt(window.Pair(pair))(0);
    const auto is = [&](char16_t ch) { return scan::Is(units, ch); };
    const auto bits = [k](auto mask) { return std::uint64_t{scan::ByteBits(mask)} << k; };
    const auto dot = is(u'\u00B7'), colon = is(u':'), slash = is(u'/'), backslash = is(u'\\');
    c.dot |= bits(dot);
    c.colon |= bits(colon);
    c.slash |= bits(slash);
    c.backslash |= bits(backslash);
    c.sign |= bits(is(u'+') | is(u'-'));
    c.highOrEquals |= bits(dot | colon | slash | backslash | is(u'='));
  }
  return c;
}

// Bytes for a window's units, 16 at a time, and the same vectors as wider lanes.
using scan::Bytes;
using Pairs = std::uint16_t __attribute__((vector_size(16)));
using Quads = std::uint32_t __attribute__((vector_size(16)));
using Eights = std::uint64_t __attribute__((vector_size(16)));

// Sets the bits of value in bytes[k / 16][k % 16] for each bit k of mask that is set. Each
// byte of mask goes to eight bytes by interleaving alone (x86-64's baseline has no byte
// shuffle), and each of those keeps its own bit.
static_assert(std::endian::native == std::endian::little);  // mask's byte k is unit 8k's
void Spread(std::array<Bytes, 4>& bytes, std::uint64_t mask, std::uint8_t value) {
  const auto m = __builtin_bit_cast(Bytes, Eights{mask, 0});
  const auto twice = __builtin_bit_cast(
      Pairs, __builtin_shufflevector(m, m, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
  const auto low =
      __builtin_bit_cast(Quads, __builtin_shufflevector(twice, twice, 0, 8, 1, 9, 2, 10, 3, 11));
  const auto high =
      __builtin_bit_cast(Quads, __builtin_shufflevector(twice, twice, 4, 12, 5, 13, 6, 14, 7, 15));
  const Bytes eightTimes[4] = {
      __builtin_bit_cast(Bytes, __builtin_shufflevector(low, low, 0, 4, 1, 5)),
      __builtin_bit_cast(Bytes, __builtin_shufflevector(low, low, 2, 6, 3, 7)),
      __builtin_bit_cast(Bytes, __builtin_shufflevector(high, high, 0, 4, 1, 5)),
      __builtin_bit_cast(Bytes, __builtin_shufflevector(high, high, 2, 6, 3, 7))};
  const Bytes select{1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  const Bytes v{value, value, value, value, value, value, value, value,
                value, value, value, value, value, value, value, value};
  for (std::size_t q = 0; q < 4; ++q) {
    bytes[q] |= __builtin_bit_cast(Bytes, (eightTimes[q] & select) == select) & v;
  }
}

// The operations of the run before each parenthesis of a window, as the bits of its layer,
// from the masks of the parentheses whose run holds a dot, a colon, a slash, a backslash
// and a sign that counts.
std::array<std::uint8_t, scan::kWindow> RunOperations(const std::array<std::uint64_t, 5>& holding) {
  constexpr std::array<std::uint8_t, 5> kOperation{Bit(u'\u00B7'), Bit(u':'), Bit(u'/'), Bit(u'\\'),
                                                   kAddOrSubtract};
  std::array<Bytes, 4> bytes{};
  for (std::size_t k = 0; k < holding.size(); ++k) Spread(bytes, holding[k], kOperation[k]);
  return __builtin_bit_cast(std::array<std::uint8_t, scan::kWindow>, bytes);
}

// The classes among wanted of which a window without parentheses, within a run, holds a
// unit that counts: one bit each, in the order dot, colon, slash, backslash, sign. Its
// units have units before them (a sign counts unless it follows "(", a high operation or
// "="). A run soon holds the classes it ever holds, and most windows hold none of the rest:
// so one pass asks whether the window holds a high operation or a sign at all, and only
// one that does, where its class is wanted, is read again for which.
unsigned CountsInRun(const char16_t* p, unsigned wanted) {
  using scan::Is;
  constexpr unsigned kHigh = 0xF;
  constexpr unsigned kSign = 0x10;
  if (wanted == 0) return 0;
  // A pair of blocks at a time, as bytes.
  constexpr std::size_t kPair = 2 * scan::kLanes;
  Bytes high{}, anySign{};
  for (std::size_t k = 0; k < scan::kWindow; k += kPair) {
    const Bytes c = scan::PairAt(p + k)(0);
    high |= scan::HighOperation(c);
    anySign |= scan::Sign(c);
  }
  const auto any = [](Bytes mask, unsigned bit) { return scan::ByteBits(mask) != 0 ? bit : 0u; };
  unsigned counts = 0;
  if ((wanted & kHigh) != 0 && scan::ByteBits(high) != 0) {
    Bytes dot{}, colon{}, slash{}, backslash{};
    for (std::size_t k = 0; k < scan::kWindow; k += kPair) {
      const Bytes c = scan::PairAt(p + k)(0);
      dot |= Is(c, u'\u00B7');
      colon |= Is(c, u':');
      slash |= Is(c, u'/');
      backslash |= Is(c, u'\\');
    }
    counts |= any(dot, 1) | any(colon, 2) | any(slash, 4) | any(backslash, 8);
  }
  if ((wanted & kSign) != 0 && scan::ByteBits(anySign) != 0) {
    Bytes sign{};
    for (std::size_t k = 0; k < scan::kWindow; k += kPair) {
      const auto u = scan::PairAt(p + k);
      const auto before = u(-1);
      sign |= scan::Sign(u(0)) &
              scan::Not(scan::HighOperation(before) | Is(before, u'=') | Is(before, u'('));
    }
    counts |= any(sign, kSign);
  }
  return counts;
}

// Whether a window's parentheses alternate between "(" and ")", as in a row of sibling
// groups: there a branch on their kind never misses, and the walk that takes it is faster.
bool KindsAlternate(std::uint64_t parentheses, std::uint64_t opening) {
  // Bit k of odd: whether parentheses holds an odd count of bits 0 to k.
  std::uint64_t odd = parentheses;
  for (unsigned shift = 1; shift < 64; shift *= 2) odd ^= odd << shift;
  return opening == (parentheses & odd) || opening == (parentheses & ~odd);
}

// The place of a group that a finding names, from its "(" to its ")" at closing (or to the
// half's end, for a group still open there), found by walking back over its inner groups,
// which are closed by then. Only findings pay for this walk, and their groups never overlap
// (each later one lies deeper, so it cannot hold an earlier one): all such walks together
// stay within one pass over the half.
Place GroupClosingAt(TextView half, std::size_t closing) {
  const std::size_t end = std::min(closing + 1, half.size());
  std::size_t inner = 0;
  for (std::size_t k = closing; k-- > 0;) {
    if (half[k] == u')') {
      ++inner;
    } else if (half[k] == u'(') {
      if (inner == 0) return {k, end};
      --inner;
    }
  }
  return {0, half.size()};
}

// The layers are visited deepest first and, at one depth, left to right. Instead, one walk
// judges each group as it closes and keeps the finding that the visit would meet first:
// groups of one depth never nest, so among them the first to close is the leftmost. The
// half is walked as if wrapped in one more pair of parentheses; at shifts the place from
// the half to the split text.
//
// The walk goes from parenthesis to parenthesis, a window at a time, and learns what each
// run between two of them adds to its layer from the window's bits, without visiting the
// run's units:
// - A high operation always counts where it stands.
// - A sign is dropped where its layer has nothing before it or it follows an operator
//   that counts; a dropped sign counts as no operator. Of two signs in a row, then, one
//   counts, and a run holds a sign that counts exactly where one of its signs follows
//   something other than "(", the half's start, a high operation or "=". The mixing tests
//   read "+" and "-" only together, so that is all a layer needs to know of its signs.
// - Whether a run holds a unit of a class: adding the run's first unit to the run's units
//   without that class carries through a run that lacks it, onto the parenthesis after it.
// - The classes that each run holds are spread to one byte per unit of the window, at the
//   parenthesis after the run, so that a parenthesis reads them with one load: parentheses
//   crowd, and picking five bits out of five masks at each cost more than the spread.
template <typename Offset>
BasicFinding<Offset> FirstFindingInHalf(TextView half, std::size_t at, std::size_t openings) {
  const std::size_t n = half.size();
  std::uint8_t current = 0;  // the layer of the innermost open group, the wrapping one first
  bool inGroup = true;       // false where a ")" has closed every group: depth 0 or less
  bool wrappingOpen = true;  // until the wrapping group closes, it is the outermost open one
  // The layers of the groups around the current one: at most one per "(", of which the half
  // holds no more than the run's count and no more than its length. Two slots more, for the
  // walk that both pushes and pops at each parenthesis: one below the first, which a "("
  // reads (and drops) where no layer encloses it, and one above the last, which a ")"
  // writes (and drops).
  using Slots = Scratch<std::uint8_t>;
  Slots slots(2 + std::min(openings, n));
  std::uint8_t* const enclosing = slots.data() + 1;
  enclosing[-1] = 0;            // read, never used: set all the same
  std::size_t depthInside = 0;  // how many layers enclosing holds
  BasicFinding<Offset> first;
  std::int64_t firstDepth = 0;
  std::int64_t level = 1;
  // closing: where the group's ")" stands, the half's end for the wrapping ")"; the place of
  // the wrapping group's own layer is the whole half.
  const auto close = [&](std::size_t closing) {
    const std::int64_t depth = level--;
    if (!inGroup) return;  // closes nothing: its depth is 0 or less, in no layer
    const std::uint8_t operations = current;
    const bool wrapping = wrappingOpen && depthInside == 0;
    if (depthInside == 0) {
      inGroup = false;
      wrappingOpen = false;
    } else {
      current = enclosing[--depthInside];
    }
    const Notice notice = kMixing[operations];
    if (notice == Notice::Correct || depth < 1 || (first && depth <= firstDepth)) return;
    const Place place = wrapping ? Place{0, n} : GroupClosingAt(half, closing);
    first = {notice, place.ShiftedBy(at)};
    firstDepth = depth;
  };
  // What the windows before leave to the next: their last unit's classes (the half begins
  // as after a "("), and for each class whether the run still open lacks it so far.
  std::uint64_t openingBefore = 1;
  std::uint64_t highBefore = 0;
  std::uint64_t runBefore = 0;
  std::array<std::uint64_t, 5> lacking{};
  constexpr unsigned kTop = scan::kWindow - 1;
  for (std::size_t base = 0; base <= n; base += scan::kWindow) {
    const scan::Window window(half, base);
    const std::uint64_t opening = window.Bits([](auto u) { return scan::Is(u(0), u'('); });
    const std::uint64_t closing = window.Bits([](auto u) { return scan::Is(u(0), u')'); });
    const std::size_t left = n - base;
    if ((opening | closing) == 0 && base > 0 && left >= scan::kWindow) {
      // A run goes on through the whole window: only whether it holds each class matters.
      unsigned wanted = 0;
      for (std::size_t k = 0; k < lacking.size(); ++k) {
        wanted |= static_cast<unsigned>(runBefore != 0 ? lacking[k] : 1) << k;
      }
      const unsigned counts = CountsInRun(window.units(), wanted);
      for (std::size_t k = 0; k < lacking.size(); ++k) {
        lacking[k] = (wanted >> k) & ~(counts >> k) & 1u;
      }
      openingBefore = 0;
      const char16_t last = window.units()[kTop];
      highBefore = HighOperationChars.contains(last) || last == u'=' ? 1 : 0;
      runBefore = 1;
      continue;
    }
    const WindowClasses c = ClassesAt(window);
    // The half's end closes the wrapping group, as one more ")".
    const std::uint64_t end = left < scan::kWindow ? std::uint64_t{1} << left : 0;
    const std::uint64_t parentheses = opening | closing | end;
    const std::uint64_t run = ~parentheses & (end - 1);
    const std::uint64_t runBelow = (run << 1) | runBefore;
    const std::uint64_t starts = run & ~runBelow;
    const std::uint64_t afterRun = parentheses & runBelow;  // those that end a run
    const std::uint64_t signs =
        c.sign & ~(((c.highOrEquals << 1) | highBefore) | ((opening << 1) | openingBefore));
    // The parentheses whose run holds a unit that counts of each class.
    const auto holding = [&](std::uint64_t counts, std::uint64_t& lacks) {
      return afterRun & ~scan::AddWithCarry(run & ~counts, starts, lacks);
    };
    const auto runOperations = RunOperations(
        {holding(c.dot, lacking[0]), holding(c.colon, lacking[1]), holding(c.slash, lacking[2]),
         holding(c.backslash, lacking[3]), holding(signs, lacking[4])});
    openingBefore = opening >> kTop;
    highBefore = c.highOrEquals >> kTop;
    runBefore = run >> kTop;
    // Nested groups open and close in long rows. Where a window's parentheses are all "(",
    // or all ")" that close kept groups without a mix, the walk below would take the same
    // path at each of them; the loops here take it in fewer steps.
    if (opening != 0 && closing == 0 && end == 0) {
      // Each "(" keeps the operations of the run before it as a layer, the first together
      // with the layer so far.
      std::uint64_t rest = opening;
      if (inGroup) enclosing[depthInside++] = current | runOperations[std::countr_zero(rest)];
      for (rest &= rest - 1; rest != 0; rest &= rest - 1) {
        enclosing[depthInside++] = runOperations[std::countr_zero(rest)];
        ++level;
      }
      ++level;
      current = 0;
      inGroup = true;
      continue;
    }
    if (opening == 0 && end == 0) {
      // Where each ")" closes a group kept inside the wrapping one (none is kept where no
      // group is open) and none of them mixes, no finding can come of the row, and only
      // the state after it matters. Else the walk below takes the window from the state
      // before it, which this loop only read.
      std::uint64_t mixed = 0;
      std::uint8_t layer = current;
      std::size_t inside = depthInside;
      std::uint64_t rest = closing;
      for (; rest != 0 && inside != 0; rest &= rest - 1) {
        mixed |= kMixed >> (layer | runOperations[std::countr_zero(rest)]);
        layer = enclosing[--inside];
      }
      if (rest == 0 && (mixed & 1u) == 0) {
        level -= static_cast<std::int64_t>(depthInside - inside);
        depthInside = inside;
        current = layer;
        continue;
      }
    }
    std::uint64_t rest = parentheses;
    if (inGroup && !KindsAlternate(parentheses, opening)) {
      // Both kinds, in an order that a branch on the kind keeps missing: each parenthesis
      // both pushes and pops, and keeps what its kind asks for. Only a ")" (or the half's
      // end) that closes a group which mixes, or the wrapping group, needs the walk below.
      for (; rest != 0; rest &= rest - 1) {
        const auto b = static_cast<unsigned>(std::countr_zero(rest));
        const std::uint8_t operations = current | runOperations[b];
        const auto isOpening = static_cast<std::size_t>((opening >> b) & 1u);
        if ((isOpening | (depthInside != 0 && ((kMixed >> operations) & 1u) == 0)) == 0) break;
        std::uint8_t* const top = enclosing + depthInside;
        top[0] = operations;
        current = top[-1] & static_cast<std::uint8_t>(isOpening - 1);
        depthInside += 2 * isOpening - 1;
        level += static_cast<std::int64_t>(2 * isOpening) - 1;
      }
    }
    for (; rest != 0; rest &= rest - 1) {
      const auto b = static_cast<unsigned>(std::countr_zero(rest));
      if (inGroup) current |= runOperations[b];
      if (((opening >> b) & 1u) != 0) {
        if (inGroup) enclosing[depthInside++] = current;
        current = 0;
        inGroup = true;
        ++level;
      } else {
        close(base + b);  // the last of them is the half's end
      }
    }
  }
  return first;
}

}  // namespace

template <typename Offset>
BasicFinding<Offset> OperationsMixOnlyAsAllowed(const Halves& halves, std::size_t openings) {
  if (auto finding = FirstFindingInHalf<Offset>(halves.x, halves.xAt, openings)) return finding;
  return FirstFindingInHalf<Offset>(halves.other, halves.otherAt, openings);
}

template Finding OperationsMixOnlyAsAllowed<std::uint32_t>(const Halves&, std::size_t);
template WideFinding OperationsMixOnlyAsAllowed<std::uint64_t>(const Halves&, std::size_t);

}  // namespace brimt
