#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace captrix {

// Letters written as a base letter and combining marks, as text from outside
// may be, and joined again, after Unicode's canonical decompositions of the
// Latin, Greek and Cyrillic letters.

// The canonical combining class of `c`: 0 for a letter that is no mark.
std::uint8_t CombiningClass(char32_t c);

// `letter` taken apart: its base letter, then its marks in canonical order;
// a letter Unicode does not take apart stays as it is.
std::u32string DecomposeLetter(char32_t letter);

// `text` with each letter joined with the marks after it wherever Unicode
// has one letter for them (canonical composition, NFC).
std::u32string ComposeLetters(std::u32string_view text);

}  // namespace captrix
