/*
 * Gates the objects tree window on how the program started: it is made or shown only when an
 * application exists and its show command is neither hidden nor minimised.
 */
#include "shell/tool_windows/tool_window_modules.h"

#include "shell/application/captrix_app.h"

namespace captrix {

bool ProgramStartedHiddenOrMinimized() {
  const CaptrixApp* application = Application();
  return application != nullptr && (application->ShowCommand() == kShowHidden ||
                                    application->ShowCommand() == kShowMinimized);
}

void TreeWindowModule::ShowTreeWindow(TTreeManager* manager) {
  if (!ProgramStartedHiddenOrMinimized()) {
    CreateOrShow(manager);
  }
}

}  // namespace captrix
