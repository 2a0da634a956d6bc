#pragma once

#include <QWidget>

#include "shell/tool_dialogs/tool_dialog.h"
#include "shell/tool_windows/tool_window_modules.h"

namespace captrix {

// The registry's view of a tool dialog shown without parameters, made of
// its module's own operations: the open window (kOpen), forgetting it
// (kForget) and showing it for a client (kShow, given no value, so that it
// keeps or takes its remembered one), from the menu and the restore
// alike. User-interface thread only.
template <typename DialogType, typename Value, DialogType* (*kOpen)(),
          void (*kForget)(const DialogType*), DialogType* (*kShow)(QWidget*, int, const Value*)>
class RememberingToolModuleOf final : public ToolWindowModule {
 public:
  using ToolWindowModule::ToolWindowModule;
  QWidget* Window() const override { return kOpen(); }
  TToolDialog* Dialog() const override { return kOpen(); }
  void ResetWindow() override { kForget(kOpen()); }
  void Show(int show_flags, ToolWindowShow /*from*/) override {
    kShow(nullptr, show_flags, nullptr);
  }
};

}  // namespace captrix
