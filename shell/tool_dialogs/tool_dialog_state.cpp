#include "shell/tool_dialogs/tool_dialog_state.h"

#include <algorithm>

#include "shell/tool_dialogs/show_commands.h"

namespace captrix {

ShowEffect ShowEffectOf(int show_command) {
  switch (show_command) {
    case kSwShowNormal:
    case kSwShowNoActivate:
    case kSwShow:
    case kSwShowNa:
    case kSwShowDefault:
      return ShowEffect::kShow;
    case kSwShowMinimized:
    case kSwMinimize:
    case kSwShowMinNoActive:
      return ShowEffect::kMinimize;
    case kSwHide:
      return ShowEffect::kHide;
    default:
      return ShowEffect::kNone;
  }
}

std::uint32_t FlagsAfterShowCommand(std::uint32_t flags, int show_command) {
  switch (ShowEffectOf(show_command)) {
    case ShowEffect::kShow:
      return (flags & ~kTdIconic) | kTdVisible;
    case ShowEffect::kMinimize:
      return flags | kTdIconic | kTdVisible;
    case ShowEffect::kHide:
      return flags & ~kTdVisible;
    case ShowEffect::kNone:
      break;
  }
  return flags;
}

std::uint32_t FlagsAfterSysCommand(std::uint32_t flags, int sys_command) {
  // The whole command is compared: one with its low bits set is another.
  switch (sys_command) {
    case kScMinimize:
      return flags | kTdVisible | kTdIconic;
    case kScRestore:
      return (flags | kTdVisible) & ~kTdIconic;
    default:
      return flags;
  }
}

Rect NormalizePlacement(const Rect& current, const Rect& normal, const Rect& screen) {
  const std::int64_t width = normal.Width();
  const std::int64_t height = normal.Height();
  // The upper limit first, then the margin of 1, which wins for a window
  // larger than the screen.
  const std::int64_t left = std::max<std::int64_t>(
      std::min<std::int64_t>(current.left, std::int64_t{screen.right} - width - 1),
      std::int64_t{screen.left} + 1);
  const std::int64_t top = std::max<std::int64_t>(
      std::min<std::int64_t>(current.top, std::int64_t{screen.bottom} - height - 1),
      std::int64_t{screen.top} + 1);
  return Offset(Rect{0, 0, normal.Width(), normal.Height()}, left, top);
}

int DefaultToolPosition(int creation, int screen_size) {
  return std::max(0, std::min(creation, screen_size - 10));
}

}  // namespace captrix
