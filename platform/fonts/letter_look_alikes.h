#pragma once

#include <optional>

namespace captrix {

// For a letter that no code page holds, the letter that looks like it and
// means the same in running text: a sign from mathematics or typesetting
// given as the plain one (MINUS SIGN as '-', NARROW NO-BREAK SPACE as a
// no-break space, PRIME as an apostrophe). None where no such letter exists
// (an emoji, a letter of a script no font has).
std::optional<char32_t> LookAlikeLetter(char32_t letter);

}  // namespace captrix
