/*
 * Tests the code page conversions: single codes to Unicode and back, how many bytes of 1251 have a
 * character, lead bytes of the double-byte pages, character sets to code pages and back, whole
 * texts in both directions, and cutting text to a byte limit without splitting a double-byte
 * character. The ANSI code page is shared state that SetAnsiCodePage changes; tests that change it
 * set it back to 1251, which other tests expect at their start.
 */
#include "platform/fonts/code_page.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace captrix {
namespace {

// One table row; a double-byte code holds its lead byte in the high eight bits and its trail byte
// in the low eight, as 0x82A0 shows, and nullopt means the code stands for no character.
struct CodeCase {
  int code_page;
  std::uint16_t code;
  std::optional<char32_t> character;
};

// Found by gtest so that a failing row prints its code page and code rather than raw struct bytes.
void PrintTo(const CodeCase& c, std::ostream* os) {
  *os << "code page " << c.code_page << ", code " << c.code;
}

class CodeToUnicodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(CodeToUnicodeTest, MapsAndMapsBack) {
  const CodeCase& c = GetParam();
  EXPECT_EQ(CodeToUnicode(c.code_page, c.code), c.character);
  // Only rows with a character are checked in reverse; the nullopt rows show that no character is
  // given.
  if (c.character) {
    EXPECT_EQ(UnicodeToCode(c.code_page, *c.character), c.code);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodeToUnicodeTest,
    ::testing::Values(CodeCase{1251, 0xC6, U'\u0416'},  // Ж
                      CodeCase{1251, 0xE6, U'\u0436'}, CodeCase{1251, 0xB8, U'\u0451'},
                      CodeCase{1251, 0xA8, U'\u0401'}, CodeCase{1251, 0x41, U'A'},
                      CodeCase{1251, 0x88, U'\u20AC'},
                      CodeCase{1251, 0x98, std::nullopt},   // unassigned
                      CodeCase{1251, 0x141, std::nullopt},  // no double bytes here
                      CodeCase{1252, 0x80, U'\u20AC'}, CodeCase{1252, 0xC6, U'\u00C6'},
                      CodeCase{1252, 0x81, std::nullopt}, CodeCase{1250, 0xA3, U'\u0141'},
                      CodeCase{1253, 0xC1, U'\u0391'},
                      CodeCase{1255, 0xE0, U'\u05D0'},  // held back by iconv until flushed
                      CodeCase{1258, 0xC3, U'\u0102'}, CodeCase{874, 0xA1, U'\u0E01'},
                      CodeCase{932, 0x82A0, U'\u3042'},  // あ
                      CodeCase{932, 0x889F, U'\u4E9C'},  // 亜
                      CodeCase{932, 0x5C, U'\u005C'},
                      CodeCase{932, 0x82, std::nullopt},  // a lead byte alone
                      CodeCase{936, 0xB0A1, U'\u554A'}, CodeCase{949, 0xB0A1, U'\uAC00'},
                      CodeCase{950, 0xA440, U'\u4E00'}, CodeCase{kSymbolCodePage, 0x41, U'\uF041'},
                      CodeCase{kSymbolCodePage, 0x141, std::nullopt},
                      CodeCase{99999, 0x41, std::nullopt}),  // no such code page
    [](const auto& param) {
      // Test names join the page and the code in decimal, for example 932 and 0x82A0 give
      // "Cp932_33440".
      return "Cp" + std::to_string(param.param.code_page) + "_" + std::to_string(param.param.code);
    });

TEST(CodePageTest, EveryByteConvertsOnItsOwn) {
  int assigned = 0;
  for (int byte = 0; byte < 256; ++byte) {
    assigned += CodeToUnicode(1251, static_cast<std::uint16_t>(byte)) ? 1 : 0;
  }
  // A count of 255 means byte 0 converts to a character too.
  EXPECT_EQ(assigned, 255);  // all but 0x98
}

TEST(CodePageTest, CharactersACodePageCannotHoldHaveNoCode) {
  EXPECT_EQ(UnicodeToCode(1251, U'\u00C6'), std::nullopt);
  EXPECT_EQ(UnicodeToCode(1252, U'\u0416'), std::nullopt);
  EXPECT_EQ(UnicodeToCode(kSymbolCodePage, U'A'), std::nullopt);
}

// In 932, 0x82 and 0xE0 start a two-byte pair, while 0xA0 and ASCII stand alone; single-byte pages
// and the symbol page have no lead bytes.
TEST(CodePageTest, LeadBytesOfTheDoubleByteCodePages) {
  EXPECT_TRUE(IsLeadByte(932, 0x82));
  EXPECT_TRUE(IsLeadByte(932, 0xE0));
  EXPECT_FALSE(IsLeadByte(932, 0xA0));
  EXPECT_FALSE(IsLeadByte(932, 0x41));
  EXPECT_TRUE(IsLeadByte(936, 0x81));
  EXPECT_FALSE(IsLeadByte(1251, 0xC6));
  EXPECT_FALSE(IsLeadByte(kSymbolCodePage, 0x82));
}

TEST(CodePageTest, CharsetsMapToCodePages) {
  EXPECT_EQ(CodePageOfCharset(204), 1251);
  EXPECT_EQ(CodePageOfCharset(0), 1252);
  EXPECT_EQ(CodePageOfCharset(238), 1250);
  EXPECT_EQ(CodePageOfCharset(163), 1258);
  EXPECT_EQ(CodePageOfCharset(128), 932);
  EXPECT_EQ(CodePageOfCharset(136), 950);
  EXPECT_EQ(CodePageOfCharset(2), kSymbolCodePage);
  EXPECT_EQ(CharsetOfCodePage(1251), 204);
  EXPECT_EQ(CharsetOfCodePage(437), 1);

  // Charset 1 and charset 77 both fall back to the ANSI code page, so they follow SetAnsiCodePage.
  EXPECT_EQ(AnsiCodePage(), 1251);
  EXPECT_EQ(CodePageOfCharset(1), 1251);
  EXPECT_EQ(CodePageOfCharset(77), 1251);  // a character set of no code page of its own
  SetAnsiCodePage(1252);
  EXPECT_EQ(CodePageOfCharset(1), 1252);
  // Restored so that later tests, which assume 1251, still see it.
  SetAnsiCodePage(1251);
}

TEST(CodePageTextTest, TextsConvertBothWaysKeepingDoubleByteCharactersWhole) {
  // In 1251, 0xD4, 0xF4, 0xDF and 0xFF are Ф, ф, Я and я, each one byte becoming two in UTF-8.
  EXPECT_EQ(CodePageToUtf8(1251, "Aa\xD4\xF4\xDF\xFF"), "Aa\u0424\u0444\u042F\u044F");
  EXPECT_EQ(Utf8ToCodePage(1251, "Aa\u0424\u0444\u042F\u044F"), "Aa\xD4\xF4\xDF\xFF");
  // Shift-JIS: hiragana A is 82 A0, lead byte first.
  EXPECT_EQ(CodePageToUtf8(932, "x\x82\xA0y"), "x\u3042y");
  EXPECT_EQ(Utf8ToCodePage(932, "x\u3042y"), "x\x82\xA0y");
  // Unassigned bytes and a lead byte cut off at the end are left out; a
  // character a code page cannot hold becomes the substitute.
  EXPECT_EQ(CodePageToUtf8(1251,
                           "a\x98"
                           "b"),
            "ab");
  // The lead byte 0x82 has no trail byte, so it is dropped rather than turned into a character.
  EXPECT_EQ(CodePageToUtf8(932, "a\x82"), "a");
  EXPECT_EQ(Utf8ToCodePage(1252, "\u0416!"), "?!");
  // The third argument takes the place of the default '?' substitute.
  EXPECT_EQ(Utf8ToCodePage(1252, "\u0416", '#'), "#");
}

TEST(CodePageTextTest, CuttingNeverSplitsADoubleByteCharacter) {
  // The limit counts bytes: a limit of 3 on "ab\x82\xA0" in 932 would split the pair after its
  // lead byte, so only "ab" is kept, while in 1251 each byte is a whole character and 0xC6 cuts
  // anywhere.
  EXPECT_EQ(CutCodePageText("abcdef", 4, 1251), "abcd");
  EXPECT_EQ(CutCodePageText("abc", 31, 1251), "abc");
  EXPECT_EQ(CutCodePageText("ab\x82\xA0", 3, 932), "ab");
  EXPECT_EQ(CutCodePageText("ab\x82\xA0", 4, 932), "ab\x82\xA0");
  EXPECT_EQ(CutCodePageText("\xC6\xC6\xC6", 2, 1251), "\xC6\xC6");
}

}  // namespace
}  // namespace captrix
