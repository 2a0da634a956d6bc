#pragma once

#include <optional>

namespace captrix {

// The letter written for `letter` where the script it is put in lacks it:
// the platform's best-fit conversion of text into a code page, as a word
// processor uses it to write a document's letters in a font's code page
// (see letter_look_alikes.cpp for its rows). None where there is no such
// letter (an emoji, a letter of a script no font has).
std::optional<char32_t> LookAlikeLetter(char32_t letter);

}  // namespace captrix
