/*
 * Reports a left-out letter: an exclamation beep, then a status message showing the letter in
 * UTF-8 together with its numeric code.
 */
#include "document/text/refused_letter.h"

#include <cstdint>
#include <string>

#include "engine/support/resource_strings.h"
#include "engine/support/status_text.h"
#include "platform/base/utf8.h"
#include "platform/services/ui_hooks.h"
#include "resources/string_ids.h"

namespace captrix {

void ReportRefusedLetter(char32_t letter) {
  std::string shown;
  AppendUtf8(shown, letter);
  Ui().Beep(kBeepExclamation);
  SetStatusText(LoadResString(ids::kLetterInNoScript), shown, static_cast<std::uint32_t>(letter));
}

}  // namespace captrix
