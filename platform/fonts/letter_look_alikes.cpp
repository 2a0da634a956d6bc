#include "platform/fonts/letter_look_alikes.h"

#include <algorithm>
#include <iterator>

namespace captrix {
namespace {

struct LookAlike {
  char32_t letter;
  char32_t like;
};

// The rows, by letter, follow the platform's best-fit conversion, with
// which a word processor writes a document's letters in a font's code page,
// and keep what a letter means in running text: a sign from mathematics or
// typesetting is written as the plain one (a space stays a space of its
// breaking kind, a dash of hyphen width a hyphen, an operator the plain
// sign written for it), and a letter as the letter the code pages have for
// it (Romanian's S and T with a comma below as those with a cedilla, which
// code page 1250 holds). Where a best fit would give a letter that only
// looks like it (a Greek letter for a Latin one) the row is left out; where
// the two differ, the row follows the meaning.
//
// A look-alike is not only for letters no code page holds: some of these a
// code page does hold (the Japanese one HYPHEN and PRIME, the Greek one
// HORIZONTAL BAR, the Chinese one RATIO, the Korean one TILDE OPERATOR), as
// the East Asian code pages hold every fullwidth form. Where the script a
// letter is put in lacks it, its look-alike in that script comes before the
// letter itself in another (see WriteLetter): a Western title's PRIME is an
// apostrophe, not a Japanese character its face may not draw.
constexpr LookAlike kLookAlikes[] = {
    {0x0218, 0x015E},  // LATIN CAPITAL LETTER S WITH COMMA BELOW
    {0x0219, 0x015F},  // LATIN SMALL LETTER S WITH COMMA BELOW
    {0x021A, 0x0162},  // LATIN CAPITAL LETTER T WITH COMMA BELOW
    {0x021B, 0x0163},  // LATIN SMALL LETTER T WITH COMMA BELOW
    {0x02B9, '\''},    // MODIFIER LETTER PRIME
    {0x02BA, '"'},     // MODIFIER LETTER DOUBLE PRIME
    {0x02BC, 0x2019},  // MODIFIER LETTER APOSTROPHE
    {0x02C4, '^'},     // MODIFIER LETTER UP ARROWHEAD
    {0x02C8, '\''},    // MODIFIER LETTER VERTICAL LINE
    {0x02CB, '`'},     // MODIFIER LETTER GRAVE ACCENT
    {0x02CD, '_'},     // MODIFIER LETTER LOW MACRON
    {0x02D0, ':'},     // MODIFIER LETTER TRIANGULAR COLON
    {0x2000, ' '},     // EN QUAD
    {0x2001, ' '},     // EM QUAD
    {0x2002, ' '},     // EN SPACE
    {0x2003, ' '},     // EM SPACE
    {0x2004, ' '},     // THREE-PER-EM SPACE
    {0x2005, ' '},     // FOUR-PER-EM SPACE
    {0x2006, ' '},     // SIX-PER-EM SPACE
    {0x2007, 0x00A0},  // FIGURE SPACE, which does not break
    {0x2008, ' '},     // PUNCTUATION SPACE
    {0x2009, ' '},     // THIN SPACE
    {0x200A, ' '},     // HAIR SPACE
    {0x2010, '-'},     // HYPHEN
    {0x2011, '-'},     // NON-BREAKING HYPHEN
    {0x2012, '-'},     // FIGURE DASH
    {0x2015, 0x2014},  // HORIZONTAL BAR
    {0x201B, 0x2018},  // SINGLE HIGH-REVERSED-9 QUOTATION MARK
    {0x201F, 0x201C},  // DOUBLE HIGH-REVERSED-9 QUOTATION MARK
    {0x2024, '.'},     // ONE DOT LEADER
    {0x2027, 0x00B7},  // HYPHENATION POINT
    {0x202F, 0x00A0},  // NARROW NO-BREAK SPACE
    {0x2032, '\''},    // PRIME
    {0x2033, '"'},     // DOUBLE PRIME
    {0x2035, '`'},     // REVERSED PRIME
    {0x2043, '-'},     // HYPHEN BULLET
    {0x2044, '/'},     // FRACTION SLASH
    {0x205F, ' '},     // MEDIUM MATHEMATICAL SPACE
    {0x2212, '-'},     // MINUS SIGN
    {0x2215, '/'},     // DIVISION SLASH
    {0x2216, '\\'},    // SET MINUS
    {0x2217, '*'},     // ASTERISK OPERATOR
    {0x2219, 0x00B7},  // BULLET OPERATOR
    {0x2223, '|'},     // DIVIDES
    {0x2236, ':'},     // RATIO
    {0x223C, '~'},     // TILDE OPERATOR
    {0x22C5, 0x00B7},  // DOT OPERATOR
    {0x3000, ' '},     // IDEOGRAPHIC SPACE
    {0xFE63, '-'},     // SMALL HYPHEN-MINUS
};

// The fullwidth forms of the ASCII letters, digits and signs (FULLWIDTH
// LATIN CAPITAL LETTER A ...), which East Asian text uses beside its own
// letters, are those letters.
constexpr char32_t kFirstFullwidth = 0xFF01;
constexpr char32_t kLastFullwidth = 0xFF5E;
constexpr char32_t kFullwidthToAscii = 0xFF01 - 0x21;

static_assert(std::is_sorted(std::begin(kLookAlikes), std::end(kLookAlikes),
                             [](const LookAlike& a, const LookAlike& b) {
                               return a.letter < b.letter;
                             }));

}  // namespace

std::optional<char32_t> LookAlikeLetter(char32_t letter) {
  if (letter >= kFirstFullwidth && letter <= kLastFullwidth) {
    return letter - kFullwidthToAscii;
  }
  const auto it = std::ranges::lower_bound(kLookAlikes, letter, {}, &LookAlike::letter);
  if (it == std::end(kLookAlikes) || it->letter != letter) {
    return std::nullopt;
  }
  return it->like;
}

}  // namespace captrix
