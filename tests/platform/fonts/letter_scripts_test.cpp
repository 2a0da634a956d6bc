#include "platform/fonts/letter_scripts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/fonts/code_page.h"
#include "platform/fonts/glyph_names.h"
#include "platform/fonts/letter_composition.h"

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

struct WriteCase {
  const char* what;
  char32_t letter;
  std::uint8_t asked;
  std::optional<std::uint8_t> charset;  // none: refused
  std::u16string codes;
  char32_t look_alike = 0;
};

// A letter no code page holds as one is written as a code page writes it,
// a base letter and combining marks, else as its look-alike; an emoji has
// neither.
TEST(LetterScriptsTest, ALetterIsWrittenItselfWithMarksOrAsALookAlike) {
  const WriteCase cases[] = {
      {"held", U'Ж', 0, 204, u"\xC6"},
      {"circumflex and dot below", U'ệ', 163, 163, u"\xEA\xF2"},
      {"from any script asked", U'ệ', 0, 163, u"\xEA\xF2"},
      {"horn and tilde", U'ữ', 163, 163, u"\xFD\xDE"},
      {"horn and hook above", U'ở', 163, 163, u"\xF5\xD2"},
      {"breve and tilde", U'ẵ', 163, 163, u"\xE3\xDE"},
      {"a letter 1258 holds whole", U'Đ', 163, 163, u"\xD0"},
      {"a base letter and one mark", U'ẹ', 0, 163, u"e\xF2"},
      {"minus sign", 0x2212, 204, 204, u"-", U'-'},
      {"hyphen", 0x2010, 0, 0, u"-", U'-'},
      {"narrow no-break space", 0x202F, 204, 204, u"\xA0", 0xA0},
      {"thin space", 0x2009, 0, 0, u" ", U' '},
      {"prime", 0x2032, 161, 161, u"'", U'\''},
      {"a look-alike is no symbol", 0x2212, 2, 204, u"-", U'-'},
      {"emoji", 0x1F600, 0, std::nullopt, u""},
      {"narrow no-break space of a script no font has", 0x1680, 0, std::nullopt, u""},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<WrittenLetter> written = WriteLetter(c.letter, c.asked);
    ASSERT_EQ(written.has_value(), c.charset.has_value());
    if (written) {
      EXPECT_EQ(written->charset, *c.charset);
      EXPECT_EQ(written->codes, c.codes);
      EXPECT_EQ(written->look_alike, c.look_alike);
    }
  }
}

// Decomposed text is joined into the letters Unicode has for it, marks in
// any order of their classes; what has no letter stays apart.
TEST(LetterScriptsTest, MarksJoinTheirLetters) {
  const std::pair<std::u32string, std::u32string> cases[] = {
      {U"Vie\u0323\u0302t", U"Việt"},
      {U"Vie\u0302\u0323t", U"Việt"},  // the marks in the other order
      {U"u\u031B\u0303 Na\u0306\u0303ng", U"ữ Nẵng"},
      {U"\u03B7\u0301", U"ή"},
      {U"\u0418\u0306", U"Й"},
      {U"x\u0301", U"x\u0301"},          // no letter for it
      {U"\u0301a", U"\u0301a"},          // a mark with no letter before it
      {U"\u212B", U"\u00C5"},            // ANGSTROM SIGN is Å
      {U"e\u0323 \u0302", U"ẹ \u0302"},  // a space stands between
  };
  for (const auto& [text, joined] : cases) {
    EXPECT_EQ(ComposeLetters(text), joined);
  }
  EXPECT_EQ(DecomposeLetter(U'ệ'), U"e\u0323\u0302");
  EXPECT_EQ(CombiningClass(0x0323), 220);
  EXPECT_EQ(CombiningClass(U'e'), 0);
}

TEST(LetterScriptsTest, GlyphNamesTellGreekLettersSignsAndNumberedOnes) {
  const std::pair<const char*, std::optional<char32_t>> cases[] = {
      {"alpha", U'α'},
      {"Omega", U'Ω'},
      {"mu", U'μ'},
      {"sigma1", U'ς'},
      {"theta1", U'ϑ'},
      {"space", U' '},
      {"zero", U'0'},
      {"universal", U'∀'},
      {"arrowright", U'→'},
      {"minus", U'−'},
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
