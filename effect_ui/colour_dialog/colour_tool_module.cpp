/*
 * Connects the colour window to the rest of the program. ColourToolModule gives the tool-window
 * registry its row, which holds the menu entry, the hint, the help and the restore order. It opens
 * the window through ShowColorDialog and forwards modal colour choices to RunModalColorWindow.
 * ColourEditors registers that module and installs RunGridColorWindow as the grid's colour dialog
 * for as long as it lives.
 */
#include "effect_ui/colour_dialog/colour_tool_module.h"

#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "effect_ui/colour_dialog/show_colour_dialog.h"
#include "resources/command_ids.h"
#include "shell/options/grid_color_dialog.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_windows/tool_window_registry.h"

namespace captrix {
namespace {

// The window's row in the tool-window registry.
constexpr ToolWindowRow kColourWindowRow = ToolDialogRow(
    {.command = cmd::kColorWindow,
     .menu = {"&Color", ToolWindowMenuSection::kEffectTools, 10},
     .hint = "Show/hide color dialog tool",
     .help = {"Color window",
              "Shows or hides the Color tool window, which edits the colour and opacity of the "
              "effect colour box linked to it. A check mark shows while it is open. Windows menu."},
     .restore_order = 10},
    kColorDialogSettings);
// The menu and the restore open the window with no colour of a client's.
constexpr std::uint32_t kNoColour = 0;

}  // namespace

ColourToolModule::ColourToolModule() : ToolDialogModuleOf(kColourWindowRow) {}

void ColourToolModule::Show(int show_flags, ToolWindowShow /*from*/) {
  // The window is opened with no client and colour 0, whatever the `from` argument says.
  ShowColorDialog(nullptr, show_flags, kNoColour, kColorToolResource, kToolWindowFlags, false);
}

std::optional<std::uint32_t> ColourToolModule::RunModalColorDialog(QWidget* parent,
                                                                   std::uint32_t colour) {
  return RunModalColorWindow(parent, colour);
}

ColourEditors::ColourEditors() {
  // `module_` is already constructed when this body runs, so the registry receives a live object.
  RegisterToolWindow(&module_);
  InstallGridColorDialog(&RunGridColorWindow);
}

ColourEditors::~ColourEditors() {
  // Teardown runs in the reverse order of setup. It also runs before `module_` is destroyed, so
  // the registry never holds a dead pointer.
  InstallGridColorDialog(nullptr);
  UnregisterToolWindow(&module_);
}

}  // namespace captrix
