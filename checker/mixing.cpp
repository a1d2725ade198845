#include "mixing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "scan.h"
#include "scratch.h"
#include "windows.h"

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
  for (const auto& [self, notice] : {std::pair{kAddOrSubtract, Notice::AdditionNotMixed},
                                     std::pair{Bit(u'\u00B7'), Notice::MultiplicationNotMixed},
                                     std::pair{Bit(u':'), Notice::DivisionNotMixed},
                                     std::pair{Bit(u'/'), Notice::RaisingNotMixed}}) {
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

// Whether a window's parentheses alternate between "(" and ")", as in a row of sibling
// groups: there a branch on their kind never misses, and Open and Close are faster.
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

// The layers of one half, walked from parenthesis to parenthesis as if the half were
// wrapped in one more pair, judging each group as it closes. The visit of the rule goes
// deepest first and, at one depth, left to right; groups of one depth never nest, so among
// them the first to close is the leftmost, and the walk keeps the finding of the deepest
// group that mixes, the first of them to close.
//
// What holds between two parentheses:
// - level is the depth that the bracket map gives the group that the next ")" closes: the
//   wrapping pair is depth 1, and every "(" adds one and every ")" takes one away, also
//   where the half's parentheses do not nest;
// - while some group is open (open_), current holds the operations of the innermost
//   one's layer so far, and the stack the layers of those around it, outermost first.
//   After a ")" that closes the last open group, none is open until the next "(": a ")"
//   then closes nothing and lies in no layer, and a "(" opens a group that no layer holds.
// What the run before each unit of a window adds to its layer, by the unit's bit.
using RunOperations = std::array<std::uint8_t, scan::kWindow>;

template <typename Offset>
class LayerWalk {
 public:
  LayerWalk(TextView half, std::size_t openings)
      : half_(half), slots_(std::min(openings, half.size()) + 2), stack_(slots_.data() + 1) {
    slots_.data()[0] = 0;
  }

  // The finding the visit of the layers meets first, its place in the half.
  const BasicFinding<Offset>& finding() const { return found_; }

  // A window's parentheses in order, as bits from index start: the openings, and the
  // closings with the half's end among them where endsHalf. Nested groups open and close in
  // long rows, and short ones crowd: those take the paths below.
  void Take(std::uint64_t openings, std::uint64_t closings, bool endsHalf,
            const RunOperations& runBefore, std::size_t start) {
    if (closings == 0) return OpenRow(openings, runBefore);
    if (openings == 0 && !endsHalf && CloseRowWithoutMix(closings, runBefore)) return;
    std::uint64_t rest = openings | closings;
    if (!KindsAlternate(rest, openings)) rest = StepWithoutMix(rest, openings, runBefore);
    for (; rest != 0; rest &= rest - 1) {
      const auto b = static_cast<unsigned>(std::countr_zero(rest));
      if (((openings >> b) & 1u) != 0) {
        Open(runBefore[b]);
      } else {
        Close(runBefore[b], start + b);
      }
    }
  }

 private:
  // A "(": the run before it belongs to the layer it opens in.
  void Open(std::uint8_t runBefore) {
    if (open_) stack_[depth_++] = current_ | runBefore;
    current_ = 0;
    open_ = true;
    ++level_;
  }

  // A ")" at closing, or the half's end (closing == the half's size), which closes the
  // innermost group that is open: its layer is complete with the run before it.
  void Close(std::uint8_t runBefore, std::size_t closing) {
    const std::int64_t depth = level_--;
    if (!open_) return;
    const std::uint8_t operations = current_ | runBefore;
    const bool wrapping = wrappingOpen_ && depth_ == 0;
    if (depth_ == 0) {
      open_ = false;
      wrappingOpen_ = false;
    } else {
      current_ = stack_[--depth_];
    }
    const Notice notice = kMixing[operations];
    if (notice == Notice::Correct || depth < 1 || (found_ && depth <= foundDepth_)) return;
    found_ = {notice, wrapping ? Place{0, half_.size()} : GroupClosingAt(half_, closing)};
    foundDepth_ = depth;
  }

  // The paths below take a window's parentheses in fewer steps than Open and Close where
  // those would take the same branch at each. They work on copies of the walk's state,
  // since every byte stored on the stack could be one of its fields to the compiler.
  // (At 1M, minima of 21 runs each way in one run: OpenRow and CloseRowWithoutMix together
  // take deep_nesting from 2.8 ms to 2.3 and left_nesting from 2.7 to 2.3; StepWithoutMix
  // takes many_parentheses from 3.7 to 3.5 and late_stage_18 from 3.6 to 3.3.)

  // A window whose parentheses are all "(", as nested groups open in long rows.
  void OpenRow(std::uint64_t openings, const RunOperations& runBefore) {
    std::size_t depth = depth_;
    if (open_) stack_[depth++] = current_ | runBefore[std::countr_zero(openings)];
    level_ += std::popcount(openings);
    for (openings &= openings - 1; openings != 0; openings &= openings - 1) {
      stack_[depth++] = runBefore[std::countr_zero(openings)];
    }
    depth_ = depth;
    current_ = 0;
    open_ = true;
  }

  // A window whose parentheses are all ")", as nested groups close in long rows: where each
  // closes a group inside the outermost one open and none of them mixes, only the layers
  // left open come of the row, and true is returned. Else nothing is changed, and the
  // caller closes them one by one.
  bool CloseRowWithoutMix(std::uint64_t closings, const RunOperations& runBefore) {
    const auto count = static_cast<std::size_t>(std::popcount(closings));
    if (!open_ || count > depth_) return false;
    std::uint8_t layer = current_;
    std::size_t depth = depth_;
    bool mixes = false;
    for (; closings != 0; closings &= closings - 1) {
      mixes |= kMixing[layer | runBefore[std::countr_zero(closings)]] != Notice::Correct;
      layer = stack_[--depth];
    }
    if (mixes) return false;
    depth_ = depth;
    current_ = layer;
    level_ -= static_cast<std::int64_t>(count);
    return true;
  }

  // Both kinds, in an order that a branch on the kind keeps missing, as in many short groups
  // side by side and nested: each step both pushes and pops, and keeps what its kind asks
  // for. Stops before the first ")" that closes a group which mixes or the outermost one
  // open, and returns the parentheses left, for Open and Close.
  std::uint64_t StepWithoutMix(std::uint64_t parentheses, std::uint64_t opening,
                               const RunOperations& runBefore) {
    if (!open_) return parentheses;
    std::uint8_t current = current_;
    std::size_t depth = depth_;
    std::int64_t level = level_;
    for (; parentheses != 0; parentheses &= parentheses - 1) {
      const auto b = static_cast<unsigned>(std::countr_zero(parentheses));
      const std::uint8_t operations = current | runBefore[b];
      const auto isOpening = static_cast<std::size_t>((opening >> b) & 1u);
      if ((isOpening | (depth != 0 && kMixing[operations] == Notice::Correct)) == 0) break;
      // An opening keeps the layer so far and starts an empty one; a closing takes the one
      // below back (the stack has one slot under its bottom for the read).
      stack_[depth] = operations;
      current =
          stack_[static_cast<std::ptrdiff_t>(depth) - 1] & static_cast<std::uint8_t>(isOpening - 1);
      depth += 2 * isOpening - 1;
      level += static_cast<std::int64_t>(2 * isOpening) - 1;
    }
    current_ = current;
    depth_ = depth;
    level_ = level;
    return parentheses;
  }

  TextView half_;
  // At most one layer per "(" is kept below the innermost: the half holds no more "(" than
  // the run's count, nor more than its length. One more slot lies under the bottom.
  Scratch<std::uint8_t> slots_;
  std::uint8_t* stack_;
  std::size_t depth_ = 0;  // how many layers the stack holds
  std::uint8_t current_ = 0;
  bool open_ = true;  // the wrapping group is open from the start
  bool wrappingOpen_ = true;
  std::int64_t level_ = 1;
  BasicFinding<Offset> found_;
  std::int64_t foundDepth_ = 0;
};

// The operations of the layer that each unit's run adds to, by class, in the order of
// kRunOperations.
constexpr std::array<std::uint8_t, 5> kRunOperations{Bit(u'\u00B7'), Bit(u':'), Bit(u'/'),
                                                     Bit(u'\\'), kAddOrSubtract};

// The walk of a half, from parenthesis to parenthesis, a window at a time. What each run
// between two parentheses adds to its layer comes from the window's masks, without a visit
// of the run's units:
// - a high operation always counts where it stands;
// - a sign is dropped where its layer has nothing before it (after "(" or at the half's
//   start) or it follows an operation that counts; a dropped sign counts as no operation.
//   Of two signs in a row, then, one counts, and a run holds a sign that counts exactly
//   where one of its signs follows something other than "(", the half's start or a high
//   operation. The mixing tests read "+" and "-" only together, so that is all a layer
//   needs of its signs;
// - whether the run before a parenthesis holds a class: a carry set at the run's first unit
//   and added along the units without that class runs through a run that lacks it onto
//   the parenthesis after it.
template <typename Offset>
BasicFinding<Offset> FirstFindingInHalf(TextView half, std::size_t at, std::size_t openings) {
  using scan::Before;
  const std::size_t n = half.size();
  LayerWalk<Offset> walk(half, openings);
  // Per class, whether the run still open at the window's start lacks it so far.
  std::array<std::uint64_t, kRunOperations.size()> lacking{};
  // The half's end closes the wrapping group, as one more ")" at index n.
  for (scan::Windows w(half, 0, n + 1, 1); w.Next();) {
    const std::uint64_t judged = w.Judged();
    const std::uint64_t end = n - w.start() < 64 ? std::uint64_t{1} << (n - w.start()) : 0;
    const auto [opening, closing, dot, colon, slash, backslash, sign] = w.BitsOf(
        scan::unit::Is(u'('), scan::unit::Is(u')'), scan::unit::Is(u'\u00B7'), scan::unit::Is(u':'),
        scan::unit::Is(u'/'), scan::unit::Is(u'\\'), scan::unit::Sign);
    const std::uint64_t parentheses = opening | closing | end;
    const std::uint64_t run = ~parentheses;
    const std::uint64_t starts = run & ~Before(run, 1);
    // A sign counts unless it follows "(", the half's start or a high operation.
    const std::uint64_t signs =
        sign & ~(Before(dot | colon | slash | backslash | opening, 1) | (w.start() == 0 ? 1 : 0));
    const std::array classes{dot, colon, slash, backslash, signs};
    if ((parentheses & judged) == 0) {
      // Inside one run, which a long text without parentheses is: only which classes the
      // run holds so far goes on, without the carries, the spread or the walk.
      // (At 1M, one run on a loaded machine, minima of medians: flat_sum 2.2 ms without this
      // path and 1.6 with it, long_number 1.7 and 1.5.)
      const bool begins = (starts & judged) != 0;
      for (std::size_t k = 0; k < classes.size(); ++k) {
        lacking[k] = (lacking[k] | (begins ? 1 : 0)) & ((classes[k] & judged) == 0 ? 1 : 0);
      }
      continue;
    }
    const std::uint64_t afterRun = parentheses & Before(run, 1);
    std::array<std::uint64_t, kRunOperations.size()> holding{};
    for (std::size_t k = 0; k < classes.size(); ++k) {
      holding[k] = afterRun & ~w.AddAlongRuns(run & ~classes[k], starts, lacking[k]);
    }
    const auto runOperations = scan::SpreadToBytes(holding, kRunOperations);
    walk.Take(opening & judged, (closing | end) & judged, (end & judged) != 0, runOperations,
              w.start());
  }
  BasicFinding<Offset> found = walk.finding();
  if (found) found = {found.notice, found.place().ShiftedBy(at)};
  return found;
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
