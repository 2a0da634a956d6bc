#pragma once

#include <optional>
#include <string>

namespace captrix {

// Letters a person does not see as themselves: spaces, which show as a gap,
// and the characters that draw nothing at all in running text (a soft
// hyphen, which only marks where a word processor may break a word, the
// zero-width spaces and joiners, the direction marks, a byte-order mark
// inside text, variation selectors). Text from web pages and word
// processors is full of the latter.

// Whether `letter` draws nothing in text: a title, which neither
// hyphenates, joins letters of joined scripts nor reorders text, leaves it
// out.
bool DrawsNothing(char32_t letter);

// The Unicode name of a letter that shows no ink of its own ("NO-BREAK
// SPACE", "ZERO WIDTH SPACE"), for saying which one is meant; none for a
// letter that shows as itself.
std::optional<std::string> UnseenLetterName(char32_t letter);

}  // namespace captrix
