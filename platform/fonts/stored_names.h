#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace captrix {

// The one conversion of names. The names of objects, groups, styles and
// effects are kept as bytes of the ANSI code page (AnsiCodePage, the
// person's locale's), in memory as in the files, and stored names keep
// their bytes; whatever shows a name, or compares one with letters from
// outside, goes through here.

// `name` (bytes of the names' code page) as the UTF-8 letters it stands for.
std::string StoredNameUtf8(std::string_view name);

// UTF-8 `text` as a stored name, cut to at most `max_bytes` bytes without
// splitting a character; a letter names cannot hold becomes '?'.
std::string StoredNameFromUtf8(std::string_view text, std::size_t max_bytes);

// Whether names can hold `letter`.
bool NamesHold(char32_t letter);

// Whether two UTF-8 texts are the same letters when case is not looked at:
// each letter, joined with its marks first (a letter given as a base letter
// and combining marks is that letter), is compared by its simple case
// folding (upper case, then lower), which names every case pair of the
// names' code pages.
bool SameLettersIgnoringCase(std::string_view a, std::string_view b);

}  // namespace captrix
