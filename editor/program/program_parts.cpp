/*
 * Builds the shell's services out of this object's own parts, so every pointer and the bound
 * dialog call refer into it.
 */
#include "editor/program/program_parts.h"

#include <functional>

#include "shell/about/start_dialog.h"

namespace captrix {

ShellServices ProgramParts::Services() {
  ShellServices services;
  services.documents.regions = &regions_;
  services.documents.collections = &collections_;
  services.help = &help_;
  services.screen.run_start_dialog = RunAppStartDialog;
  // Runs on dialogs_, the dialogs installed for the whole run.
  services.screen.run_screen_size_dialog =
      std::bind_front(&EditorDialogs::RunScreenSizeDialog, &dialogs_);
  return services;
}

}  // namespace captrix
