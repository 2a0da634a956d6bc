#pragma once

#include <array>
#include <string_view>

#include "engine/support/message_format.h"
// The status line stayed here when it moved to a file of its own.
#include "engine/support/status_text.h"
#include "platform/services/ui_hooks.h"

namespace captrix {

// Shows the message of `Errors` code `code` (string-table entry 5000 + code
// formatted with `args`) in a box on the active window, with the exclamation
// beep and icon. Codes outside 1..59, "User cancelled an action"
// (Errors::kUserCancelled) and "It have been done already"
// (Errors::kDoneAlready) show nothing.
void ShowErrorMessageArgs(int code, std::string_view caption, std::span<const FormatArg> args);

// As ShowErrorMessage of a message that takes a file name, `name`, with
// `why` the file could not be used on a line of its own below it.
void ShowFileErrorMessage(int code, std::string_view caption, std::string_view name,
                          std::string_view why);

// Shows a formatted message box on `owner` with `caption` and `style`,
// without a beep; returns the button pressed.
int MessageBoxFmtArgs(WindowHandle owner, std::string_view caption, unsigned style,
                      std::string_view format, std::span<const FormatArg> args);

// Shows a formatted message box with the information icon on the active
// window, without a beep.
void InfoMessageBoxArgs(std::string_view caption, std::string_view format,
                        std::span<const FormatArg> args);

template <typename... Args>
void ShowErrorMessage(int code, std::string_view caption, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  ShowErrorMessageArgs(code, caption, list);
}

template <typename... Args>
int MessageBoxFmt(WindowHandle owner, std::string_view caption, unsigned style,
                  std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  return MessageBoxFmtArgs(owner, caption, style, format, list);
}

template <typename... Args>
void InfoMessageBox(std::string_view caption, std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  InfoMessageBoxArgs(caption, format, list);
}

}  // namespace captrix
