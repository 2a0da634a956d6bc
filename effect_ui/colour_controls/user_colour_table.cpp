/*
 * Returns the table of user colours that the controls read and write. While an application exists
 * this is its settings' table; otherwise it is a process-wide copy of the standard colours, and
 * edits to that copy never reach the settings.
 */
#include "effect_ui/colour_controls/user_colour_table.h"

#include "shell/application/captrix_app.h"

namespace captrix {
namespace {

std::array<std::uint32_t, kUserColorCount> g_user_colors = kStandardUserColors;

}  // namespace

std::array<std::uint32_t, kUserColorCount>& UserColorTable() {
  if (CaptrixApp* application = Application()) {
    return application->Settings().user_colors;
  }
  return g_user_colors;
}

}  // namespace captrix
