/*
 * Formats texts and shows them as message boxes through the current UI hooks. An error code
 * selects its text from the string table at an offset from the error message base.
 */
#include "engine/support/messages.h"

#include "engine/core/errors.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"

namespace captrix {

void ShowErrorMessageArgs(int code, std::string_view caption, std::span<const FormatArg> args) {
  // These two codes, and any code outside the Errors range, return without a beep or a box.
  if (code < Errors::kFirst || code > Errors::kLast || code == Errors::kUserCancelled ||
      code == Errors::kDoneAlready) {
    return;
  }
  const std::string text = FormatMessageText(LoadResString(ids::kErrorMessageBase + code), args);
  UiHooks& ui = Ui();
  ui.Beep(kBeepExclamation);
  ui.ShowMessageBox(nullptr, text, caption, mb::kOk | mb::kIconExclamation);
}

void ShowFileErrorMessage(int code, std::string_view caption, std::string_view name,
                          std::string_view why) {
  // There is no range check here, so any code is looked up; the name is the message's only
  // argument.
  const std::array<FormatArg, 1> args{FormatArg(name)};
  std::string text = FormatMessageText(LoadResString(ids::kErrorMessageBase + code), args);
  text += '\n';
  text += why;
  UiHooks& ui = Ui();
  ui.Beep(kBeepExclamation);
  ui.ShowMessageBox(nullptr, text, caption, mb::kOk | mb::kIconExclamation);
}

int MessageBoxFmtArgs(WindowHandle owner, std::string_view caption, unsigned style,
                      std::string_view format, std::span<const FormatArg> args) {
  // The result is whatever the hooks return; while messages are held, that is the style's default
  // button.
  return Ui().ShowMessageBox(owner, FormatMessageText(format, args), caption, style);
}

void InfoMessageBoxArgs(std::string_view caption, std::string_view format,
                        std::span<const FormatArg> args) {
  Ui().ShowMessageBox(nullptr, FormatMessageText(format, args), caption,
                      mb::kOk | mb::kIconInformation);
}

}  // namespace captrix
