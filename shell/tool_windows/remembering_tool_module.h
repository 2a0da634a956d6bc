#pragma once

#include <QWidget>

#include "shell/tool_dialogs/tool_dialog.h"
#include "shell/tool_windows/tool_window_modules.h"

namespace captrix {

// The registry's view of a tool dialog's one window, made of its module's
// own operations: the open window (kOpen) and forgetting it (kForget). A
// module derives from it and adds its own Show. User-interface thread only.
template <typename DialogType, DialogType* (*kOpen)(), void (*kForget)(const DialogType*)>
class ToolDialogModuleOf : public ToolWindowModule {
 public:
  using ToolWindowModule::ToolWindowModule;
  QWidget* Window() const override { return kOpen(); }
  TToolDialog* Dialog() const override { return kOpen(); }
  void ResetWindow() override { kForget(kOpen()); }
};

// A tool dialog shown without parameters (kShow, given no value, so that
// it keeps or takes its remembered one), from the menu and the restore
// alike. User-interface thread only.
template <typename DialogType, typename Value, DialogType* (*kOpen)(),
          void (*kForget)(const DialogType*), DialogType* (*kShow)(QWidget*, int, const Value*)>
class RememberingToolModuleOf final : public ToolDialogModuleOf<DialogType, kOpen, kForget> {
 public:
  using ToolDialogModuleOf<DialogType, kOpen, kForget>::ToolDialogModuleOf;
  void Show(int show_flags, ToolWindowShow /*from*/) override {
    kShow(nullptr, show_flags, nullptr);
  }
};

}  // namespace captrix
