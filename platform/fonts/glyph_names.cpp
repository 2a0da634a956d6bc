/*
 * Maps a glyph's PostScript name to the Unicode letter it stands for. LetterOfGlyphName first
 * compares the name whole against the Greek table, then against the sign table, and returns the
 * first match. Only when neither holds the name does it read a number from a "uni" or "u" name
 * through Numbered. Both tables are plain arrays searched one entry at a time, so they need no
 * particular order.
 */
#include "platform/fonts/glyph_names.h"

#include <charconv>
#include <span>
#include <utility>

namespace captrix {
namespace {

// The Greek letters by their glyph names. A symbol font's "mu" is the Greek
// letter, not the micro sign.
constexpr std::pair<std::string_view, char32_t> kGreekNames[] = {
    {"Alpha", 0x0391},   {"Beta", 0x0392},   {"Gamma", 0x0393},    {"Delta", 0x0394},
    {"Epsilon", 0x0395}, {"Zeta", 0x0396},   {"Eta", 0x0397},      {"Theta", 0x0398},
    {"Iota", 0x0399},    {"Kappa", 0x039A},  {"Lambda", 0x039B},   {"Mu", 0x039C},
    {"Nu", 0x039D},      {"Xi", 0x039E},     {"Omicron", 0x039F},  {"Pi", 0x03A0},
    {"Rho", 0x03A1},     {"Sigma", 0x03A3},  {"Tau", 0x03A4},      {"Upsilon", 0x03A5},
    {"Phi", 0x03A6},     {"Chi", 0x03A7},    {"Psi", 0x03A8},      {"Omega", 0x03A9},
    {"alpha", 0x03B1},   {"beta", 0x03B2},   {"gamma", 0x03B3},    {"delta", 0x03B4},
    {"epsilon", 0x03B5}, {"zeta", 0x03B6},   {"eta", 0x03B7},      {"theta", 0x03B8},
    {"iota", 0x03B9},    {"kappa", 0x03BA},  {"lambda", 0x03BB},   {"mu", 0x03BC},
    {"nu", 0x03BD},      {"xi", 0x03BE},     {"omicron", 0x03BF},  {"pi", 0x03C0},
    {"rho", 0x03C1},     {"sigma1", 0x03C2}, {"sigma", 0x03C3},    {"tau", 0x03C4},
    {"upsilon", 0x03C5}, {"phi", 0x03C6},    {"chi", 0x03C7},      {"psi", 0x03C8},
    {"omega", 0x03C9},   {"theta1", 0x03D1}, {"Upsilon1", 0x03D2}, {"phi1", 0x03D5},
    {"omega1", 0x03D6},
};

// The other glyphs of a symbol font by their standard names: the ASCII
// signs it keeps at their own codes (a space stays a space) and the
// mathematical and other signs it holds in their place.
constexpr std::pair<std::string_view, char32_t> kSignNames[] = {
    {"space", U' '},
    {"exclam", U'!'},
    {"numbersign", U'#'},
    {"percent", U'%'},
    {"ampersand", U'&'},
    {"parenleft", U'('},
    {"parenright", U')'},
    {"plus", U'+'},
    {"comma", U','},
    {"period", U'.'},
    {"slash", U'/'},
    {"zero", U'0'},
    {"one", U'1'},
    {"two", U'2'},
    {"three", U'3'},
    {"four", U'4'},
    {"five", U'5'},
    {"six", U'6'},
    {"seven", U'7'},
    {"eight", U'8'},
    {"nine", U'9'},
    {"colon", U':'},
    {"semicolon", U';'},
    {"less", U'<'},
    {"equal", U'='},
    {"greater", U'>'},
    {"question", U'?'},
    {"bracketleft", U'['},
    {"bracketright", U']'},
    {"underscore", U'_'},
    {"braceleft", U'{'},
    {"bar", U'|'},
    {"braceright", U'}'},
    {"universal", 0x2200},
    {"existential", 0x2203},
    {"suchthat", 0x220B},
    {"asteriskmath", 0x2217},
    {"minus", 0x2212},
    {"congruent", 0x2245},
    {"therefore", 0x2234},
    {"perpendicular", 0x22A5},
    {"similar", 0x223C},
    {"Euro", 0x20AC},
    {"minute", 0x2032},
    {"second", 0x2033},
    {"lessequal", 0x2264},
    {"greaterequal", 0x2265},
    {"fraction", 0x2044},
    {"infinity", 0x221E},
    {"florin", 0x0192},
    {"club", 0x2663},
    {"diamond", 0x2666},
    {"heart", 0x2665},
    {"spade", 0x2660},
    {"arrowboth", 0x2194},
    {"arrowleft", 0x2190},
    {"arrowup", 0x2191},
    {"arrowright", 0x2192},
    {"arrowdown", 0x2193},
    {"degree", 0x00B0},
    {"plusminus", 0x00B1},
    {"multiply", 0x00D7},
    {"proportional", 0x221D},
    {"partialdiff", 0x2202},
    {"bullet", 0x2022},
    {"divide", 0x00F7},
    {"notequal", 0x2260},
    {"equivalence", 0x2261},
    {"approxequal", 0x2248},
    {"ellipsis", 0x2026},
    {"carriagereturn", 0x21B5},
    {"aleph", 0x2135},
    {"Ifraktur", 0x2111},
    {"Rfraktur", 0x211C},
    {"weierstrass", 0x2118},
    {"circlemultiply", 0x2297},
    {"circleplus", 0x2295},
    {"emptyset", 0x2205},
    {"intersection", 0x2229},
    {"union", 0x222A},
    {"propersuperset", 0x2283},
    {"reflexsuperset", 0x2287},
    {"notsubset", 0x2284},
    {"propersubset", 0x2282},
    {"reflexsubset", 0x2286},
    {"element", 0x2208},
    {"notelement", 0x2209},
    {"angle", 0x2220},
    {"gradient", 0x2207},
    {"product", 0x220F},
    {"radical", 0x221A},
    {"dotmath", 0x22C5},
    {"logicalnot", 0x00AC},
    {"logicaland", 0x2227},
    {"logicalor", 0x2228},
    {"arrowdblboth", 0x21D4},
    {"arrowdblleft", 0x21D0},
    {"arrowdblup", 0x21D1},
    {"arrowdblright", 0x21D2},
    {"arrowdbldown", 0x21D3},
    {"lozenge", 0x25CA},
    {"angleleft", 0x2329},
    {"angleright", 0x232A},
    {"summation", 0x2211},
    {"integral", 0x222B},
    {"integraltp", 0x2320},
    {"integralbt", 0x2321},
};

// The hexadecimal number after `prefix`, of `min` to `max` upper-case
// digits, as a character outside the surrogates.
std::optional<char32_t> Numbered(std::string_view name, std::string_view prefix, std::size_t min,
                                 std::size_t max) {
  // The prefix must match exactly, case included: "Uni0041" gives none.
  if (!name.starts_with(prefix)) {
    return std::nullopt;
  }
  // Everything after the prefix must be digits, with no separator allowed.
  const std::string_view digits = name.substr(prefix.size());
  // The length bounds come from the caller: "uni" takes exactly 4 digits and "u" takes 4 to 6, so
  // "u41" and "u0000041" give none.
  if (digits.size() < min || digits.size() > max) {
    return std::nullopt;
  }
  // Only upper-case hexadecimal passes, so "uni00e9" gives none even though from_chars alone would
  // accept lower case.
  for (const char c : digits) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
      return std::nullopt;
    }
  }
  // The digits are already checked and number at most six, at most 0xFFFFFF. That is why the
  // result of from_chars is not inspected here.
  unsigned value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // Worked cases: "u110000" reads as 0x110000, which is above 0x10FFFF, so it gives none. "uD800"
  // is a surrogate and gives none. "u10FFFF" passes.
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  return static_cast<char32_t>(value);
}

}  // namespace

std::optional<char32_t> LetterOfGlyphName(std::string_view name) {
  // The tables come before the numbered forms, so "mu" gives 0x03BC from the Greek table, never
  // the micro sign.
  for (const auto& names : {std::span<const std::pair<std::string_view, char32_t>>(kGreekNames),
                            std::span<const std::pair<std::string_view, char32_t>>(kSignNames)}) {
    for (const auto& [glyph, letter] : names) {
      if (glyph == name) {
        return letter;
      }
    }
  }
  // "uni00C4" gives 0x00C4. "uni1F600" has five digits and fails here; read as "u", its digits
  // "ni1F600" fail the hexadecimal check, so it gives none.
  if (const std::optional<char32_t> letter = Numbered(name, "uni", 4, 4)) {
    return letter;
  }
  // "u1F600" gives 0x1F600, and "u00C4" is accepted with four digits.
  return Numbered(name, "u", 4, 6);
}

}  // namespace captrix
