// The scans test eight units at a time by comparisons instead of the class tables: both
// forms must agree on every 16-bit unit, and a scan must hand out every hit, in order,
// wherever it falls among its windows of blocks, its single blocks and its overlapping last
// block.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "generators.h"
#include "scan.h"
#include "scratch.h"
#include "text.h"
#include "windows.h"

namespace brimt {
namespace {

// The class test on every unit, one at a time, eight at a time and sixteen at a time (as
// bytes, where every unit above 0xFF must still read as none of the class), against its
// table.
template <typename Test>
void ExpectClass(const char* name, Test test, const CharClass& table) {
  for (unsigned base = 0; base <= 0xFFFF; base += 2 * scan::kLanes) {
    std::array<char16_t, 2 * scan::kLanes> units;
    unsigned expected = 0;
    for (unsigned k = 0; k < units.size(); ++k) {
      const auto c = static_cast<char16_t>(base + k);
      units[k] = c;
      ASSERT_EQ(test(c) != 0, table.contains(c)) << name << " U+" << std::hex << base + k;
      expected |= (table.contains(c) ? 1u : 0u) << k;
    }
    const auto each = [&test](auto u) { return test(u(0)); };
    ASSERT_EQ(scan::BlockBits(units.data(), each), expected & 0xFFu)
        << name << " from U+" << std::hex << base;
    ASSERT_EQ(scan::BlockBits(units.data() + scan::kLanes, each), expected >> scan::kLanes)
        << name << " from U+" << std::hex << base + scan::kLanes;
    ASSERT_EQ(scan::PairBits(units.data(), each), expected)
        << name << " as bytes from U+" << std::hex << base;
  }
}

TEST(ScanClasses, AgreeWithTheTablesOnEveryUnit) {
  ExpectClass(
      "Sign", [](auto c) { return scan::Sign(c); }, SignChars);
  ExpectClass(
      "HighOperation", [](auto c) { return scan::HighOperation(c); }, HighOperationChars);
  ExpectClass(
      "Operation", [](auto c) { return scan::Operation(c); }, OperationChars);
  ExpectClass(
      "KnownTermChar", [](auto c) { return scan::KnownTermChar(c); }, KnownTermChars);
  ExpectClass(
      "NumberChar", [](auto c) { return scan::NumberChar(c); }, NumberChars);
  ExpectClass(
      "Parenthesis", [](auto c) { return scan::Parenthesis(c); }, ParenChars);
  ExpectClass(
      "Permitted", [](auto c) { return scan::Permitted(c); }, PermittedChars);
  ExpectClass(
      "TokenDelimiter", [](auto c) { return scan::TokenDelimiter(c); }, TokenDelimiters);
  ExpectClass(
      "InRange 0-9", [](auto c) { return scan::InRange(c, u'0', u'9'); }, CharClass(u"0123456789"));
}

TEST(ScanClasses, NotIsTheNegationForOneUnitEightAndSixteen) {
  EXPECT_TRUE(scan::Not(scan::Is(u'a', u'=')));
  EXPECT_FALSE(scan::Not(scan::Is(u'=', u'=')));
  const scan::Units units{u'=', u'a', u'=', u'b', 0, 0xFFFF, u'=', u'='};
  EXPECT_EQ(scan::Bits(scan::Not(scan::Is(units, u'='))), 0b00111010u);
  // As bytes, units whose low byte is "=" are no "=".
  const char16_t pair[] = {u'=',      u'\u013D', u'\u803D', u'\uFF3D', u'=', 0,    0xFF,      u'=',
                           u'\u00B7', u'\u01B7', u'=',      u'a',      u'=', u'=', u'\u3D3D', u'='};
  EXPECT_EQ(scan::PairBits(pair, [](auto u) { return scan::Not(scan::Is(u(0), u'=')); }),
            0b0100101101101110u);
}

TEST(ScanClasses, CountBitsCountsEveryByte) {
  for (unsigned bits = 0; bits <= 0xFF; ++bits) {
    ASSERT_EQ(scan::CountBits(bits), static_cast<unsigned>(std::popcount(bits))) << bits;
  }
}

// Every [from, to) of texts up to 80 units: the scan's hits, in order, are exactly those of
// a walk over single units, for a test that reads a unit on each side.
TEST(Hits, HandsOutEveryHitInOrderInAnyRange) {
  const auto test = [](auto u) {
    return (scan::Is(u(0), u'(') & scan::Is(u(1), u'+')) | scan::Is(u(-1), u')');
  };
  testing::Rng rng(8);
  for (std::size_t n = 2; n <= 80; ++n) {
    Text t;
    for (std::size_t i = 0; i < n; ++i) t += rng.Pick(TextView(u"(+)x1"));
    for (std::size_t from = 1; from < n; ++from) {
      for (std::size_t to = from; to < n; ++to) {
        std::vector<std::size_t> expected;
        for (std::size_t i = from; i < to; ++i) {
          if ((t[i] == u'(' && t[i + 1] == u'+') || t[i - 1] == u')') expected.push_back(i);
        }
        std::vector<std::size_t> got;
        scan::Hits hits(t, from, to, test);
        for (std::size_t i = hits.Next(); i < to; i = hits.Next()) got.push_back(i);
        ASSERT_EQ(got, expected) << "from " << from << " to " << to << " in " << n;
        ASSERT_EQ(hits.Next(), to);  // and stays at the end
      }
    }
  }
}

// Rare hits, one or two, at every place of ranges several windows long, from starts at
// and off a block's edge: none may be skipped with the empty windows around it.
TEST(Hits, FindsRareHitsAnywhereInLongRanges) {
  constexpr std::size_t n = 3 * 64 + 21;
  const auto open = [](auto u) { return scan::Is(u(0), u'('); };
  for (const std::size_t gap : {0u, 1u, 7u, 8u, 63u, 64u, 65u}) {
    for (std::size_t at = 0; at < n; ++at) {
      Text t(n, u'x');
      t[at] = u'(';
      if (gap != 0 && at + gap < n) t[at + gap] = u'(';
      for (const std::size_t from : {0u, 1u, 8u, 13u}) {
        std::vector<std::size_t> expected;
        for (std::size_t i = from; i < n; ++i) {
          if (t[i] == u'(') expected.push_back(i);
        }
        std::vector<std::size_t> got;
        scan::Hits hits(t, from, n, open);
        for (std::size_t i = hits.Next(); i < n; i = hits.Next()) got.push_back(i);
        ASSERT_EQ(got, expected) << "gap " << gap << " at " << at << " from " << from;
      }
    }
  }
}

TEST(Hits, StopsWhereAskedAndFindsNothingInAnEmptyRange) {
  const Text t(100, u'(');
  const auto open = [](auto u) { return scan::Is(u(0), u'('); };
  EXPECT_EQ(scan::ForEachHit(t, 3, 90, open, [](std::size_t i) { return i == 41; }), 41u);
  EXPECT_EQ(scan::ForEachHit(t, 3, 90, open, [](std::size_t) { return false; }), 90u);
  EXPECT_EQ(scan::FindFirst(t, 50, 50, open), 50u);
  EXPECT_EQ(scan::FindFirst(t, 60, 50, open), 50u);  // from past to
}

// FindChar and CountChar: short texts in a block or two, long ones in chunks of byte lanes.
TEST(FindAndCountChar, AgreeWithSingleUnitsAtEveryLengthAndPlace) {
  for (std::size_t n = 0; n <= 70; ++n) {
    for (std::size_t at = 0; at <= n; ++at) {
      Text t(n, u'1');
      if (at < n) t[at] = u'=';
      if (at + 5 < n) t[at + 5] = u'=';
      std::size_t count = 0;
      for (char16_t c : t) count += c == u'=' ? 1 : 0;
      ASSERT_EQ(CountChar(t, u'='), count) << n << " " << at;
      for (std::size_t from = 0; from <= n; ++from) {
        const std::size_t expected = t.find(u'=', from);
        ASSERT_EQ(FindChar(t, u'=', from), expected) << n << " " << at << " " << from;
      }
    }
  }
}

// Beyond the characters that the scans tell apart as bytes, and the units that read as
// their bytes (0 and 0xFF stand for every unit from 0x8000 and from 0x100 to 0x7FFF).
TEST(FindAndCountChar, AnyUnitAtAll) {
  // Longer than a window, so that the scans test it sixteen units at a time.
  const Text t = Text(u"x=1\u0130\u00FF\uFFFF\u2212\u8000\u0131(") + char16_t{0} + u")" +
                 Text(70, u'1') + u"\u0128";
  for (const char16_t c :
       {char16_t{0}, u'\u00FF', u'\u0130', u'\u2212', u'\uFFFF', u'\u8000', u'\u0128', u'('}) {
    std::size_t count = 0;
    for (const char16_t u : t) count += u == c ? 1 : 0;
    EXPECT_EQ(CountChar(t, c), count) << std::hex << unsigned{c};
    EXPECT_EQ(FindChar(t, c), t.find(c)) << std::hex << unsigned{c};
    EXPECT_EQ(FindChar(t, c, 7), t.find(c, 7)) << std::hex << unsigned{c};
  }
}

TEST(FindAndCountChar, CountAcrossByteChunks) {
  // A chunk holds 4,080 units, 255 in each byte lane; counts of a chunk and more must not
  // wrap, whether the text ends with a whole pair of blocks or partway into one.
  const struct {
    std::size_t length;
    std::size_t every;  // one "(" in every so many units
  } cases[] = {{0, 1},     {1, 1},     {4'079, 1}, {4'080, 1},   {4'081, 1},  {4'095, 1},
               {4'096, 1}, {4'097, 1}, {8'161, 1}, {200'000, 1}, {200'000, 7}};
  for (const auto& c : cases) {
    Text t(c.length, u'x');
    std::size_t expected = 0;
    for (std::size_t i = 0; i < t.size(); i += c.every, ++expected) t[i] = u'(';
    EXPECT_EQ(CountChar(t, u'('), expected) << c.length << " " << c.every;
    EXPECT_EQ(CountChar(t, u')'), 0u);
    EXPECT_EQ(FindChar(t, u')'), TextView::npos);
  }
}

// Several characters counted in one pass, each as a walk over single units counts it, at
// every length around the pairs of blocks and the last pair that the text fills in part.
TEST(CountEach, CountsEveryCharacterAtEveryLength) {
  testing::Rng rng(19);
  for (std::size_t n = 0; n <= 70; ++n) {
    for (int round = 0; round < 20; ++round) {
      Text t;
      // With units whose low byte is one of those counted, which must not count.
      for (std::size_t i = 0; i < n; ++i) t += rng.Pick(TextView(u" =x()1\u00B7\u0128\u8029"));
      const auto counts = scan::CountEach(t, std::array{u' ', u'=', u'x', u'(', u')'});
      std::size_t k = 0;
      for (const char16_t c : {u' ', u'=', u'x', u'(', u')'}) {
        ASSERT_EQ(counts[k++], static_cast<std::size_t>(std::count(t.begin(), t.end(), c)))
            << "length " << n << " round " << round;
      }
    }
  }
}

// A window's bits are those of single units, none past the end of the text, wherever the
// window starts and however many units are left: in place, and with the last pair of blocks
// copied in pieces of every size. The tests that do not hold on zero, as "not a unit of 1",
// show that the copy's zeros never count as units of the text.
TEST(Window, BitsAreThoseOfSingleUnitsUpToTheEnd) {
  testing::Rng rng(64);
  for (std::size_t n = 0; n <= 2 * scan::kWindow + 20; ++n) {
    Text t;
    for (std::size_t i = 0; i < n; ++i) t += rng.Pick(TextView(u"1("));
    for (std::size_t at = 0; at <= n; ++at) {
      const scan::Window window(t, at);
      std::uint64_t ones = 0;
      std::uint64_t units = 0;
      for (std::size_t k = 0; k < scan::kWindow && at + k < n; ++k) {
        ones |= std::uint64_t{t[at + k] == u'1'} << k;
        units |= std::uint64_t{1} << k;
      }
      ASSERT_EQ(window.Bits([](auto u) { return scan::Is(u(0), u'1'); }), ones)
          << "length " << n << " from " << at;
      // "Not a 1" holds on the copy's zeros, but only within the pairs that hold units.
      const std::uint64_t others = window.Bits([](auto u) { return scan::IsNot(u(0), u'1'); });
      ASSERT_EQ(others & units, units & ~ones) << "length " << n << " from " << at;
      ASSERT_EQ(window.pairs(), std::min<std::size_t>((n - at + 15) / 16, scan::kWindow / 16));
    }
  }
}

// The windows judge every index of [from, to) once, in order, whatever the reach, and a
// judged unit's neighbours up to the reach are the masks shifted: the window's edge shows
// nowhere. A text of "(" and "a" at random, so that the masks are dense and irregular.
TEST(Windows, JudgeEachIndexOnceAndSeeItsNeighbours) {
  std::mt19937 rng(7);
  for (unsigned reach = 1; reach <= scan::kReach; ++reach) {
    for (std::size_t n = 0; n <= 3 * scan::kWindow; ++n) {
      std::u16string t(n, u'a');
      for (char16_t& c : t) c = rng() % 2 == 0 ? u'(' : u'a';
      const auto opening = [&t](std::ptrdiff_t i) {
        return i >= 0 && static_cast<std::size_t>(i) < t.size() &&
               t[static_cast<std::size_t>(i)] == u'(';
      };
      for (const std::size_t from : {std::size_t{0}, std::size_t{1}, n / 3}) {
        const std::size_t to = n - std::min(n, std::size_t{2});
        std::size_t next = from;
        for (scan::Windows w(t, from, to, reach); w.Next();) {
          const std::uint64_t mask = w.Bits(scan::unit::Is(u'('));
          for (std::uint64_t judged = w.Judged(); judged != 0; judged &= judged - 1) {
            const auto bit = static_cast<unsigned>(std::countr_zero(judged));
            const std::size_t i = w.IndexOf(bit);
            ASSERT_EQ(i, next) << "reach " << reach << ", n " << n;
            ++next;
            for (unsigned d = 1; d <= reach; ++d) {
              const auto at = static_cast<std::ptrdiff_t>(i);
              ASSERT_EQ((scan::Before(mask, d) >> bit) & 1u, opening(at - d) ? 1u : 0u);
              ASSERT_EQ((scan::After(mask, d) >> bit) & 1u, opening(at + d) ? 1u : 0u);
            }
          }
        }
        EXPECT_EQ(next, std::max(from, to)) << "reach " << reach << ", n " << n;
      }
    }
  }
}

// AddAlongRuns as a long addition along the judged units: adding a run's first unit to the
// run carries out of its last unit, whichever windows the run spans. Here: the "(" whose
// run of "a" before it began with "a" at its own start, for runs of every length.
TEST(Windows, AddAlongRunsCarriesAcrossWindows) {
  for (std::size_t length = 0; length <= 2 * scan::kWindow + 5; ++length) {
    const std::u16string t = u"(" + std::u16string(length, u'a') + u"((";
    std::vector<std::size_t> ends;
    std::uint64_t carry = 0;
    for (scan::Windows w(t, 0, t.size(), 1); w.Next();) {
      const std::uint64_t run = w.Bits(scan::unit::Is(u'a'));
      const std::uint64_t starts = run & ~scan::Before(run, 1);
      // The carry of a run that started reaches the unit after it.
      const std::uint64_t reached = ~run & w.AddAlongRuns(run, starts, carry) & w.Judged();
      for (std::uint64_t r = reached; r != 0; r &= r - 1) {
        ends.push_back(w.IndexOf(static_cast<unsigned>(std::countr_zero(r))));
      }
    }
    const std::vector<std::size_t> expected =
        length == 0 ? std::vector<std::size_t>{} : std::vector<std::size_t>{length + 1};
    EXPECT_EQ(ends, expected) << length;
  }
}

TEST(Scratch, InlineAndOnTheHeapHoldEverySlot) {
  for (const std::size_t size : {0u, 1u, 4u, 5u, 1000u}) {
    Scratch<std::size_t, 4> slots(size);
    for (std::size_t i = 0; i < size; ++i) slots.data()[i] = i * 3;
    for (std::size_t i = 0; i < size; ++i) ASSERT_EQ(slots.data()[i], i * 3) << size;
  }
}

}  // namespace
}  // namespace brimt
