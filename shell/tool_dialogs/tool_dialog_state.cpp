/*
 * Works out what show commands and title-bar commands do to a tool dialog's visible and iconic
 * flags, and where a tool dialog stands: its restored rectangle held on the screen, or its default
 * position. The functions keep no state; each takes flags or rectangles and returns the new value.
 */
#include "shell/tool_dialogs/tool_dialog_state.h"

#include <algorithm>

#include "shell/support/window_places.h"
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

// Only kTdVisible and kTdIconic change and the behaviour bits pass through; for example
// kToolWindowFlags 0x1B with kSwHide gives 0x1A, and with kSwShowNormal gives 0x19.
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
  return HeldOnScreen(current.left, current.top, PlaceSize{normal.Width(), normal.Height()}, screen,
                      kToolScreenMargin);
}

// For example, a creation position of 900 on a screen 800 wide gives 790, and a negative one gives
// 0; a screen under 10 wide also gives 0.
int DefaultToolPosition(int creation, int screen_size) {
  return std::max(0, std::min(creation, screen_size - 10));
}

}  // namespace captrix
