#pragma once

#include "platform/services/ui_hooks.h"

namespace captrix {

// The user interface of a batch run, where no one is at the screen: a
// message box is answered with its default button and its words go into
// the report of the line that showed it (ShowInBatchReport); status texts,
// beeps and the wait cursor are left out; posted tasks run at once.
// Installed while it lives, the hooks before it given back after.
// User-interface thread only.
class BatchUiHooks final : public UiHooks {
 public:
  BatchUiHooks();
  ~BatchUiHooks() override;
  BatchUiHooks(const BatchUiHooks&) = delete;
  BatchUiHooks& operator=(const BatchUiHooks&) = delete;

  int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                     unsigned style) override;
  void Beep(unsigned kind) override;
  void ShowStatusText(std::string_view text) override;
  void SetWaitCursor(bool waiting) override;
  void PostToUiThread(std::function<void()> task) override;
  void SetWindowPosition(WindowHandle window, int x, int y, int width, int height,
                         unsigned flags) override;

 private:
  HeadlessUiHooks headless_;
  UiHooks* previous_;
};

}  // namespace captrix
