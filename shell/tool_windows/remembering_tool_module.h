#pragma once

#include <QWidget>

#include "shell/tool_dialogs/tool_dialog.h"
#include "shell/tool_windows/tool_window_modules.h"

namespace captrix {

// The registry's view of a tool window shown without parameters, made of
// its module's own operations: the open window (kOpen), forgetting it
// (kForget) and showing it for a client (kShow, given no value, so that it
// keeps or takes its remembered one). User-interface thread only.
template <typename DialogType, typename Value, DialogType* (*kOpen)(),
          void (*kForget)(const DialogType*), DialogType* (*kShow)(QWidget*, int, const Value*)>
class RememberingToolModuleOf final : public RememberingToolModule {
 public:
  QWidget* Window() const override { return kOpen(); }
  TToolDialog* Dialog() const override { return kOpen(); }
  void ResetWindow() override { kForget(kOpen()); }
  void ShowWithRememberedParameters(QWidget* client, int flags) override {
    kShow(client, flags, nullptr);
  }
};

}  // namespace captrix
