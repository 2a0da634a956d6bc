/*
 * The constructor registers both gradient window modules and then installs both links; the
 * destructor clears the links first and unregisters the modules in the opposite order.
 */
#include "effect_ui/gradient_tools/gradient_editors.h"

namespace captrix {

GradientEditors::GradientEditors() {
  RegisterToolWindow(&flat_module_);
  RegisterToolWindow(&linear_module_);
  InstalledToolLinks().flat_gradient = &flat_link_;
  InstalledToolLinks().linear_gradient = &linear_link_;
}

GradientEditors::~GradientEditors() {
  InstalledToolLinks().linear_gradient = nullptr;
  InstalledToolLinks().flat_gradient = nullptr;
  UnregisterToolWindow(&linear_module_);
  UnregisterToolWindow(&flat_module_);
}

}  // namespace captrix
