/*
 * Decides whether a tool window's show operation takes the value its caller passes, and picks the
 * tool windows' parent; both read the application object, which may be absent.
 */
#include "shell/tool_dialogs/tool_show_rules.h"

#include <QWidget>

#include "shell/application/app_settings.h"
#include "shell/application/captrix_app.h"
#include "shell/frame/main_frame.h"
#include "shell/tool_dialogs/tool_dialog_state.h"

namespace captrix {

bool TakesPassedValue(int flags, const QWidget* open) {
  if ((flags & kShowTakesValue) != 0) {
    return true;
  }
  CaptrixApp* application = Application();
  // With no application, the option counts as off, so a missing or hidden window takes the value.
  const bool double_click_only =
      application != nullptr && application->Settings().change_tool_state_by_dbl_clk;
  return !double_click_only && (open == nullptr || !open->isVisible());
}

QWidget* ToolWindowParent(QWidget* fallback) {
  const CaptrixApp* application = Application();
  QWidget* main_window = application != nullptr ? application->MainWindow() : nullptr;
  return main_window != nullptr ? main_window : fallback;
}

}  // namespace captrix
