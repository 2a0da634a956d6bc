#include "effect_ui/gradient_tools/gradient_editors.h"

namespace captrix {

GradientEditors::GradientEditors() {
  RegisterFlatGradientTool(&flat_module_);
  RegisterLinearGradientTool(&linear_module_);
  InstalledToolLinks().flat_gradient = &flat_link_;
  InstalledToolLinks().linear_gradient = &linear_link_;
}

GradientEditors::~GradientEditors() {
  InstalledToolLinks().linear_gradient = nullptr;
  InstalledToolLinks().flat_gradient = nullptr;
  RegisterLinearGradientTool(nullptr);
  RegisterFlatGradientTool(nullptr);
}

}  // namespace captrix
