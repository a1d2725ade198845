// The bracket map's text form and its nine operations.
#include <gtest/gtest.h>

#include "bracket_map.h"
#include "decimal.h"
#include "text_printing.h"

namespace brimt::reference {
namespace {

using testing::Escaped;

constexpr TextView kPair = u"()";
constexpr TextView kText = u"(1+(2))=x";
// Depths 1, 2, 2, 1 at positions 1, 4, 6, 7.
constexpr TextView kMap = u"#1,1¤1#2,1¤2#3,1¤2#4,1¤1#1,2¤1#2,2¤4#3,2¤6#4,2¤7#";

TEST(BracketMap, BuildAndMaxDepth) {
  EXPECT_EQ(BuildBracketMap(kPair, kText), kMap);
  EXPECT_EQ(MaxDepth(kPair, kText), u"2");
  EXPECT_EQ(BuildBracketMap(kPair, u"x=3"), u"");
  EXPECT_EQ(MaxDepth(kPair, u"x=3"), u"0");
  EXPECT_EQ(MaxDepth(kPair, u")"), u"0");
}

TEST(BracketMap, DepthRule) {
  const struct {
    TextView text, map;
  } cases[] = {
      // Siblings share a depth.
      {u"(1)+(2)", u"#1,1¤1#2,1¤1#3,1¤1#4,1¤1#1,2¤1#2,2¤3#3,2¤5#4,2¤7#"},
      {u"((1)+(2))", u"#1,1¤1#2,1¤2#3,1¤2#4,1¤2#5,1¤2#6,1¤1#1,2¤1#2,2¤2#3,2¤4#4,2¤6#5,2¤8#6,2¤9#"},
      // A ")" before its partner gives depths of 0 and below.
      {u"(1))+((2)", u"#1,1¤1#2,1¤1#3,1¤0#4,1¤0#5,1¤1#6,1¤1#1,2¤1#2,2¤3#3,2¤4#4,2¤6#5,2¤7#6,2¤9#"},
      {u")", u"#1,1¤-1#1,2¤1#"},
  };
  for (const auto& c : cases) EXPECT_EQ(BuildBracketMap(kPair, c.text), c.map) << Escaped(c.text);
}

TEST(BracketMap, Keys) {
  EXPECT_EQ(FindDepthKey(kMap, u"2"), u"[2,1]");
  EXPECT_EQ(PositionKey(u"[2,1]"), u"[2,2]");
  EXPECT_EQ(LookupEntry(kMap, u"[2,2]"), u"4");
  EXPECT_EQ(FindDepthKey(kMap, u"3"), u"[]");
  EXPECT_EQ(FindDepthKey(kMap, u"7"), u"[4,2]");  // a position entry, as no depth matches
  EXPECT_EQ(FindDepthKey(u"", u"1"), u"[]");
  EXPECT_EQ(LookupEntry(kMap, u"[5,1]"), u"");
  EXPECT_EQ(KeyIndex(u"[2,1]"), u"2");
  EXPECT_EQ(KeyIndex(u"[]"), u"]");
}

TEST(BracketMap, NumbersAreMatchedWhole) {
  const TextView text = u"(1)+(2)+(3)+(4)+(5)+(6)=x";
  const Text map = BuildBracketMap(kPair, text);
  EXPECT_EQ(LookupEntry(map, u"[1,1]"), u"1");
  EXPECT_EQ(LookupEntry(map, u"[11,2]"), u"21");
  EXPECT_EQ(FindDepthKey(map, u"21"), u"[11,2]");
  EXPECT_EQ(FindDepthKey(u"#1,1¤12#1,2¤1#", u"1"), u"[1,2]");
}

TEST(BracketMap, RemoveEntry) {
  EXPECT_EQ(RemoveEntry(kMap, u"2"), u"#1,1¤1#2,1¤2#3,1¤1#1,2¤1#2,2¤6#3,2¤7#");
  EXPECT_EQ(RemoveEntry(kMap, u"4"), u"#1,1¤1#2,1¤2#3,1¤2#1,2¤1#2,2¤4#3,2¤6#");
  EXPECT_EQ(RemoveEntry(kMap, u"1"), u"#1,1¤2#2,1¤2#3,1¤1#1,2¤4#2,2¤6#3,2¤7#");
  EXPECT_EQ(RemoveEntry(kMap, u"9"), kMap);
  EXPECT_EQ(RemoveEntry(u"#1,1¤1#1,2¤3#", u"1"), u"");
  // Indexes compare as numbers: 10 is greater than 9.
  const Text twelve = BuildBracketMap(kPair, u"(1)+(2)+(3)+(4)+(5)+(6)");
  EXPECT_EQ(LookupEntry(RemoveEntry(twelve, u"9"), u"[9,2]"), u"19");
}

TEST(BracketMap, Groups) {
  EXPECT_EQ(ExtractGroup(kText, kMap, u"2"), u"(2)");
  EXPECT_EQ(ExtractGroup(kText, kMap, u"1"), u"(1+(2))");
  const Text reduced = RemoveGroup(kMap, u"2");
  EXPECT_EQ(reduced, u"#1,1¤1#2,1¤1#1,2¤1#2,2¤7#");
  EXPECT_EQ(RemoveGroup(reduced, u"1"), u"");
  // Two groups at one depth: the first, then after its removal the second, with its
  // positions still those of the unchanged text.
  const TextView two = u"((1)+(2))";
  const Text map = BuildBracketMap(kPair, two);
  EXPECT_EQ(ExtractGroup(two, map, u"2"), u"(1)");
  EXPECT_EQ(ExtractGroup(two, RemoveGroup(map, u"2"), u"2"), u"(2)");
}

TEST(BracketMap, ArgumentsThatAreNoNumbersFail) {
  EXPECT_THROW(PositionKey(u"[]"), ConversionError);
  EXPECT_THROW(PositionKey(u""), ConversionError);
  EXPECT_THROW(PositionKey(u"[1,]"), ConversionError);
  EXPECT_THROW(RemoveEntry(kMap, u"]"), ConversionError);
  EXPECT_THROW(RemoveEntry(u"", u"1"), ConversionError);
  EXPECT_THROW(ExtractGroup(kText, kMap, u"3"), ConversionError);  // "[]" has no kind
  EXPECT_THROW(ExtractGroup(kText, kMap, u"7"), ConversionError);  // [4,3] looks up nothing
  EXPECT_THROW(RemoveGroup(kMap, u"3"), ConversionError);
}

}  // namespace
}  // namespace brimt::reference
