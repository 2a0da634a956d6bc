#pragma once

#include <optional>
#include <string>
#include <vector>

namespace captrix {

// The letter written for `letter` where the script it is put in lacks it:
// the platform's best-fit conversion of text into a code page, as a word
// processor uses it to write a document's letters in a font's code page
// (see letter_look_alikes.cpp for its rows). None where there is no such
// letter (an emoji, a letter of a script no font has).
std::optional<char32_t> LookAlikeLetter(char32_t letter);

// The letters the best-fit conversion writes for `letter` where no script
// holds it nor a look-alike of it, best first: a letter with marks as the
// letter with fewer (Welsh ŵ as w, Bulgarian ѝ as и), polytonic Greek as
// monotonic (ᾶ as ά, ἀ as α), a digraph letter as its two letters (ǅ as
// Dž), and the few rows of letters Unicode takes apart into nothing (see
// letter_look_alikes.cpp). Empty where there is none (an emoji).
std::vector<std::u32string> BestFitLetters(char32_t letter);

}  // namespace captrix
