#pragma once

#include "effect_ui/flat_gradient_window/flat_gradient_module.h"
#include "effect_ui/linear_gradient_window/linear_gradient_module.h"
#include "shell/tool_windows/tool_window_registry.h"

namespace captrix {

// Registers the 4-point and the linear gradient windows with the
// tool-window registry and as the gradient effects' links
// for its lifetime; the program's assembly holds one. User-interface thread
// only.
class GradientEditors {
 public:
  GradientEditors();
  ~GradientEditors();
  GradientEditors(const GradientEditors&) = delete;
  GradientEditors& operator=(const GradientEditors&) = delete;

 private:
  FlatGradientToolModule flat_module_{kFlatGradientWindowRow};
  LinearGradientToolModule linear_module_{kLinearGradientWindowRow};
  FlatGradientWindowLink flat_link_;
  LinearGradientWindowLink linear_link_;
};

}  // namespace captrix
