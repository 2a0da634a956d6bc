#include "effect_ui/colour_dialog/colour_tool_module.h"

#include "effect_ui/colour_dialog/new_colour_dialog.h"
#include "effect_ui/colour_dialog/show_colour_dialog.h"
#include "shell/options/grid_color_dialog.h"

namespace captrix {

QWidget* ColourToolModule::Window() const {
  return OpenColorDialog();
}

TToolDialog* ColourToolModule::Dialog() const {
  return OpenColorDialog();
}

void ColourToolModule::ResetWindow() {
  ForgetColorDialog(OpenColorDialog());
}

void ColourToolModule::ShowColorDialog(QWidget* client, int flags, std::uint32_t colour,
                                       int resource_id, std::uint32_t dialog_flags, bool recreate) {
  captrix::ShowColorDialog(client, flags, colour, resource_id, dialog_flags, recreate);
}

std::optional<std::uint32_t> ColourToolModule::RunModalColorDialog(QWidget* parent,
                                                                   std::uint32_t colour) {
  return RunModalColorWindow(parent, colour);
}

ColourEditors::ColourEditors() {
  RegisterColorTool(&module_);
  InstallGridColorDialog(&RunGridColorWindow);
}

ColourEditors::~ColourEditors() {
  InstallGridColorDialog(nullptr);
  RegisterColorTool(nullptr);
}

}  // namespace captrix
