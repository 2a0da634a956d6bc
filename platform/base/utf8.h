#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace captrix {

// UTF-8, the text of the platform's interfaces (file names, the system
// clipboard, fontconfig).

// The character that stands in for bytes that are no UTF-8.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Appends `c` encoded as UTF-8.
void AppendUtf8(std::string& out, char32_t c);

// The character that starts at `position` of `text`, moving `position` past
// it. A malformed or cut-off sequence, an over-long form, a surrogate or a
// value above U+10FFFF gives kReplacementCharacter and moves on by one byte.
// `position` must lie before the end.
char32_t NextUtf8(std::string_view text, std::size_t& position);

// True when the whole of `text` is well-formed UTF-8 (the empty text too).
bool IsValidUtf8(std::string_view text);

}  // namespace captrix
