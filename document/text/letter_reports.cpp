#include "document/text/letter_reports.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "engine/support/message_format.h"
#include "engine/support/resource_strings.h"
#include "engine/support/status_text.h"
#include "platform/base/utf8.h"
#include "platform/fonts/letter_composition.h"
#include "platform/services/ui_hooks.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

// The status text last shown for look-alikes, so that a later clean
// insertion takes back only its own line.
std::string& LastLookAlikeText() {
  static std::string text;
  return text;
}

// Letters the person would not see as themselves: spaces, marks, controls.
bool ShownByCodeAlone(char32_t letter) {
  return letter <= 0x20 || letter == 0xA0 || (letter >= 0x2000 && letter <= 0x200F) ||
         letter == 0x202F || letter == 0x205F || letter == 0x3000 || CombiningClass(letter) != 0;
}

}  // namespace

void NoteLookAlike(std::vector<LookAlikeUse>& uses, char32_t letter, const WrittenLetter& written) {
  if (written.look_alike == 0 || std::ranges::any_of(uses, [letter](const LookAlikeUse& use) {
        return use.letter == letter;
      })) {
    return;
  }
  uses.push_back({letter, written.look_alike});
}

std::u32string UnwritableLetters(std::u32string_view letters, std::uint8_t charset) {
  std::u32string refused;
  for (const char32_t letter : letters) {
    if (letter >= 0x80 && refused.find(letter) == std::u32string::npos &&
        !WriteLetter(letter, charset)) {
      refused += letter;
    }
  }
  return refused;
}

std::string LetterForPerson(char32_t letter) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(letter));
  if (ShownByCodeAlone(letter)) {
    return code;
  }
  std::string shown = "'";
  AppendUtf8(shown, letter);
  return shown + "' (" + code + ')';
}

void ReportRefusedLetters(std::u32string_view refused) {
  std::string names;
  for (const char32_t letter : refused) {
    names += (names.empty() ? "" : ", ") + LetterForPerson(letter);
  }
  Ui().ShowMessageBox(nullptr, FormatMessageText(LoadResString(ids::kLettersRefused), {names}),
                      LoadResString(ids::kLettersRefusedCaption), mb::kOk | mb::kIconExclamation);
}

void ReportLookAlikes(std::span<const LookAlikeUse> uses) {
  std::string& last = LastLookAlikeText();
  if (uses.empty()) {
    if (!last.empty() && CurrentStatusText() == last) {
      ClearStatusText();
    }
    last.clear();
    return;
  }
  std::string letters;
  std::string look_alikes;
  for (const LookAlikeUse& use : uses) {
    letters += (letters.empty() ? "" : ", ") + LetterForPerson(use.letter);
    look_alikes += (look_alikes.empty() ? "" : ", ") + LetterForPerson(use.look_alike);
  }
  Ui().Beep(kBeepExclamation);
  SetStatusText(LoadResString(ids::kLettersAsLookAlikes), letters, look_alikes);
  last = std::string(CurrentStatusText());
}

}  // namespace captrix
