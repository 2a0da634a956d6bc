#include "platform/fonts/stored_names.h"

#include <locale.h>  // NOLINT(modernize-deprecated-headers): newlocale and towlower_l

#include <algorithm>
#include <clocale>
#include <cwctype>
#include <string>

#include "platform/base/utf8.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/letter_composition.h"

namespace captrix {
namespace {

// The letters' case as Unicode knows it, whatever locale the process runs
// in: the built-in UTF-8 locale's tables.
locale_t UnicodeCaseLocale() {
  static const locale_t locale = [] {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      if (const locale_t found = newlocale(LC_CTYPE_MASK, name, nullptr)) {
        return found;
      }
    }
    return static_cast<locale_t>(nullptr);
  }();
  return locale;
}

char32_t FoldCase(char32_t letter) {
  const locale_t locale = UnicodeCaseLocale();
  if (letter < 0x80 || locale == nullptr) {
    return letter >= U'A' && letter <= U'Z' ? letter + (U'a' - U'A') : letter;
  }
  const auto wide = static_cast<wint_t>(letter);
  return static_cast<char32_t>(towlower_l(towupper_l(wide, locale), locale));
}

// The letters of UTF-8 `text`, each joined with the marks after it where
// Unicode has one letter for them: Ł, o, COMBINING ACUTE ACCENT, d, z,
// COMBINING ACUTE ACCENT is the name "Łódź".
std::u32string ComposedLetters(std::string_view text) {
  std::u32string letters;
  for (std::size_t i = 0; i < text.size();) {
    letters += NextUtf8(text, i);
  }
  return ComposeLetters(letters);
}

}  // namespace

std::string StoredNameUtf8(std::string_view name) {
  return CodePageToUtf8(AnsiCodePage(), name);
}

std::string StoredNameFromUtf8(std::string_view text, std::size_t max_bytes) {
  const int code_page = AnsiCodePage();
  return std::string(CutCodePageText(Utf8ToCodePage(code_page, text), max_bytes, code_page));
}

bool NamesHold(char32_t letter) {
  return letter < 0x80 || UnicodeToCode(AnsiCodePage(), letter).has_value();
}

bool SameLettersIgnoringCase(std::string_view a, std::string_view b) {
  const std::u32string first = ComposedLetters(a);
  const std::u32string second = ComposedLetters(b);
  return std::ranges::equal(first, second, {}, FoldCase, FoldCase);
}

}  // namespace captrix
