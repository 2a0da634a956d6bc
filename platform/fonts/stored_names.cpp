#include "platform/fonts/stored_names.h"

#include <locale.h>  // NOLINT(modernize-deprecated-headers): newlocale and towlower_l

#include <clocale>
#include <cwctype>

#include "platform/base/utf8.h"
#include "platform/fonts/code_page.h"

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
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (FoldCase(NextUtf8(a, i)) != FoldCase(NextUtf8(b, j))) {
      return false;
    }
  }
  return i == a.size() && j == b.size();
}

}  // namespace captrix
