#include "platform/fonts/letter_scripts.h"

#include <iterator>

#include "platform/fonts/code_page.h"

namespace captrix {
namespace {

// Character sets tried for a letter that the one asked for cannot hold,
// after that of the ANSI code page, by how widely they are used.
constexpr std::uint8_t kFallbackCharsets[] = {0,   204, 238, 161, 162, 186, 177,
                                              178, 222, 163, 128, 134, 129, 136};

std::optional<std::uint16_t> CodeIn(std::uint8_t charset, char32_t letter) {
  return UnicodeToCode(CodePageOfCharset(charset), letter);
}

}  // namespace

std::optional<char32_t> LetterOfCode(std::uint8_t charset, std::uint16_t code) {
  return CodeToUnicode(CodePageOfCharset(charset), code);
}

std::optional<ScriptLetter> PlaceLetter(char32_t letter, std::uint8_t charset) {
  if (CodePageOfCharset(charset) == kSymbolCodePage && letter >= 0x20 && letter < 0x7F) {
    return ScriptLetter{charset, static_cast<std::uint16_t>(letter)};
  }
  if (const std::optional<std::uint16_t> code = CodeIn(charset, letter)) {
    return ScriptLetter{charset, *code};
  }
  const std::uint8_t ansi = CharsetOfCodePage(AnsiCodePage());
  for (int i = -1; i < static_cast<int>(std::size(kFallbackCharsets)); ++i) {
    const std::uint8_t other = i < 0 ? ansi : kFallbackCharsets[i];
    if (const std::optional<std::uint16_t> code = CodeIn(other, letter)) {
      return ScriptLetter{other, *code};
    }
  }
  return std::nullopt;
}

}  // namespace captrix
