#include "platform/fonts/letter_look_alikes.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "platform/fonts/letter_composition.h"
#include "platform/fonts/letter_composition_data.h"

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

// Best fits of letters that Unicode's decompositions do not take apart, by
// letter: Azerbaijani's schwa as the ä its Latin alphabet of 1991 wrote for
// the same sound, and the capital sharp s as the SS that capitals wrote
// before it (the upper case of ß).
struct BestFit {
  char32_t letter;
  const char32_t* letters;
};
constexpr BestFit kBestFits[] = {
    {0x018F, U"\u00C4"},  // LATIN CAPITAL LETTER SCHWA
    {0x0259, U"\u00E4"},  // LATIN SMALL LETTER SCHWA
    {0x1E9E, U"SS"},      // LATIN CAPITAL LETTER SHARP S
};

// Greek's marks as monotonic text writes them: the breathings, the iota
// subscript, length marks dropped; the grave and the circumflex as the
// acute (tonos); the diaeresis kept.
constexpr char32_t kGreekAcute = 0x0301;
std::optional<char32_t> MonotonicMark(char32_t mark) {
  switch (mark) {
    case 0x0300:  // COMBINING GRAVE ACCENT (varia)
    case 0x0301:  // COMBINING ACUTE ACCENT (oxia)
    case 0x0342:  // COMBINING GREEK PERISPOMENI
      return kGreekAcute;
    case 0x0308:  // COMBINING DIAERESIS (dialytika)
      return mark;
    default:  // psili, dasia, ypogegrammeni, macron, breve
      return std::nullopt;
  }
}

bool IsGreek(char32_t letter) {
  return letter >= 0x0370 && letter < 0x0400;
}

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

// The best fits come from Unicode's own data, of the version that
// letter_composition_data.cpp follows (see scripts/generate-letter-
// composition): its canonical decompositions take a letter's marks off, its
// compatibility decompositions give a digraph letter's two letters; only
// kBestFits is written by hand.
std::vector<std::u32string> BestFitLetters(char32_t letter) {
  if (const auto fit = std::ranges::find(kBestFits, letter, &BestFit::letter);
      fit != std::end(kBestFits)) {
    return {fit->letters};
  }
  const CompatibilityLetter* const compatibility_end =
      kCompatibilityLetters + kCompatibilityLetterCount;
  if (const auto* compatible = std::ranges::lower_bound(kCompatibilityLetters, compatibility_end,
                                                        letter, {}, &CompatibilityLetter::letter);
      compatible != compatibility_end && compatible->letter == letter) {
    std::u32string letters(1, compatible->first);
    if (compatible->second != 0) {
      letters += compatible->second;
    }
    return {letters};
  }
  const std::u32string parts = DecomposeLetter(letter);
  const std::u32string marks = parts.substr(1);
  if (marks.empty() || marks.size() > 4) {
    return {};
  }
  std::vector<std::u32string> fits;
  const auto add = [&fits](const std::u32string& letters) {
    const std::u32string composed = ComposeLetters(letters);
    if (composed.size() == 1 && std::ranges::find(fits, composed) == fits.end()) {
      fits.push_back(composed);
    }
  };
  if (IsGreek(parts[0])) {
    std::u32string monotonic(1, parts[0]);
    for (const char32_t mark : marks) {
      const std::optional<char32_t> kept = MonotonicMark(mark);
      if (kept && monotonic.find(*kept) == std::u32string::npos) {
        monotonic += *kept;
      }
    }
    add(monotonic);
  }
  // The letter with as many of its marks as a letter has, fewest dropped
  // first; at last the base letter alone.
  const unsigned all = (1u << marks.size()) - 1;
  for (int kept = static_cast<int>(marks.size()) - 1; kept >= 0; --kept) {
    for (unsigned chosen = all; chosen + 1 != 0; --chosen) {
      if (std::popcount(chosen) != kept) {
        continue;
      }
      std::u32string letters(1, parts[0]);
      for (std::size_t i = 0; i < marks.size(); ++i) {
        if ((chosen >> i & 1u) != 0) {
          letters += marks[i];
        }
      }
      if (!IsGreek(parts[0]) || kept == 0) {
        add(letters);
      }
    }
  }
  return fits;
}

}  // namespace captrix
