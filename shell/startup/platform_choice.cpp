/*
 * Settles, before Qt is made, whether the named platform list can start. It walks the
 * ';'-separated entries until one can start, asking a display only when its entry comes up. When
 * no entry names a plug-in, either display will do. Failing that, a batch run goes offscreen and a
 * window start has no display.
 */
#include "shell/startup/platform_choice.h"

namespace captrix {
namespace {

// Whether the entry `name` (a plug-in name, its parameters cut off) can
// start.
bool EntryCanStart(std::string_view name, const DisplayAnswers& answers) {
  if (name == "xcb") {
    return answers.x_server();
  }
  if (name.starts_with("wayland")) {
    return answers.wayland();
  }
  return true;
}

}  // namespace

PlatformStart ChoosePlatformStart(std::string_view platform, bool batch,
                                  const DisplayAnswers& answers) {
  bool named = false;
  bool can_start = false;
  // The walk stops at the first entry that can start: "xcb;offscreen" with no X server asks the X
  // server once, then starts as offscreen.
  while (!can_start && !platform.empty()) {
    const std::size_t end = platform.find(';');
    const std::string_view entry = platform.substr(0, end);
    platform = end == std::string_view::npos ? std::string_view() : platform.substr(end + 1);
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (!name.empty()) {
      named = true;
      can_start = EntryCanStart(name, answers);
    }
  }
  // Entries with empty names only, as ";;" or ":arg", count as nothing named: Qt picks a display
  // platform itself.
  if (!named) {
    can_start = answers.wayland() || answers.x_server();
  }
  if (can_start) {
    return PlatformStart::kAsChosen;
  }
  return batch ? PlatformStart::kOffscreen : PlatformStart::kNoDisplay;
}

}  // namespace captrix
