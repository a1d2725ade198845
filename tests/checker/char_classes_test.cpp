// The scans that skip ahead test characters by comparisons instead of the class tables;
// both forms must agree on every 16-bit unit, and the skipping search must find the first
// hit wherever it falls in its blocks.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "small_stack.h"
#include "text.h"

namespace brimt {
namespace {

TEST(CharClasses, ComparisonsAgreeWithTheTablesOnEveryUnit) {
  for (unsigned u = 0; u <= 0xFFFF; ++u) {
    const auto c = static_cast<char16_t>(u);
    ASSERT_EQ(IsSign(c) == 1, SignChars.contains(c)) << u;
    ASSERT_EQ(IsHighOperation(c) == 1, HighOperationChars.contains(c)) << u;
    ASSERT_EQ(IsOperation(c) == 1, OperationChars.contains(c)) << u;
    ASSERT_EQ(IsNumberChar(c) == 1, NumberChars.contains(c)) << u;
    ASSERT_EQ(IsParenthesis(c) == 1, ParenChars.contains(c)) << u;
  }
}

TEST(FindFirstIndex, FindsTheFirstHitInAnyBlockAndStaysInItsRange) {
  const std::size_t n = 100;  // several whole blocks and a rest
  for (const std::size_t from :
       {0u, 1u, 4u, 5u, 15u, 16u, 17u, 31u, 32u, 33u, 64u, 84u, 85u, 99u, 100u}) {
    for (std::size_t first = 0; first <= n; ++first) {
      // Hits at first and at every later index; none before.
      const auto hit = [first](std::size_t i) { return i >= first; };
      const std::size_t expected = first < from ? from : first;
      EXPECT_EQ(FindFirstIndex(from, n, hit), expected) << from << " " << first;
    }
  }
  // A hit at or past to is not found.
  EXPECT_EQ(FindFirstIndex(0, 40, [](std::size_t i) { return i == 40; }), 40u);
}

TEST(CountChar, CountsAcrossItsSixteenBitChunks) {
  // A chunk holds 65,535 units; counts of a chunk and more must not wrap.
  const struct {
    std::size_t length;
    std::size_t every;  // one "(" in every so many units
  } cases[] = {{0, 1}, {1, 1}, {65'535, 1}, {65'536, 1}, {200'000, 1}, {200'000, 7}};
  for (const auto& c : cases) {
    Text t(c.length, u'x');
    std::size_t expected = 0;
    for (std::size_t i = 0; i < t.size(); i += c.every, ++expected) t[i] = u'(';
    EXPECT_EQ(CountChar(t, u'('), expected) << c.length << " " << c.every;
    EXPECT_EQ(CountChar(t, u')'), 0u);
  }
}

TEST(SmallStack, KeepsOrderAcrossItsInlinePart) {
  SmallStack<int, 4> stack;
  for (int v = 0; v < 10; ++v) stack.push(v);
  std::vector<int> popped;
  while (!stack.empty()) popped.push_back(stack.pop());
  EXPECT_EQ(popped, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  stack.push(7);  // usable again once empty
  EXPECT_EQ(stack.pop(), 7);
}

}  // namespace
}  // namespace brimt
