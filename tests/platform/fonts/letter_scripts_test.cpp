#include "platform/fonts/letter_scripts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/fonts/code_page.h"
#include "platform/fonts/glyph_names.h"
#include "platform/fonts/letter_composition.h"
#include "platform/fonts/letter_look_alikes.h"
#include "platform/fonts/unseen_letters.h"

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
  std::u32string look_alike = {};
  bool left_out = false;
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
      {"minus sign", 0x2212, 204, 204, u"-", U"-"},
      {"hyphen", 0x2010, 0, 0, u"-", U"-"},
      {"narrow no-break space", 0x202F, 204, 204, u"\xA0", U"\u00A0"},
      {"thin space", 0x2009, 0, 0, u" ", U" "},
      {"prime", 0x2032, 161, 161, u"'", U"'"},
      {"a look-alike is no symbol", 0x2212, 2, 204, u"-", U"-"},
      // Romanian's comma below is written as the cedilla code page 1250
      // has, in the box's script or the first one that holds it.
      {"s with comma below", 0x0219, 238, 238, u"\xBA", U"\u015F"},
      {"T with comma below", 0x021A, 238, 238, u"\xDE", U"\u0162"},
      {"t with comma below in a Western box", 0x021B, 0, 238, u"\xFE", U"\u0163"},
      {"S with comma below in a Cyrillic box", 0x0218, 204, 238, u"\xAA", U"\u015E"},
      // A fullwidth form is its ASCII letter where the box's script lacks
      // it, itself where the box's script holds it.
      {"fullwidth A in a Western box", 0xFF21, 0, 0, u"A", U"A"},
      {"fullwidth 1 in a Cyrillic box", 0xFF11, 204, 204, u"1", U"1"},
      {"fullwidth A in a Japanese box", 0xFF21, 128, 128, u"\x8260"},
      {"ideographic space", 0x3000, 0, 0, u" ", U" "},
      // A letter that draws nothing is left out, whether a script holds it
      // (the soft hyphen, the direction marks) or none (a zero width
      // space).
      {"soft hyphen", 0x00AD, 0, 0, u"", U"", true},
      {"zero width space", 0x200B, 204, 204, u"", U"", true},
      {"right-to-left mark in a Hebrew box", 0x200F, 177, 177, u"", U"", true},
      {"byte order mark inside text", 0xFEFF, 0, 0, u"", U"", true},
      // A letter no script holds is written as its best fit where a script
      // holds that: without its mark, polytonic Greek as monotonic, a
      // digraph letter as its two letters.
      {"Welsh w with circumflex", U'ŵ', 0, 0, u"w", U"w"},
      {"Welsh Y with circumflex", U'Ŷ', 0, 0, u"Y", U"Y"},
      {"Esperanto s with circumflex", U'ŝ', 238, 238, u"s", U"s"},
      {"Esperanto u with breve", U'ŭ', 0, 0, u"u", U"u"},
      {"Maltese c with dot above", U'ċ', 0, 0, u"c", U"c"},
      {"Irish dotted b", U'ḃ', 0, 0, u"b", U"b"},
      {"Croatian digraph letter", U'ǅ', 238, 238, u"D\x9E", U"Dž"},
      {"Croatian small digraph letter in a Western box", U'ǆ', 0, 0, u"d\x9E", U"dž"},
      {"German capital sharp s", U'ẞ', 0, 0, u"SS", U"SS"},
      {"Bulgarian i with grave in a Western box", U'ѝ', 0, 204, u"\xE8", U"и"},
      {"Azerbaijani schwa", U'ə', 162, 162, u"\xE4", U"ä"},
      {"Greek alpha with psili", U'ἀ', 161, 161, u"\xE1", U"α"},
      {"Greek alpha with perispomeni", U'ᾶ', 161, 161, u"\xDC", U"ά"},
      {"Greek rho with dasia", U'ῥ', 161, 161, u"\xF1", U"ρ"},
      {"Greek alpha with ypogegrammeni", U'ᾳ', 161, 161, u"\xE1", U"α"},
      {"Greek iota with dialytika and varia", U'ῒ', 161, 161, u"\xC0", U"ΐ"},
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
      EXPECT_EQ(written->left_out, c.left_out);
    }
  }
}

// The look-alike table's header says which of its letters code pages hold
// and what comes first there; these are the letters it names.
TEST(LetterScriptsTest, SomeLookAlikesAreOfLettersACodePageHolds) {
  const std::pair<char32_t, int> held[] = {
      {0x2010, 932}, {0x2032, 932}, {0x2015, 1253}, {0x2236, 936},
      {0x223C, 949}, {0xFF21, 932}, {0xFF10, 936},  {0x3000, 949},
  };
  for (const auto& [letter, code_page] : held) {
    SCOPED_TRACE(static_cast<unsigned>(letter));
    EXPECT_TRUE(UnicodeToCode(code_page, letter).has_value());
    ASSERT_TRUE(LookAlikeLetter(letter).has_value());
    // The box's own script's look-alike comes first, the letter in its own
    // script only where the box's script is that one.
    const std::optional<WrittenLetter> in_western = WriteLetter(letter, 0);
    ASSERT_TRUE(in_western.has_value());
    EXPECT_EQ(in_western->charset, 0);
    EXPECT_EQ(in_western->look_alike, std::u32string(1, *LookAlikeLetter(letter)));
    const std::optional<WrittenLetter> at_home = WriteLetter(letter, CharsetOfCodePage(code_page));
    ASSERT_TRUE(at_home.has_value());
    EXPECT_EQ(at_home->look_alike, U"");
  }
  // Every fullwidth ASCII form, and none past them.
  for (char32_t letter = 0xFF01; letter <= 0xFF5E; ++letter) {
    EXPECT_EQ(LookAlikeLetter(letter), letter - 0xFF01 + 0x21);
  }
  EXPECT_EQ(LookAlikeLetter(0xFF00), std::nullopt);
  EXPECT_EQ(LookAlikeLetter(0xFF5F), std::nullopt);
}

// The letters that draw nothing are left out and named; spaces are named
// but drawn; a letter that shows is neither.
TEST(LetterScriptsTest, LettersThatDrawNothingAndSpacesAreNamed) {
  const struct {
    char32_t letter;
    const char* name;
    bool draws_nothing;
  } cases[] = {
      {0x00AD, "SOFT HYPHEN", true},
      {0x200B, "ZERO WIDTH SPACE", true},
      {0x200C, "ZERO WIDTH NON-JOINER", true},
      {0x200D, "ZERO WIDTH JOINER", true},
      {0x200E, "LEFT-TO-RIGHT MARK", true},
      {0x200F, "RIGHT-TO-LEFT MARK", true},
      {0x202E, "RIGHT-TO-LEFT OVERRIDE", true},
      {0x2060, "WORD JOINER", true},
      {0x2066, "LEFT-TO-RIGHT ISOLATE", true},
      {0xFE0F, "VARIATION SELECTOR-16", true},
      {0xFEFF, "BYTE ORDER MARK", true},
      {0xE0067, "TAG 'g'", true},
      {0xE0100, "VARIATION SELECTOR-17", true},
      {0x0020, "SPACE", false},
      {0x00A0, "NO-BREAK SPACE", false},
      {0x202F, "NARROW NO-BREAK SPACE", false},
      {0x3000, "IDEOGRAPHIC SPACE", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UnseenLetterName(c.letter), c.name);
    EXPECT_EQ(DrawsNothing(c.letter), c.draws_nothing);
  }
  for (const char32_t shown : {U'a', U'\u2212', U'\u0303', U'\u00AC', U'\u2065'}) {
    EXPECT_EQ(UnseenLetterName(shown), std::nullopt) << static_cast<unsigned>(shown);
    EXPECT_FALSE(DrawsNothing(shown)) << static_cast<unsigned>(shown);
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
