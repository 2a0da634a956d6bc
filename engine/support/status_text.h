#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/support/message_format.h"

namespace captrix {

// The main window's status line: one process-wide text of at most 127
// characters, shown through the user-interface hooks (which show nothing
// while there is no status bar). User-interface thread only.
inline constexpr std::size_t kMaxStatusTextLength = 127;

// Formats a text, cuts it at 127 characters and shows it.
void SetStatusTextArgs(std::string_view format, std::span<const FormatArg> args);
// Formats a text and appends it to the status text while the total stays
// under 127 characters; otherwise clears the line and shows the new text
// alone, cut at 127.
void AppendStatusTextArgs(std::string_view format, std::span<const FormatArg> args);
// Blanks the status bar at once (127 blanks) and empties the status text.
void ClearStatusText();
// Repaints the status bar at once.
void UpdateStatusBar();
// The status text as last set.
std::string_view CurrentStatusText();

template <typename... Args>
void SetStatusText(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  SetStatusTextArgs(format, list);
}

template <typename... Args>
void AppendStatusText(std::string_view format, const Args&... args) {
  const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
  AppendStatusTextArgs(format, list);
}

}  // namespace captrix
