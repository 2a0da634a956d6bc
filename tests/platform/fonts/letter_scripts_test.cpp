#include "platform/fonts/letter_scripts.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/fonts/code_page.h"
#include "platform/fonts/glyph_names.h"

namespace captrix {
namespace {

struct PlaceCase {
  char32_t letter;
  std::uint8_t asked;
  std::optional<std::uint8_t> charset;  // none: no script holds it
  std::uint16_t code = 0;
};

// The script asked for where it holds the letter; else that of the ANSI
// code page (1251 here), then the others; never the symbol set unless asked.
TEST(LetterScriptsTest, ALetterGoesToTheFirstScriptThatHoldsIt) {
  ASSERT_EQ(AnsiCodePage(), 1251);
  const PlaceCase cases[] = {
      {U'é', 0, 0, 0xE9},         // Western holds it
      {U'é', 238, 238, 0xE9},     // so does Central European, at the same code
      {U'é', 204, 0, 0xE9},       // Cyrillic does not: Western
      {U'Ж', 0, 204, 0xC6},       // the ANSI code page's script first
      {U'«', 128, 204, 0xAB},     // before Western, which holds it too
      {U'Ω', 204, 161, 0xD9},     // Greek
      {U'Ł', 161, 238, 0xA3},     // Central European
      {U'Ğ', 0, 162, 0xD0},       // Turkish
      {U'Ā', 0, 186, 0xC2},       // Baltic
      {U'日', 0, 128, 0x93FA},    // Japanese, a double-byte code
      {U'Ж', 1, 1, 0xC6},         // the default set stands for the ANSI code page
      {U'A', 2, 2, 0x41},         // a symbol font is typed by its codes
      {0xF061, 2, 2, 0x61},       // and holds its private codes
      {0xF061, 0, std::nullopt},  // which no other script does
      {0x2212, 0, std::nullopt},  // the minus sign: no script holds it
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.letter));
    SCOPED_TRACE(static_cast<int>(c.asked));
    const std::optional<ScriptLetter> placed = PlaceLetter(c.letter, c.asked);
    ASSERT_EQ(placed.has_value(), c.charset.has_value());
    if (placed) {
      EXPECT_EQ(placed->charset, *c.charset);
      EXPECT_EQ(placed->code, c.code);
      if (c.letter >= 0x80) {  // a symbol font's ASCII codes show its own letters
        EXPECT_EQ(LetterOfCode(placed->charset, placed->code), c.letter);
      }
    }
  }
}

TEST(LetterScriptsTest, GlyphNamesTellGreekLettersAndNumberedOnes) {
  const std::pair<const char*, std::optional<char32_t>> cases[] = {
      {"alpha", U'α'},
      {"Omega", U'Ω'},
      {"mu", U'μ'},
      {"sigma1", U'ς'},
      {"theta1", U'ϑ'},
      {"uni0416", U'Ж'},
      {"u1F600", 0x1F600},
      {"uni00e9", std::nullopt},
      {"uniD800", std::nullopt},
      {"u110000", std::nullopt},
      {"a", std::nullopt},
      {"", std::nullopt},
      {"alphatonos", std::nullopt},
  };
  for (const auto& [name, letter] : cases) {
    EXPECT_EQ(LetterOfGlyphName(name), letter) << name;
  }
}

}  // namespace
}  // namespace captrix
