/*
 * Tests DecodeUtf8 and ToUtf8 against each other. Valid byte strings must decode to exactly the
 * given UTF-16 text, replacing what the output held before, and encode back to the same bytes.
 * Invalid forms must make DecodeUtf8 return false. Overlong, surrogate, out-of-range, truncated
 * and stray forms are each rejected. ToUtf8 turns every unpaired surrogate unit into U+FFFD.
 */
#include <gtest/gtest.h>

#include <string>

#include "utf8.h"

namespace {

using brimt::cli::DecodeUtf8;
using brimt::cli::ToUtf8;

// `name` becomes the test name; `bytes` must decode to `text` and encode back to `bytes`.
struct ValidCase {
  const char* name;
  std::string bytes;
  std::u16string text;
};

class DecodeValid : public testing::TestWithParam<ValidCase> {};

TEST_P(DecodeValid, DecodesAndEncodesBack) {
  // Starts non-empty so that a decoder which appended instead of replacing would fail.
  std::u16string text = u"left over from before";
  ASSERT_TRUE(DecodeUtf8(GetParam().bytes, text));
  EXPECT_EQ(text, GetParam().text);
  // The round trip means each valid case also tests ToUtf8 on that form.
  EXPECT_EQ(ToUtf8(text), GetParam().bytes);
}

// The cases sit on the edges of each length: 0x80 and 0x7FF for two bytes, 0x800 and 0xFFFF for
// three, 0xD7FF and 0xE000 on each side of the surrogates, and 0x10000 and 0x10FFFF for four. The
// Nul case keeps its four bytes through the length constructor, so decoding must go by length and
// not stop at a zero.
INSTANTIATE_TEST_SUITE_P(
    Utf8, DecodeValid,
    testing::Values(ValidCase{"Empty", "", u""}, ValidCase{"Ascii", "x=3", u"x=3"},
                    ValidCase{"Nul", std::string("x\0=3", 4), std::u16string(u"x\0=3", 4)},
                    ValidCase{"MiddleDot", "2\xC2\xB7x=4", u"2\u00B7x=4"},
                    ValidCase{"NoBreakSpace",
                              "x=\xC2\xA0"
                              "3",
                              u"x=\u00A03"},
                    ValidCase{"SmallestTwoByte", "\xC2\x80", u"\u0080"},
                    ValidCase{"LargestTwoByte", "\xDF\xBF", u"\u07FF"},
                    ValidCase{"SmallestThreeByte", "\xE0\xA0\x80", u"\u0800"},
                    ValidCase{"LastBeforeSurrogates", "\xED\x9F\xBF", u"\uD7FF"},
                    ValidCase{"FirstAfterSurrogates", "\xEE\x80\x80", u"\uE000"},
                    ValidCase{"RightToLeftMark", "\xE2\x80\x8F", u"\u200F"},
                    ValidCase{"ByteOrderMark", "\xEF\xBB\xBF", u"\uFEFF"},
                    ValidCase{"LargestThreeByte", "\xEF\xBF\xBF", u"\uFFFF"},
                    ValidCase{"SmallestFourByteIsPair", "\xF0\x90\x80\x80", u"\U00010000"},
                    ValidCase{"EmojiIsPair", "x=\xF0\x9F\x98\x80", u"x=\U0001F600"},
                    ValidCase{"LargestCodePointIsPair", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"}),
    [](const auto& info) { return std::string(info.param.name); });

// U+1F600 minus 0x10000 is 0xF600. 0xF600 >> 10 is 0x3D, giving 0xD800 + 0x3D = 0xD83D; 0xF600 &
// 0x3FF is 0x200, giving 0xDC00 + 0x200 = 0xDE00.
TEST(DecodeValid, NonBmpBecomesTwoUnits) {
  std::u16string text;
  ASSERT_TRUE(DecodeUtf8("\xF0\x9F\x98\x80", text));
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0], 0xD83D);
  EXPECT_EQ(text[1], 0xDE00);
}

struct InvalidCase {
  const char* name;
  std::string bytes;
};

class DecodeInvalid : public testing::TestWithParam<InvalidCase> {};

// Only the return value is checked; what `text` holds after a rejection is left open.
TEST_P(DecodeInvalid, IsRejected) {
  std::u16string text;
  EXPECT_FALSE(DecodeUtf8(GetParam().bytes, text));
}

// C0 AF is 0x2F in two bytes, E0 9F BF is 0x7FF in three, and F0 8F BF BF is 0xFFFF in four; each
// has a shorter form and is rejected. F4 90 80 80 is 0x110000, one past the largest code point. In
// the truncated cases a lead byte lacks continuations, even when ASCII follows.
INSTANTIATE_TEST_SUITE_P(
    Utf8, DecodeInvalid,
    testing::Values(
        // Overlong forms
        InvalidCase{"OverlongSlashTwoByte", "\xC0\xAF"},
        InvalidCase{"OverlongNulTwoByte", "\xC0\x80"}, InvalidCase{"OverlongC1", "\xC1\xBF"},
        InvalidCase{"OverlongThreeByte", "\xE0\x80\xAF"},
        InvalidCase{"OverlongThreeByteLargest", "\xE0\x9F\xBF"},
        InvalidCase{"OverlongFourByte", "\xF0\x80\x80\xAF"},
        InvalidCase{"OverlongFourByteLargest", "\xF0\x8F\xBF\xBF"},
        // Encoded surrogates
        InvalidCase{"HighSurrogate", "\xED\xA0\x80"}, InvalidCase{"LowSurrogate", "\xED\xBF\xBF"},
        InvalidCase{"SurrogatePairAsCesu", "\xED\xA0\xBD\xED\xB8\x80"},
        // Above U+10FFFF
        InvalidCase{"Above10FFFF", "\xF4\x90\x80\x80"}, InvalidCase{"LeadF5", "\xF5\x80\x80\x80"},
        InvalidCase{"LeadFF", "\xFF"}, InvalidCase{"FiveByteForm", "\xF8\x88\x80\x80\x80"},
        // Truncated and stray
        InvalidCase{"TruncatedTwoByte", "x=\xC2"}, InvalidCase{"TruncatedThreeByte", "x=\xE2\x80"},
        InvalidCase{"TruncatedFourByte", "\xF0\x9F\x98"},
        InvalidCase{"TruncatedThenAscii", "\xE2\x80x=3"},
        InvalidCase{"LoneContinuation",
                    "x=\x80"
                    "3"},
        InvalidCase{"ContinuationAfterComplete", "\xC2\xB7\xB7"},
        InvalidCase{"Latin1MiddleDot", "2\xB7x=4"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each unpaired unit gives its own EF BF BD: a high surrogate with no low after it, a low before a
// high (the wrong order, so no pair), and a high at the very end.
TEST(EncodeUtf8, UnpairedSurrogatesBecomeReplacementCharacter) {
  EXPECT_EQ(ToUtf8(std::u16string{u'x', char16_t{0xD800}, u'='}), "x\xEF\xBF\xBD=");
  EXPECT_EQ(ToUtf8(std::u16string{char16_t{0xDC00}, char16_t{0xD800}}), "\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(ToUtf8(std::u16string{u'3', char16_t{0xDBFF}}), "3\xEF\xBF\xBD");
}

}  // namespace
