/*
 * Connects the lighting window to the tool-window registry and to the effect dialogs' lighting
 * link; both forward to the lighting dialog's free functions.
 */
#include "effect_ui/lighting/sun_tool_module.h"

#include "effect_ui/lighting/sun_dialog.h"
#include "effect_ui/lighting/sun_values.h"
#include "resources/command_ids.h"
#include "shell/tool_windows/tool_window_registry.h"

namespace captrix {
namespace {

// The window's row in the tool-window registry.
constexpr ToolWindowRow kLightingWindowRow = ToolDialogRow(
    {.command = cmd::kLightingWindow,
     .menu = {"&Lighting", ToolWindowMenuSection::kEffectTools, 20},
     .hint = "Show/hide sun properties tool",
     .help = {"Lighting window",
              "Shows or hides the Lighting tool window, which edits the light of the 3D colour "
              "and bevel effects linked to it. A check mark shows while it is open. Windows "
              "menu."},
     .restore_order = 20},
    kSunDialogSettings);

}  // namespace

SunWindowModule::SunWindowModule() : ToolDialogModuleOf(kLightingWindowRow) {}

void SunWindowModule::Show(int show_flags, ToolWindowShow from) {
  ShowSunDialog(nullptr, show_flags,
                from == ToolWindowShow::kRestore ? kStartLights : CurrentLights());
}

void SunWindowLink::Show(QWidget* client, int flags, const ShownLights& lights) {
  // Forwarded unchanged; ShowSunDialog decides from `flags` whether `lights` are taken.
  ShowSunDialog(client, flags, lights);
}

void SunWindowLink::RemoveClient(QWidget* client) {
  RemoveSunClient(client);
}

// Reads the shared values, so it answers even while no lighting window is open.
ShownLights SunWindowLink::Current() const {
  return CurrentLights();
}

LightingEditors::LightingEditors() {
  // The module is registered before the link is installed; the destructor undoes both in the
  // opposite order.
  RegisterToolWindow(&module_);
  InstalledToolLinks().sun = &link_;
}

LightingEditors::~LightingEditors() {
  InstalledToolLinks().sun = nullptr;
  UnregisterToolWindow(&module_);
}

}  // namespace captrix
