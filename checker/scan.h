// Scans for the places where a test of a few neighbouring units holds, eight units at a
// time. The stages look for rare patterns in texts that may be a million characters long,
// and where the candidates crowd (a ")" in every few characters), a scan that stops and
// starts again at each one costs more than the test; so each block of eight yields a bit
// mask of its hits, visited without leaving the block.
//
// A test is written once, as a generic lambda over an accessor u, where u(o) is the unit o
// places from the one tested, and the helpers below; it runs on single units (u(o) a
// char16_t), on eight at once (u(o) a vector of them) and on sixteen at once, narrowed to
// bytes (u(o) a vector of those), which halves the comparisons of a long scan.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include "finding.h"
#include "text.h"

// SSE2 natively, WebAssembly SIMD in the browser, else each lane in turn. BRIMT_PORTABLE_SCANS
// takes the last everywhere, so that the code for a processor with neither is built and
// tested natively.
#if defined(__SSE2__) && !defined(BRIMT_PORTABLE_SCANS)
#define BRIMT_SCANS_SSE2
#include <emmintrin.h>
#elif defined(__wasm_simd128__) && !defined(BRIMT_PORTABLE_SCANS)
#define BRIMT_SCANS_WASM_SIMD
#include <wasm_simd128.h>
#endif

namespace brimt::scan {

// Eight units, in the vector extensions that GCC and Clang share.
using Units = std::uint16_t __attribute__((vector_size(16)));
inline constexpr std::size_t kLanes = 8;

// Whether the rest of a range of eight or more is tested as one more block that ends at the
// range's end (fast) or through TailBits' copy (one block test less in the code). The
// browser's module, held to a size, takes the copy.
#if defined(__wasm__)
inline constexpr bool kOverlappingTail = false;
#else
inline constexpr bool kOverlappingTail = true;
#endif

// Every lane c. (Clang 14 fails on a vector compared with a scalar, so scalars are splat.)
constexpr Units Splat(char16_t c) noexcept { return Units{c, c, c, c, c, c, c, c}; }

// The lane masks of comparisons (all ones or all zeros per lane) as bits 0 to 7.
template <typename Mask>
unsigned Bits(Mask mask) noexcept {
#if defined(BRIMT_SCANS_SSE2)
  const auto v = reinterpret_cast<__m128i>(mask);
  return static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(v, _mm_setzero_si128())));
#elif defined(BRIMT_SCANS_WASM_SIMD)
  return static_cast<unsigned>(wasm_i16x8_bitmask(reinterpret_cast<v128_t>(mask)));
#else
  unsigned bits = 0;
  for (std::size_t k = 0; k < kLanes; ++k) bits |= (mask[k] != 0 ? 1u : 0u) << k;
  return bits;
#endif
}

// How many of bits 0 to 7 are set. (std::popcount is a library call on processors
// without a popcount instruction, which the baseline of x86-64 is.)
constexpr unsigned CountBits(unsigned bits) noexcept {
  bits = bits - ((bits >> 1) & 0x55u);
  bits = (bits & 0x33u) + ((bits >> 2) & 0x33u);
  return (bits + (bits >> 4)) & 0x0Fu;
}

// Tests that read the same on one unit, on eight and (below) on sixteen as bytes.
constexpr bool Is(char16_t u, char16_t c) noexcept { return u == c; }
constexpr auto Is(Units u, char16_t c) noexcept { return u == Splat(c); }
constexpr bool IsNot(char16_t u, char16_t c) noexcept { return u != c; }
constexpr auto IsNot(Units u, char16_t c) noexcept { return u != Splat(c); }
// lo <= u <= hi.
constexpr bool InRange(char16_t u, char16_t lo, char16_t hi) noexcept {
  return static_cast<char16_t>(u - lo) <= static_cast<char16_t>(hi - lo);
}
constexpr auto InRange(Units u, char16_t lo, char16_t hi) noexcept {
  return u - Splat(lo) <= Splat(static_cast<char16_t>(hi - lo));
}
// Sixteen units as bytes, for tests of a pair of blocks at once: a unit above 0xFF becomes
// 0xFF, and one from 0x8000 becomes 0, as the processors' saturating narrowing does. Every
// character that a test names lies in 0x01..0xFE, so neither stands for one of them, and a
// test reads the same on the bytes as on the units.
using Bytes = std::uint8_t __attribute__((vector_size(16)));

inline Bytes Narrow(Units first, Units second) noexcept {
#if defined(BRIMT_SCANS_SSE2)
  return reinterpret_cast<Bytes>(
      _mm_packus_epi16(reinterpret_cast<__m128i>(first), reinterpret_cast<__m128i>(second)));
#elif defined(BRIMT_SCANS_WASM_SIMD)
  return reinterpret_cast<Bytes>(
      wasm_u8x16_narrow_i16x8(reinterpret_cast<v128_t>(first), reinterpret_cast<v128_t>(second)));
#else
  Bytes bytes;
  for (std::size_t k = 0; k < kLanes; ++k) {
    const auto narrow = [](std::uint16_t u) {
      return static_cast<std::uint8_t>(u >= 0x8000 ? 0 : std::min<std::uint16_t>(u, 0xFF));
    };
    bytes[k] = narrow(first[k]);
    bytes[k + kLanes] = narrow(second[k]);
  }
  return bytes;
#endif
}

// A character that a test names, as its byte.
constexpr std::uint8_t ByteOf(char16_t c) noexcept {
  assert(c >= 0x01 && c <= 0xFE);  // else a narrowed unit that is not c could read as c
  return static_cast<std::uint8_t>(c);
}
constexpr Bytes SplatByte(std::uint8_t b) noexcept {
  return Bytes{b, b, b, b, b, b, b, b, b, b, b, b, b, b, b, b};
}
constexpr auto Is(Bytes u, char16_t c) noexcept { return u == SplatByte(ByteOf(c)); }
constexpr auto IsNot(Bytes u, char16_t c) noexcept { return u != SplatByte(ByteOf(c)); }
constexpr auto InRange(Bytes u, char16_t lo, char16_t hi) noexcept {
  return u - SplatByte(ByteOf(lo)) <= SplatByte(static_cast<std::uint8_t>(ByteOf(hi) - ByteOf(lo)));
}

// The negation of a test's result, for one unit (0 or 1) or eight (masks).
template <typename Mask>
constexpr auto Not(Mask m) noexcept {
  if constexpr (std::is_integral_v<Mask>) {
    return m == 0;
  } else {
    return ~m;
  }
}

// The character classes that the scans test, as comparisons alone.
template <typename Unit>
constexpr auto Sign(Unit c) noexcept {
  return Is(c, u'+') | Is(c, u'-');
}
template <typename Unit>
constexpr auto HighOperation(Unit c) noexcept {
  return Is(c, u'\u00B7') | Is(c, u':') | Is(c, u'/') | Is(c, u'\\');
}
template <typename Unit>
constexpr auto Operation(Unit c) noexcept {
  return Sign(c) | HighOperation(c);
}
template <typename Unit>
constexpr auto Parenthesis(Unit c) noexcept {
  return Is(c, u'(') | Is(c, u')');
}
// The characters that stage 4 permits: "(" to ":" but "*" and ",", then "=", "\", "x" and
// the middle dot.
template <typename Unit>
constexpr auto Permitted(Unit c) noexcept {
  return (InRange(c, u'(', u':') & Not(Is(c, u'*') | Is(c, u','))) | Is(c, u'=') | Is(c, u'\\') |
         Is(c, u'x') | Is(c, u'\u00B7');
}
template <typename Unit>
constexpr auto TokenDelimiter(Unit c) noexcept {
  return Operation(c) | Parenthesis(c) | Is(c, u'=');
}
template <typename Unit>
constexpr auto KnownTermChar(Unit c) noexcept {
  return InRange(c, u'0', u'9') | Is(c, u'.');
}
template <typename Unit>
constexpr auto NumberChar(Unit c) noexcept {
  return InRange(c, u'0', u'9') | InRange(c, u'A', u'H') | Is(c, u'K') | Is(c, u'.') |
         InRange(c, u'x', u'z');
}

// The accessor of a block test: u(o) is the eight units from p + o.
inline auto BlockAt(const char16_t* p) noexcept {
  return [p](std::ptrdiff_t o) {
    Units v;
    std::memcpy(&v, p + o, sizeof v);
    return v;
  };
}

// The hits of test on the eight units from p, as bits 0 to 7.
template <typename Test>
unsigned BlockBits(const char16_t* p, const Test& test) {
  return Bits(test(BlockAt(p)));
}

// The sixteen lane masks of a test on Bytes as bits 0 to 15.
template <typename Mask>
unsigned ByteBits(Mask mask) noexcept {
#if defined(BRIMT_SCANS_SSE2)
  return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(mask)));
#elif defined(BRIMT_SCANS_WASM_SIMD)
  return static_cast<unsigned>(wasm_i8x16_bitmask(reinterpret_cast<v128_t>(mask)));
#else
  unsigned bits = 0;
  for (std::size_t k = 0; k < 2 * kLanes; ++k) bits |= (mask[k] != 0 ? 1u : 0u) << k;
  return bits;
#endif
}

// The accessor of a test of a pair of blocks: u(o) is the sixteen units from p + o, as bytes.
inline auto PairAt(const char16_t* p) noexcept {
  return [p](std::ptrdiff_t o) { return Narrow(BlockAt(p)(o), BlockAt(p + kLanes)(o)); };
}

// The hits of test on the sixteen units from p, tested as bytes, as bits 0 to 15.
template <typename Test>
unsigned PairBits(const char16_t* p, const Test& test) {
  return ByteBits(test(PairAt(p)));
}

// How many blocks a scan (Hits) tests at once where the range is long, their hits as one
// mask, so that sparse hits cost a few instructions per block and dense ones are tested
// once. The browser's module tests as many: against two, its check of a long text takes up
// to a quarter less time in Chromium (at 1M units deep_nesting 5.80 -> 4.70 ms,
// late_stage_14 3.93 -> 2.95, scripts/bench-web.sh), for 0.9 KB more of the site.
inline constexpr std::size_t kBlocksAtOnce = 8;
inline constexpr std::size_t kHitsAtOnce = kBlocksAtOnce * kLanes;
static_assert(kBlocksAtOnce % 2 == 0 && kHitsAtOnce <= 64);

template <typename Test, std::size_t... pair>
[[gnu::always_inline]] inline std::uint64_t WindowBits(const char16_t* p, const Test& test,
                                                       std::index_sequence<pair...>) {
  return (... | (std::uint64_t{PairBits(p + 2 * kLanes * pair, test)} << (2 * kLanes * pair)));
}

// The hits of test on the kHitsAtOnce units from p, as bits 0 to kHitsAtOnce - 1. Inlined:
// a call would load the test's constants again at every window.
template <typename Test>
[[gnu::always_inline]] inline std::uint64_t WindowBits(const char16_t* p, const Test& test) {
  return WindowBits(p, test, std::make_index_sequence<kBlocksAtOnce / 2>{});
}

// The count (fewer than sixteen) units from `from` in a pair of blocks with zeros after them,
// which no test matches; copied in two pieces of one fixed size, so that the copy costs no
// call.
using PairCopy = std::array<char16_t, 2 * kLanes>;
inline PairCopy CopyPart(const char16_t* from, std::size_t count) noexcept {
  PairCopy pair{};
  const auto copy = [&](std::size_t k, std::size_t units) {
    std::memcpy(&pair[k], from + k, units * sizeof(char16_t));
  };
  for (const std::size_t size : {std::size_t{8}, std::size_t{4}, std::size_t{2}}) {
    if (count >= size) {
      copy(0, size);
      copy(count - size, size);
      return pair;
    }
  }
  if (count == 1) pair[0] = from[0];
  return pair;
}

// How far from the unit it tests a test may read: u(o) for -kReach <= o <= kReach.
inline constexpr std::size_t kReach = 4;

// The hits of test on the count units (fewer than eight) from index at, in a range too
// short for a whole block: the block test on a copy of them, with the units around them
// that a test may read, in a block of zeros; the lanes past count are cleared. So the code
// holds no second form of each test for single units.
template <typename Test>
unsigned TailBits(TextView t, std::size_t at, std::size_t count, const Test& test) {
  char16_t units[kReach + kLanes + kReach] = {};
  const std::size_t from = at >= kReach ? at - kReach : 0;
  const std::size_t to = std::min(at + count + kReach, t.size());
  std::memcpy(units + kReach - (at - from), t.data() + from, (to - from) * sizeof(char16_t));
  return BlockBits(units + kReach, test) & ((1u << count) - 1u);
}

// The indices i in [from, to) where test holds, in order: Next() gives one at a time, and
// to when there are no more. Every u(o) that test reads must exist for every i in
// [from, to). A walk keeps its state in its own loop, not in a callback's captures, so
// that the compiler can keep it in registers.
template <typename Test>
class Hits {
 public:
  Hits(TextView t, std::size_t from, std::size_t to, Test test)
      : t_(t), from_(from), to_(to), next_(from), test_(test) {}

  std::size_t Next() {
    while (bits_ == 0) {
      if (next_ >= to_) return to_;
      Refill();
    }
    const std::size_t hit = base_ + static_cast<std::size_t>(std::countr_zero(bits_));
    bits_ &= bits_ - 1;
    return hit;
  }

 private:
  std::uint64_t Block(std::size_t at) const { return BlockBits(t_.data() + at, test_); }
  // The next units into bits_: a window where the range has one left, else a block.
  void Refill() {
    const std::size_t left = to_ - next_;
    base_ = next_;
    if (left >= kHitsAtOnce) {
      bits_ = WindowBits(t_.data() + next_, test_);
      next_ += kHitsAtOnce;
    } else if (left >= kLanes) {
      bits_ = Block(next_);
      next_ += kLanes;
    } else if (kOverlappingTail && to_ - from_ >= kLanes) {
      // The rest of a range of eight or more: one more block that ends at to, its lanes
      // before next_ cleared. Short texts, the most common, end this way.
      base_ = to_ - kLanes;
      const auto skip = static_cast<unsigned>(next_ - base_);
      bits_ = Block(base_) >> skip << skip;
      next_ = to_;
    } else {
      bits_ = TailBits(t_, next_, left, test_);
      next_ = to_;
    }
  }

  TextView t_;
  std::size_t from_;
  std::size_t to_;
  std::size_t next_;      // the first index not yet tested
  std::size_t base_ = 0;  // the index of bit 0 of bits_
  std::uint64_t bits_ = 0;
  Test test_;
};

// Each index i in [from, to) where test holds, in order, handed to onHit, which returns
// true to stop there. Returns the index where it stopped, or to.
template <typename Test, typename OnHit>
std::size_t ForEachHit(TextView t, std::size_t from, std::size_t to, Test test, OnHit onHit) {
  Hits hits(t, from, to, test);
  for (std::size_t i = hits.Next(); i < to; i = hits.Next()) {
    if (onHit(i)) return i;
  }
  return to;
}

// How many indices in [from, to) the test holds at.
template <typename Test>
std::size_t CountHits(TextView t, std::size_t from, std::size_t to, Test test) {
  if (from >= to) return 0;
  std::size_t count = 0;
  std::size_t i = from;
  for (; i + kLanes <= to; i += kLanes) count += CountBits(BlockBits(t.data() + i, test));
  if (i == to) return count;
  if (kOverlappingTail && to - from >= kLanes) {
    const std::size_t at = to - kLanes;
    return count + CountBits(BlockBits(t.data() + at, test) >> (i - at));
  }
  return count + CountBits(TailBits(t, i, to - i, test));
}

// The first index in [from, to) where test holds, or to.
template <typename Test>
std::size_t FindFirst(TextView t, std::size_t from, std::size_t to, Test test) {
  return Hits(t, from, to, test).Next();
}

// The sum of the sixteen byte lanes.
inline std::size_t ByteSum(Bytes v) noexcept {
#if defined(BRIMT_SCANS_SSE2)
  const auto sums =
      reinterpret_cast<__m128i>(_mm_sad_epu8(reinterpret_cast<__m128i>(v), _mm_setzero_si128()));
  return static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
         static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
#elif defined(BRIMT_SCANS_WASM_SIMD)
  const v128_t sums = wasm_u32x4_extadd_pairwise_u16x8(
      wasm_u16x8_extadd_pairwise_u8x16(reinterpret_cast<v128_t>(v)));
  return wasm_u32x4_extract_lane(sums, 0) + wasm_u32x4_extract_lane(sums, 1) +
         wasm_u32x4_extract_lane(sums, 2) + wasm_u32x4_extract_lane(sums, 3);
#else
  std::size_t sum = 0;
  for (std::size_t k = 0; k < 2 * kLanes; ++k) sum += v[k];
  return sum;
#endif
}

// How many times each of the characters cs (each in 0x01..0xFE) stands in t, in one pass:
// each pair of blocks, as bytes, is compared with every one of them and the hits summed in
// byte lanes, a chunk at a time.
template <std::size_t N>
std::array<std::size_t, N> CountEach(TextView t, const std::array<char16_t, N>& cs) noexcept {
  std::array<std::size_t, N> counts{};
  // A lane gains at most one a pair, and holds at most 255.
  constexpr std::size_t kPair = 2 * kLanes;
  constexpr std::size_t kChunk = 255 * kPair;
  std::array<Bytes, N> splats;
  for (std::size_t k = 0; k < N; ++k) splats[k] = SplatByte(ByteOf(cs[k]));
  const std::size_t n = t.size();
  for (std::size_t at = 0; at < n;) {
    const std::size_t end = n - at > kChunk ? at + kChunk : n;
    std::array<Bytes, N> lanes{};
    // The pair from p, in the lanes that keep selects.
    const auto add = [&](const char16_t* p, Bytes keep) {
      const Bytes v = PairAt(p)(0);
      for (std::size_t k = 0; k < N; ++k) {
        lanes[k] -= __builtin_bit_cast(Bytes, v == splats[k]) & keep;
      }
    };
    constexpr Bytes kEvery = SplatByte(0xFF);
    for (; at + kPair <= end; at += kPair) add(t.data() + at, kEvery);
    if (at < end) {
      // The text's last units (a chunk is whole pairs): the pair that ends with them, its
      // lanes before at not counted again; in a text shorter than a pair, a copy with zeros
      // after them, which match none of cs.
      if (n >= kPair) {
        constexpr Bytes kLane{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
        add(t.data() + n - kPair,
            __builtin_bit_cast(Bytes,
                               kLane >= SplatByte(static_cast<std::uint8_t>(kPair - (end - at)))));
      } else {
        add(CopyPart(t.data() + at, end - at).data(), kEvery);
      }
      at = end;
    }
    for (std::size_t k = 0; k < N; ++k) counts[k] += ByteSum(lanes[k]);
  }
  return counts;
}

// The leftmost parenthesis without a partner when the text is walked from left to right:
// a ")" that closes nothing, or else the first "(" still open at the end. Called only on a
// text whose counts differ, which has one. When no ")" closes nothing, the "(" opened the
// last time nothing was open is never closed, and every "(" before it is.
//
// Eight units at a time: the depths after each unit of a block, relative to the depth
// before it, come from a prefix sum of +1 and -1 in the lanes. Only where fewer than eight
// are open can a block close what is not open, or open from nothing. (Instructions per
// check run of late_stage_5 at 1M: 19.3 M with the last loop alone, 8.9 M with this one.)
inline Place FirstUnpartnered(TextView t) {
  using Depths = std::int16_t __attribute__((vector_size(16)));
  constexpr Depths kNone{};
  const auto depths = [](auto mask) { return __builtin_bit_cast(Depths, mask); };
  const auto splat = [](std::ptrdiff_t d) {
    const auto v = static_cast<std::int16_t>(d);
    return Depths{v, v, v, v, v, v, v, v};
  };
  std::ptrdiff_t open = 0;
  std::size_t lastFromNothing = 0;
  std::size_t i = 0;
  for (; i + scan::kLanes <= t.size(); i += scan::kLanes) {
    const scan::Units units = scan::BlockAt(t.data() + i)(0);
    const Depths opening = depths(units == scan::Splat(u'('));  // -1 at each "("
    Depths depth = depths(units == scan::Splat(u')')) - opening;
    depth += __builtin_shufflevector(depth, kNone, 8, 0, 1, 2, 3, 4, 5, 6);
    depth += __builtin_shufflevector(depth, kNone, 8, 8, 0, 1, 2, 3, 4, 5);
    depth += __builtin_shufflevector(depth, kNone, 8, 8, 8, 8, 0, 1, 2, 3);
    if (open < static_cast<std::ptrdiff_t>(scan::kLanes)) {
      const unsigned closesNothing = scan::Bits(depth < splat(-open));
      if (closesNothing != 0)
        return UnitAt(i + static_cast<std::size_t>(std::countr_zero(closesNothing)));
      const unsigned fromNothing = scan::Bits(opening & depths(depth == splat(1 - open)));
      if (fromNothing != 0)
        lastFromNothing = i + static_cast<std::size_t>(std::bit_width(fromNothing)) - 1;
    }
    open += depth[scan::kLanes - 1];
  }
  // The last units, one at a time, without branches that depend on the text.
  for (; i < t.size(); ++i) {
    const bool opening = t[i] == u'(';
    const bool closing = t[i] == u')';
    lastFromNothing = opening && open == 0 ? i : lastFromNothing;
    open += static_cast<std::ptrdiff_t>(opening) - static_cast<std::ptrdiff_t>(closing);
    if (open < 0) return UnitAt(i);
  }
  return UnitAt(lastFromNothing);
}

}  // namespace brimt::scan

namespace brimt {

// Index (from 0) of the first c at or after from, or npos.
inline std::size_t FindChar(TextView t, char16_t c, std::size_t from = 0) noexcept {
  // The scans read units as bytes, which tell apart only the characters 0x01..0xFE.
  if (c == 0 || c > 0xFE) return t.find(c, from);
  const std::size_t i =
      scan::FindFirst(t, from, t.size(), [c](auto u) { return scan::Is(u(0), c); });
  return i < t.size() ? i : TextView::npos;
}

// How many times c stands in the text.
inline std::size_t CountChar(TextView t, char16_t c) noexcept {
  // The count reads units as bytes, which tell apart only the characters 0x01..0xFE.
  if (c == 0 || c > 0xFE) return static_cast<std::size_t>(std::count(t.begin(), t.end(), c));
  return scan::CountEach(t, std::array{c})[0];
}

}  // namespace brimt
