/*
 * Tests the UTF-8 helpers: AppendUtf8 encodes characters and NextUtf8 decodes them back one at a
 * time, malformed bytes become the replacement character, and IsValidUtf8 tells UTF-8 text from
 * code page bytes. Decode drives NextUtf8 across a whole string, relying on it to move the
 * position forward on every call.
 */
#include "platform/base/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace captrix {
namespace {

// Decode loops only as long as NextUtf8 advances the position each call; the cases below show
// malformed input advancing one byte per replacement character.
std::u32string Decode(std::string_view text) {
  std::u32string characters;
  for (std::size_t position = 0; position < text.size();) {
    characters += NextUtf8(text, position);
  }
  return characters;
}

TEST(Utf8Test, CharactersOfEveryLengthGoBothWays) {
  const std::u32string characters = {U'a',          U'\u00E9', U'\u0416',    U'\u20AC',
                                     U'\U0001F600', U'\u0000', U'\U0010FFFF'};
  std::string text;
  for (const char32_t c : characters) {
    AppendUtf8(text, c);
  }
  // Worked count: 1 byte for 'a', 2 each for U+00E9 and U+0416, 3 for U+20AC, 4 for U+1F600, 1 for
  // U+0000, and 4 for U+10FFFF, 17 in all.
  EXPECT_EQ(text.size(), 1u + 2u + 2u + 3u + 4u + 1u + 4u);
  EXPECT_EQ(Decode(text), characters);
}

TEST(Utf8Test, BytesThatAreNoUtf8EachGiveTheReplacementCharacter) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string characters;
  };
  // Every case expects one replacement per bad byte, even when the bytes begin like a longer
  // sequence: the four bytes past U+10FFFF give four, not one.
  const char32_t r = kReplacementCharacter;
  const Case cases[] = {
      {"a lone continuation byte", "\x80z", {r, U'z'}},
      {"a cut-off sequence", "\xE2\x82", {r, r}},
      {"a sequence broken by ASCII", "\xE2z\xAC", {r, U'z', r}},
      {"an over-long form", "\xC0\xAF", {r, r}},
      {"an over-long three-byte form", "\xE0\x80\xAF", {r, r, r}},
      {"a surrogate", "\xED\xA0\x80", {r, r, r}},
      {"past U+10FFFF", "\xF4\x90\x80\x80", {r, r, r, r}},
      {"a byte never in UTF-8", "\xFF", {r}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Decode(c.bytes), c.characters) << c.what;
  }
}

TEST(Utf8Test, ValidTextIsToldFromCodePageBytes) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("Zo\xC3\xAB"));                         // "Zoë"
  EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD and \xF0\x9F\x8E\xAC"));  // U+FFFD itself, U+1F3AC
  EXPECT_FALSE(IsValidUtf8("Zo\xEB"));                            // "Zoë" in code page 1252
  EXPECT_FALSE(IsValidUtf8("\xCF\xF0\xE8"));                      // code page 1251
  // A sequence cut off at the very end makes the whole text invalid.
  EXPECT_FALSE(IsValidUtf8("ok \xE2\x82"));                       // cut off at the end
}

}  // namespace
}  // namespace captrix
