/*
 * Checks the code-page conversions between Windows-1252 bytes, Unicode characters, UTF-8 and
 * UTF-16. The cases cover the bytes that map outside Latin-1, undefined bytes kept as control
 * characters, a lossless round trip of every byte, '?' for characters the page lacks, and nullopt
 * for text that is not UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "classlib/core/CodePage.h"

namespace {

TEST(CodePage, MapsTheBytesThatDifferFromLatin1) {
  EXPECT_EQ(Cp1252ToUnicode(0x80), u'\u20AC');
  EXPECT_EQ(Cp1252ToUnicode(0x9F), u'\u0178');
  EXPECT_EQ(Cp1252ToUnicode(0x81), u'\u0081');  // undefined: kept as the control character
  EXPECT_EQ(Cp1252ToUnicode(0xE9), u'\u00E9');
  EXPECT_EQ(Cp1252ToUtf8("caf\xE9 \x80"), "caf\u00E9 \u20AC");
}

TEST(CodePage, CopiesAsciiRunsAndConvertsTheBytesBetweenThem) {
  EXPECT_EQ(Cp1252ToUtf8("\xE9\x80x\x9F"), "\u00E9\u20ACx\u0178");
  EXPECT_EQ(Cp1252ToUtf8(""), "");
  EXPECT_TRUE(IsAscii(""));
  // 0x7F is the highest ASCII byte, so a run of it still counts as ASCII.
  EXPECT_TRUE(IsAscii(std::string(1000, '\x7F')));
  // A single non-ASCII byte between long ASCII runs must still be found.
  EXPECT_FALSE(IsAscii(std::string(1000, 'a') + "\x80" + std::string(1000, 'a')));
}

TEST(CodePage, EveryByteSurvivesARoundTripThroughUtf8) {
  std::string all;
  // All 256 byte values, the undefined ones too, must come back unchanged, so no two bytes may
  // share a character.
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  // Each character outside the page becomes one '?', whatever its number of UTF-8 bytes.
  EXPECT_EQ(Utf8ToCp1252("\u4E2D x \U0001F600"), "? x ?");
  EXPECT_EQ(UnicodeToCp1252(U'\u2122'), 0x99);
  // The single-character form gives nullopt where the text forms give '?'.
  EXPECT_EQ(UnicodeToCp1252(U'\u0100'), std::nullopt);
}

TEST(CodePage, TextThatIsNotUtf8IsRefused) {
  // Each text is refused whole: the result is nullopt, not a partly converted text.
  for (const std::string text : {"\xFF", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80"}) {
    EXPECT_EQ(Utf8ToCp1252(text), std::nullopt) << testing::PrintToString(text);
  }
}

TEST(CodePage, ConvertsToAndFromUtf16) {
  EXPECT_EQ(Cp1252ToUtf16("caf\xE9 \x80\x81"), u"caf\u00E9 \u20AC\u0081");
  EXPECT_EQ(Utf8ToUtf16("a\u00E9\u20AC\U0001F600"), u"a\u00E9\u20AC\U0001F600");
  EXPECT_EQ(Utf8ToUtf16("\xC0\xAF"), std::nullopt);
  EXPECT_EQ(Utf16ToUtf8(u"a\u00E9\u20AC\U0001F600"), "a\u00E9\u20AC\U0001F600");
  const std::u16string loneSurrogates = {u'a', 0xD800, u'b', 0xDC00};
  // A lone surrogate has no UTF-8 form, so each one becomes U+FFFD.
  EXPECT_EQ(Utf16ToUtf8(loneSurrogates), "a\uFFFDb\uFFFD");
}

// A character beyond the first 65536 takes two units but becomes one "?".
TEST(CodePage, TakesUtf16IntoTheCodePage) {
  // The line end and the undefined byte pass through unchanged.
  EXPECT_EQ(Utf16ToCp1252(u"caf\u00E9 \u20AC\u0081\r\n"), "caf\xE9 \x80\x81\r\n");
  EXPECT_EQ(Utf16ToCp1252(u"\u0416\U0001F600x"), "??x");
  const std::u16string loneSurrogates = {u'a', 0xD800, u'b', 0xDC00};
  // Each lone surrogate becomes one '?', just as a character outside the page does.
  EXPECT_EQ(Utf16ToCp1252(loneSurrogates), "a?b?");
}

}  // namespace
