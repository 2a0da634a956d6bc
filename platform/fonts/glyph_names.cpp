#include "platform/fonts/glyph_names.h"

#include <charconv>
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

// The hexadecimal number after `prefix`, of `min` to `max` upper-case
// digits, as a character outside the surrogates.
std::optional<char32_t> Numbered(std::string_view name, std::string_view prefix, std::size_t min,
                                 std::size_t max) {
  if (!name.starts_with(prefix)) {
    return std::nullopt;
  }
  const std::string_view digits = name.substr(prefix.size());
  if (digits.size() < min || digits.size() > max) {
    return std::nullopt;
  }
  for (const char c : digits) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
      return std::nullopt;
    }
  }
  unsigned value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return std::nullopt;
  }
  return static_cast<char32_t>(value);
}

}  // namespace

std::optional<char32_t> LetterOfGlyphName(std::string_view name) {
  for (const auto& [glyph, letter] : kGreekNames) {
    if (glyph == name) {
      return letter;
    }
  }
  if (const std::optional<char32_t> letter = Numbered(name, "uni", 4, 4)) {
    return letter;
  }
  return Numbered(name, "u", 4, 6);
}

}  // namespace captrix
