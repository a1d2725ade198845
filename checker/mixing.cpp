#include "mixing.h"

#include <algorithm>
#include <array>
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

// An open group while the walk is inside it, packed into one byte since deep nesting
// keeps one per level: the operations of its layer so far (the low six bits), and what the
// preparation of the layer needs to know of the characters before.
constexpr std::uint8_t kSeenContent = 0x40;    // the first character after "(" loses a sign
constexpr std::uint8_t kAfterOperator = 0x80;  // the last kept character is an operator

// What a character means to a layer: its operation bit and kAfterOperator as in a group,
// and kSign, a bit above a group's byte, for the signs.
constexpr std::uint16_t kSign = 0x100;
constexpr std::array<std::uint16_t, 0x100> kLayerRole = [] {
  std::array<std::uint16_t, 0x100> role{};
  for (std::size_t c = 0; c < role.size(); ++c) role[c] = kBits[c];
  for (char16_t c = 0; c < role.size(); ++c) {
    if (OperatorChars.contains(c)) role[c] |= kAfterOperator;
    if (SignChars.contains(c)) role[c] |= kSign;
  }
  return role;
}();

// One character of a group's own layer; an inner group stands there as "#"s, which
// have no role. Without branches, as it runs for nearly every character: a sign is
// dropped (bit 8 of its role) where the layer has no content yet (bit 6 of the group
// clear) or follows an operator (bit 7 set).
constexpr void AddToLayer(std::uint8_t& group, char16_t c) {
  static_assert(kSeenContent == 0x40 && kAfterOperator == 0x80 && kSign == 0x100);
  const unsigned role = c < kLayerRole.size() ? kLayerRole[c] : 0u;
  const unsigned dropped = (role >> 8) & (((group >> 6) ^ 1u) | (group >> 7)) & 1u;
  const unsigned kept = role & (dropped - 1u);  // all of the role, or nothing
  group = static_cast<std::uint8_t>((group & ~kAfterOperator) | kSeenContent | (kept & 0xFFu));
}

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

// From this length on, a run goes into its layer eight units at a time.
constexpr std::size_t kLongRun = 64;

// The units after the first of a long run [from, to), none of them a parenthesis, into a
// layer whose content the first unit has given: the operations that AddRunToLayer's walk
// finds, without carrying its flag from unit to unit. A high operation is never dropped, so
// its bit is set where it stands at all. A sign that follows a unit that is no operator is
// kept; of two signs in a row one is kept (the second when the first was dropped); a sign
// after a high operation is dropped. So a sign is kept somewhere exactly where one of the
// first two stands. The flag after the run is left clear: a parenthesis or the half's end
// follows every run, and each of them clears it ("#") or ends the layer unread.
void AddLongRunToLayer(std::uint8_t& group, TextView half, std::size_t from, std::size_t to) {
  using scan::Is;
  using scan::Sign;
  const auto operatorAt = [](auto u, std::ptrdiff_t o) {
    return scan::Operation(u(o)) | Is(u(o), u'=');
  };
  scan::Units dot{}, colon{}, slash{}, backslash{}, keptSign{};
  const auto add = [&](const char16_t* p) {
    const auto u = scan::BlockAt(p);
    const auto c = u(0);
    dot |= scan::AsUnits(Is(c, u'\u00B7'));
    colon |= scan::AsUnits(Is(c, u':'));
    slash |= scan::AsUnits(Is(c, u'/'));
    backslash |= scan::AsUnits(Is(c, u'\\'));
    keptSign |= scan::AsUnits(Sign(c) & (scan::Not(operatorAt(u, -1)) | Sign(u(-1))));
  };
  std::size_t at = from + 1;
  for (; at + scan::kLanes <= to; at += scan::kLanes) add(half.data() + at);
  // The last units: the block that ends at to, which tests some units again.
  if (at < to) add(half.data() + to - scan::kLanes);
  const auto any = [](scan::Units mask, std::uint8_t bits) -> unsigned {
    return scan::Bits(mask) != 0 ? bits : 0u;
  };
  const unsigned operations = any(dot, Bit(u'\u00B7')) | any(colon, Bit(u':')) |
                              any(slash, Bit(u'/')) | any(backslash, Bit(u'\\')) |
                              any(keptSign, kAddOrSubtract);
  group = static_cast<std::uint8_t>((group & kAll) | operations | kSeenContent);
}

// The units in [from, to), none of them a parenthesis, into a layer, as AddToLayer would
// add them one by one. The operation bits gather apart from the flags, so that from one
// unit to the next only the "after an operator" flag is carried: a long run costs a few
// instructions a unit.
[[gnu::noinline]] void AddRunToLayer(std::uint8_t& group, TextView half, std::size_t from,
                                     std::size_t to) {
  if (from == to) return;
  AddToLayer(group, half[from]);  // the first unit gives the layer its content
  if (to - from >= kLongRun) return AddLongRunToLayer(group, half, from, to);
  unsigned operations = 0;
  unsigned afterOperator = group >> 7;
  for (std::size_t i = from + 1; i < to; ++i) {
    const char16_t c = half[i];
    const unsigned role = c < kLayerRole.size() ? kLayerRole[c] : 0u;
    const unsigned dropped = (role >> 8) & afterOperator;  // the layer has content by now
    operations |= role & (dropped - 1u);
    afterOperator = (role >> 7) & (dropped ^ 1u) & 1u;
  }
  group = static_cast<std::uint8_t>((group & kAll) | (operations & kAll) | kSeenContent |
                                    (afterOperator != 0 ? kAfterOperator : 0));
}

// Where parentheses crowd, the runs between them are short, and a call costs more than
// adding their few units one by one.
constexpr std::size_t kShortRun = 6;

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
template <typename Offset>
BasicFinding<Offset> FirstFindingInHalf(TextView half, std::size_t at, std::size_t openings) {
  const std::size_t n = half.size();
  std::uint8_t current = 0;  // the layer of the innermost open group, the wrapping one first
  bool inGroup = true;       // false where a ")" has closed every group: depth 0 or less
  bool wrappingOpen = true;  // until the wrapping group closes, it is the outermost open one
  // The layers of the groups around the current one: at most one per "(". Where the run's
  // count of them fits inline it serves as is; a larger one is counted for this half.
  using Slots = Scratch<std::uint8_t>;
  Slots slots(openings <= Slots::kInlineSize ? openings : CountChar(half, u'('));
  std::uint8_t* const enclosing = slots.data();
  std::size_t depthInside = 0;  // how many layers enclosing holds
  BasicFinding<Offset> first;
  std::int64_t firstDepth = 0;
  std::int64_t level = 1;
  // closing: where the group's ")" stands, the half's end for the wrapping ")"; the place of
  // the wrapping group's own layer is the whole half.
  const auto close = [&](std::size_t closing) {
    const std::int64_t depth = level--;
    if (!inGroup) return;  // closes nothing: its depth is 0 or less, in no layer
    const std::uint8_t operations = current & kAll;
    const bool wrapping = wrappingOpen && depthInside == 0;
    if (depthInside == 0) {
      inGroup = false;
      wrappingOpen = false;
    } else {
      current = enclosing[--depthInside];
      AddToLayer(current, u'#');
    }
    const Notice notice = kMixing[operations];
    if (notice == Notice::Correct || depth < 1 || (first && depth <= firstDepth)) return;
    const Place place = wrapping ? Place{0, n} : GroupClosingAt(half, closing);
    first = {notice, place.ShiftedBy(at)};
    firstDepth = depth;
  };
  // From parenthesis to parenthesis, found eight units at a time; the units between them
  // go into the current layer, or nowhere at depth 0 or less.
  std::size_t runFrom = 0;
  const auto parenthesis = [](auto u) { return scan::Parenthesis(u(0)); };
  scan::Hits parentheses(half, 0, n, parenthesis);
  for (std::size_t i = parentheses.Next(); i < n; i = parentheses.Next()) {
    if (inGroup) {
      if (i - runFrom <= kShortRun) {
        for (std::size_t k = runFrom; k < i; ++k) AddToLayer(current, half[k]);
      } else {
        AddRunToLayer(current, half, runFrom, i);
      }
    }
    runFrom = i + 1;
    if (half[i] == u'(') {
      if (inGroup) {
        AddToLayer(current, u'#');
        enclosing[depthInside++] = current;
      }
      current = 0;
      inGroup = true;
      ++level;
    } else {
      close(i);
    }
  }
  if (inGroup) AddRunToLayer(current, half, runFrom, n);
  close(n);  // the wrapping ")"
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
