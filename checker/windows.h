// The window machinery of the stages that read a unit together with its neighbours: a text
// is walked kWindow units at a time, each unit classed once per window as one bit of a
// 64-bit mask, and a rule is an expression over those masks.
//
// Windows overlap: each holds `reach` units on either side of the units it judges (at most
// kReach), so that every neighbour of a judged unit up to that far away stands in the same
// masks, and a rule
// reads it by shifting them: Before(m, 1) holds the units whose unit before is in m,
// After(m, 2) those whose second unit after is. Nothing of a window's edge is carried into
// the next. Only a run that may be longer than a window carries something on, through
// AddAlongRuns.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "scan.h"

namespace brimt::scan {

// The units that a window classes, as the bits of one mask, on every platform.
inline constexpr std::size_t kWindow = 64;
static_assert(kWindow > 2 * kReach);

// The kWindow units of t from at, for tests of a whole window, a pair of blocks at a time:
// Bits(test) gives the hits of a test that reads u(0) alone, bit k for the unit at + k,
// none past the end of t. Short texts are the most common, and most of their window would
// be past the end: so only the pairs that hold units of t are tested, in place, but for a
// last one that t fills only in part, which is tested on a copy with zeros after it.
class Window {
 public:
  Window() noexcept = default;  // nowhere until MoveTo
  Window(TextView t, std::size_t at) noexcept { MoveTo(t, at); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window from at instead, as Windows walks on: a whole one only notes where it is.
  void MoveTo(TextView t, std::size_t at) noexcept {
    units_ = t.data() + at;
    const std::size_t left = t.size() - at;
    if (left >= kWindow) {
      whole_ = pairs_ = kPairs;
      return;
    }
    whole_ = left / kPair;
    const std::size_t rest = left % kPair;
    pairs_ = whole_ + (rest != 0 ? 1 : 0);
    if (rest != 0) last_ = CopyPart(units_ + whole_ * kPair, rest);
  }

  // How many pairs of blocks hold units of t, and the units of pair k, of which those past
  // the end of t are zeros.
  std::size_t pairs() const noexcept { return pairs_; }
  const char16_t* Pair(std::size_t k) const noexcept {
    return k < whole_ ? units_ + k * kPair : last_.data();
  }

  template <typename Test>
  std::uint64_t Bits(const Test& test) const {
    if constexpr (kHitsAtOnce == kWindow) {
      if (whole_ == kPairs) return WindowBits(units_, test);
    }
    std::uint64_t bits = 0;
    for (std::size_t k = 0; k < pairs_; ++k) {
      bits |= std::uint64_t{PairBits(Pair(k), test)} << (k * kPair);
    }
    return bits;
  }

  // The hits of several tests of one unit each (they read u(0) alone), each pair of blocks
  // narrowed to bytes once for all of them.
  template <typename... Tests>
  std::array<std::uint64_t, sizeof...(Tests)> BitsOf(const Tests&... tests) const {
    // A whole window, the common case, with a count the compiler can unroll.
    if (whole_ == kPairs) return BitsOfPairs(kPairs, tests...);
    return BitsOfPairs(pairs_, tests...);
  }

 private:
  static constexpr std::size_t kPair = 2 * kLanes;
  static constexpr std::size_t kPairs = kWindow / kPair;

  template <typename... Tests>
  [[gnu::always_inline]] std::array<std::uint64_t, sizeof...(Tests)> BitsOfPairs(
      std::size_t pairs, const Tests&... tests) const {
    std::array<std::uint64_t, sizeof...(Tests)> bits{};
    for (std::size_t k = 0; k < pairs; ++k) {
      const Bytes units = PairAt(Pair(k))(0);
      const auto u = [&units](std::ptrdiff_t) { return units; };
      std::size_t i = 0;
      ((bits[i++] |= std::uint64_t{ByteBits(tests(u))} << (k * kPair)), ...);
    }
    return bits;
  }

  const char16_t* units_ = nullptr;
  std::size_t whole_ = kPairs;  // pairs that t holds whole
  std::size_t pairs_ = kPairs;
  PairCopy last_;  // read only where t ends inside the window, which fills it first
};

// The tests that the stages class units by, each of the one unit it judges.
namespace unit {
inline auto Is(char16_t c) noexcept {
  return [c](auto u) { return scan::Is(u(0), c); };
}
inline constexpr auto Sign = [](auto u) { return scan::Sign(u(0)); };
inline constexpr auto HighOperation = [](auto u) { return scan::HighOperation(u(0)); };
inline constexpr auto Operation = [](auto u) { return scan::Operation(u(0)); };
inline constexpr auto NumberChar = [](auto u) { return scan::NumberChar(u(0)); };
}  // namespace unit

// The units whose neighbour `distance` units before (or after) is in m.
constexpr std::uint64_t Before(std::uint64_t m, unsigned distance) noexcept {
  return m << distance;
}
constexpr std::uint64_t After(std::uint64_t m, unsigned distance) noexcept { return m >> distance; }

// The windows of a text that judge every index of [from, to), in order, for a rule that
// reads neighbours up to `reach` units away: the first window begins reach units before
// from (or at the text's start), each next one reach units before the first index that is
// still to be judged. A window judges kWindow - 2 * reach units, so a rule asks for no more
// reach than it reads.
class Windows {
 public:
  Windows(TextView t, std::size_t from, std::size_t to, unsigned reach) noexcept
      : t_(t),
        to_(to),
        reach_(reach),
        step_(kWindow - 2 * reach),
        middle_(LowBits(kWindow - reach) & ~LowBits(reach)),
        judgedTo_(from) {
    assert(reach >= 1 && reach <= kReach);
  }
  Windows(const Windows&) = delete;
  Windows& operator=(const Windows&) = delete;

  // Moves to the next window; false when every index has been judged.
  bool Next() noexcept {
    const std::size_t from = judgedTo_;
    if (from >= to_) return false;
    if (from >= reach_ && to_ - from > step_) [[likely]] {
      // Inside the range, as all but the first and the last window of a long text are: the
      // same bits judged as in the window before. (Every check run of a long shape at 1M
      // runs some 5 % fewer instructions by this path, flat_sum 20.7 M to 18.9 M.)
      start_ = from - reach_;
      judgedTo_ = from + step_;
      low_ = reach_;
      high_ = kWindow - reach_;
      judged_ = middle_;
    } else {
      start_ = from >= reach_ ? from - reach_ : 0;
      judgedTo_ = std::min(start_ + kWindow - reach_, to_);
      low_ = static_cast<unsigned>(from - start_);
      high_ = static_cast<unsigned>(judgedTo_ - start_);
      judged_ = LowBits(high_) & ~LowBits(low_);
    }
    window_.MoveTo(t_, start_);
    return true;
  }

  // The hits of test on the window's units: bit k for the unit start() + k; none outside
  // the text.
  template <typename Test>
  std::uint64_t Bits(const Test& test) const {
    return window_.Bits(test);
  }
  // The same for several tests of one unit each, in one pass over the window's units.
  template <typename... Tests>
  std::array<std::uint64_t, sizeof...(Tests)> BitsOf(const Tests&... tests) const {
    return window_.BitsOf(tests...);
  }
  // The units this window judges.
  std::uint64_t Judged() const noexcept { return judged_; }
  std::size_t start() const noexcept { return start_; }
  std::size_t IndexOf(unsigned bit) const noexcept { return start_ + bit; }
  // The index of the first judged unit in hits, or npos.
  std::size_t First(std::uint64_t hits) const noexcept {
    hits &= judged_;
    return hits == 0 ? TextView::npos : start_ + static_cast<std::size_t>(std::countr_zero(hits));
  }

  // a + b over the judged units as one digit of a long addition, carry added at the first
  // of them and set to what comes out of the last: for a run of set bits in a that goes on
  // from window to window, what a bit of b adds runs through the rest of it.
  std::uint64_t AddAlongRuns(std::uint64_t a, std::uint64_t b,
                             std::uint64_t& carry) const noexcept {
    // Bit kWindow - reach is the highest that can follow a judged one, so the sum leaves
    // its carry in bit high_.
    const std::uint64_t sum = (a & judged_) + (b & judged_) + (carry << low_);
    carry = (sum >> high_) & 1u;
    return sum & judged_;
  }

 private:
  static constexpr std::uint64_t LowBits(std::size_t count) noexcept {
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
  }

  TextView t_;
  std::size_t to_;
  unsigned reach_;
  std::size_t step_;      // the units a window judges inside the range
  std::uint64_t middle_;  // and their bits
  std::size_t judgedTo_;  // the first index not yet judged
  std::size_t start_ = 0;
  unsigned low_ = 0;   // the first judged bit
  unsigned high_ = 0;  // the bit after the last judged one
  std::uint64_t judged_ = 0;
  Window window_;
};

// For each unit of a window, the values of the masks that hold it, or-ed together: byte k
// of the answer is the or of values[i] over every i whose masks[i] has bit k. Each byte of
// a mask goes to eight bytes by interleaving alone (x86-64's baseline has no byte
// shuffle), and each of those keeps its own bit: a walk that visits the window's set bits
// then reads what they carry with one load, where picking a bit out of each mask would
// cost a few instructions per mask at every one.
template <std::size_t N>
std::array<std::uint8_t, kWindow> SpreadToBytes(const std::array<std::uint64_t, N>& masks,
                                                const std::array<std::uint8_t, N>& values) {
  static_assert(std::endian::native == std::endian::little);  // byte j of a mask: units 8j on
  using Wide = std::uint64_t __attribute__((vector_size(16)));
  using Halves16 = std::uint16_t __attribute__((vector_size(16)));
  using Quarters = std::uint32_t __attribute__((vector_size(16)));
  std::array<Bytes, 4> bytes{};
  const Bytes select{1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
  for (std::size_t i = 0; i < N; ++i) {
    const auto m = __builtin_bit_cast(Bytes, Wide{masks[i], 0});
    const auto twice = __builtin_bit_cast(
        Halves16,
        __builtin_shufflevector(m, m, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
    const auto low = __builtin_bit_cast(
        Quarters, __builtin_shufflevector(twice, twice, 0, 8, 1, 9, 2, 10, 3, 11));
    const auto high = __builtin_bit_cast(
        Quarters, __builtin_shufflevector(twice, twice, 4, 12, 5, 13, 6, 14, 7, 15));
    const Bytes eightTimes[4] = {
        __builtin_bit_cast(Bytes, __builtin_shufflevector(low, low, 0, 4, 1, 5)),
        __builtin_bit_cast(Bytes, __builtin_shufflevector(low, low, 2, 6, 3, 7)),
        __builtin_bit_cast(Bytes, __builtin_shufflevector(high, high, 0, 4, 1, 5)),
        __builtin_bit_cast(Bytes, __builtin_shufflevector(high, high, 2, 6, 3, 7))};
    const Bytes value = SplatByte(values[i]);
    for (std::size_t q = 0; q < 4; ++q) {
      bytes[q] |= __builtin_bit_cast(Bytes, (eightTimes[q] & select) == select) & value;
    }
  }
  return __builtin_bit_cast(std::array<std::uint8_t, kWindow>, bytes);
}

// The first index in [from, to) of t where the hits that hitsOf gives for a window (as
// masks of its units, read up to reach units away) hold, or to.
template <typename HitsOf>
std::size_t FindFirstInWindows(TextView t, std::size_t from, std::size_t to, unsigned reach,
                               HitsOf hitsOf) {
  for (Windows w(t, from, to, reach); w.Next();) {
    const std::size_t i = w.First(hitsOf(w));
    if (i != TextView::npos) return i;
  }
  return to;
}

}  // namespace brimt::scan
