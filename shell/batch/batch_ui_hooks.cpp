/*
 * Stands in for the user interface during a batch run; the constructor reads the current hooks
 * into previous_ before installing itself, and the destructor puts them back, so instances must
 * end in reverse order of creation.
 */
#include "shell/batch/batch_ui_hooks.h"

#include "shell/batch/batch_run.h"

namespace captrix {

BatchUiHooks::BatchUiHooks() : previous_(&Ui()) {
  InstallUiHooks(this);
}

BatchUiHooks::~BatchUiHooks() {
  InstallUiHooks(previous_);
}

int BatchUiHooks::ShowMessageBox(WindowHandle, std::string_view text, std::string_view caption,
                                 unsigned style) {
  ShowInBatchReport(caption, text);
  // The dialog is never shown, so the run goes on as if the style's default button were pressed.
  return mb::DefaultButton(style);
}

void BatchUiHooks::Beep(unsigned) {}

void BatchUiHooks::ShowStatusText(std::string_view) {}

void BatchUiHooks::SetWaitCursor(bool) {}

void BatchUiHooks::PostToUiThread(std::function<void()> task) {
  // Posted tasks and window moves go to the headless hooks this object holds.
  headless_.PostToUiThread(std::move(task));
}

void BatchUiHooks::SetWindowPosition(WindowHandle window, int x, int y, int width, int height,
                                     unsigned flags) {
  headless_.SetWindowPosition(window, x, y, width, height, flags);
}

}  // namespace captrix
