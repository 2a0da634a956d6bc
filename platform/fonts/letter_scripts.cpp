#include "platform/fonts/letter_scripts.h"

#include <bit>
#include <iterator>
#include <string_view>

#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"
#include "platform/fonts/letter_look_alikes.h"
#include "platform/fonts/unseen_letters.h"

namespace captrix {
namespace {

// Character sets tried for a letter that the one asked for cannot hold,
// after that of the ANSI code page, by how widely they are used.
constexpr std::uint8_t kFallbackCharsets[] = {0,   204, 238, 161, 162, 186, 177,
                                              178, 222, 163, 128, 134, 129, 136};

std::optional<std::uint16_t> CodeIn(std::uint8_t charset, char32_t letter) {
  return UnicodeToCode(CodePageOfCharset(charset), letter);
}

// The character sets tried for a letter, in order: the one asked for, that
// of the ANSI code page, then the others.
template <typename Try>
auto FirstCharset(std::uint8_t charset, Try&& attempt) -> decltype(attempt(charset)) {
  if (auto found = attempt(charset)) {
    return found;
  }
  const std::uint8_t ansi = CharsetOfCodePage(AnsiCodePage());
  if (auto found = attempt(ansi)) {
    return found;
  }
  for (const std::uint8_t other : kFallbackCharsets) {
    if (auto found = attempt(other)) {
      return found;
    }
  }
  return {};
}

// `letter` as a base letter and combining marks that one code page holds,
// as few marks as can be: the base letter takes as many of the letter's
// marks as some letter of that code page has.
std::optional<WrittenLetter> WriteWithMarks(char32_t letter, std::uint8_t charset) {
  const std::u32string parts = DecomposeLetter(letter);
  const std::size_t mark_count = parts.size() - 1;
  if (mark_count == 0 || mark_count > 4) {
    return std::nullopt;
  }
  const unsigned all = (1u << mark_count) - 1;
  for (int joined = static_cast<int>(mark_count) - 1; joined >= 0; --joined) {
    for (unsigned chosen = all; chosen + 1 != 0; --chosen) {
      if (std::popcount(chosen) != joined) {
        continue;
      }
      std::u32string base(1, parts[0]);
      std::u32string marks;
      for (std::size_t i = 0; i < mark_count; ++i) {
        ((chosen >> i & 1u) != 0 ? base : marks) += parts[i + 1];
      }
      base = ComposeLetters(base);
      if (base.size() != 1) {
        continue;
      }
      const auto written = FirstCharset(charset, [&](std::uint8_t set) {
        std::optional<WrittenLetter> made = WrittenLetter{set, {}, {}};
        for (const char32_t part : base + marks) {
          const std::optional<std::uint16_t> code = CodeIn(set, part);
          if (!code) {
            return std::optional<WrittenLetter>();
          }
          made->codes += static_cast<char16_t>(*code);
        }
        return made;
      });
      if (written) {
        return written;
      }
    }
  }
  return std::nullopt;
}

// `letter` itself, as one code or as a base letter and marks.
std::optional<WrittenLetter> WriteItself(char32_t letter, std::uint8_t charset) {
  if (const std::optional<ScriptLetter> placed = PlaceLetter(letter, charset)) {
    return WrittenLetter{
        placed->charset, std::u16string(1, static_cast<char16_t>(placed->code)), {}};
  }
  return WriteWithMarks(letter, charset);
}

// `letters` all in one script, the scripts tried as for one letter.
std::optional<WrittenLetter> WriteLetters(std::u32string_view letters, std::uint8_t charset) {
  if (letters.size() == 1) {
    return WriteItself(letters[0], charset);
  }
  return FirstCharset(charset, [letters](std::uint8_t set) -> std::optional<WrittenLetter> {
    WrittenLetter made{set, {}, {}};
    for (const char32_t letter : letters) {
      const std::optional<std::uint16_t> code = CodeIn(set, letter);
      if (!code) {
        return std::nullopt;
      }
      made.codes += static_cast<char16_t>(*code);
    }
    return made;
  });
}

}  // namespace

std::optional<WrittenLetter> WriteLetter(char32_t letter, std::uint8_t charset) {
  if (DrawsNothing(letter)) {
    return WrittenLetter{charset, {}, {}, true};
  }
  std::optional<WrittenLetter> written = WriteItself(letter, charset);
  if (written && written->charset == charset) {
    return written;
  }
  // Where the box's script lacks a letter, its look-alike in that script
  // comes before the letter itself in another (a hyphen is '-', not a
  // Japanese character), as converting text to a code page gives it.
  // A symbol font's ASCII codes are its symbols, not the plain signs.
  const std::uint8_t like_charset =
      CodePageOfCharset(charset) == kSymbolCodePage ? CharsetOfCodePage(AnsiCodePage()) : charset;
  if (const std::optional<char32_t> like = LookAlikeLetter(letter)) {
    if (std::optional<WrittenLetter> alike = WriteItself(*like, like_charset)) {
      alike->look_alike = std::u32string(1, *like);
      return alike;
    }
  }
  if (written) {
    return written;
  }
  // No script holds the letter: its best fit, where a script holds that.
  for (const std::u32string& fit : BestFitLetters(letter)) {
    if (std::optional<WrittenLetter> fitted = WriteLetters(fit, like_charset)) {
      fitted->look_alike = fit;
      return fitted;
    }
  }
  return std::nullopt;
}

std::optional<char32_t> LetterOfCode(std::uint8_t charset, std::uint16_t code) {
  return CodeToUnicode(CodePageOfCharset(charset), code);
}

std::optional<ScriptLetter> PlaceLetter(char32_t letter, std::uint8_t charset) {
  if (CodePageOfCharset(charset) == kSymbolCodePage && letter >= 0x20 && letter < 0x7F) {
    return ScriptLetter{charset, static_cast<std::uint16_t>(letter)};
  }
  return FirstCharset(charset, [letter](std::uint8_t set) -> std::optional<ScriptLetter> {
    if (const std::optional<std::uint16_t> code = CodeIn(set, letter)) {
      return ScriptLetter{set, *code};
    }
    return std::nullopt;
  });
}

}  // namespace captrix
