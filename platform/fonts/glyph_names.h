#pragma once

#include <optional>
#include <string_view>

namespace captrix {

// The Unicode letter a glyph's PostScript name stands for: "uniXXXX" and
// "uXXXX" to "uXXXXXX" by their numbers, the names of the Greek letters
// that symbol fonts hold (alpha ... omega, Alpha ... Omega and the variant
// forms theta1, phi1, sigma1, omega1 and Upsilon1), and the standard names
// of a symbol font's other glyphs (space, zero, parenleft, universal,
// infinity, arrowright ...). None for any other name.
std::optional<char32_t> LetterOfGlyphName(std::string_view name);

}  // namespace captrix
