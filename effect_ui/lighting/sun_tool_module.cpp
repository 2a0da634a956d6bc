#include "effect_ui/lighting/sun_tool_module.h"

#include "effect_ui/lighting/sun_dialog.h"
#include "effect_ui/lighting/sun_values.h"

namespace captrix {

QWidget* SunWindowModule::Window() const {
  return OpenSunDialog();
}

TToolDialog* SunWindowModule::Dialog() const {
  return OpenSunDialog();
}

void SunWindowModule::ResetWindow() {
  ForgetSunDialog(OpenSunDialog());
}

void SunWindowModule::ShowSunDialog(QWidget* client, int flags,
                                    const std::optional<LightParameters>& light) {
  // The registry passes the values in the order the window shows them.
  captrix::ShowSunDialog(client, flags, light.value_or(CurrentLights()));
}

void SunWindowLink::Show(QWidget* client, int flags, const ShownLights& lights) {
  ShowSunDialog(client, flags, lights);
}

void SunWindowLink::RemoveClient(QWidget* client) {
  RemoveSunClient(client);
}

ShownLights SunWindowLink::Current() const {
  return CurrentLights();
}

LightingEditors::LightingEditors() {
  RegisterSunTool(&module_);
  InstalledToolLinks().sun = &link_;
}

LightingEditors::~LightingEditors() {
  InstalledToolLinks().sun = nullptr;
  RegisterSunTool(nullptr);
}

}  // namespace captrix
