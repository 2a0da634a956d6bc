#include "editor/program/program_parts.h"

#include "shell/about/start_dialog.h"

namespace captrix {

ShellServices ProgramParts::Services() {
  ShellServices services;
  services.documents.regions = &regions_;
  services.documents.collections = &collections_;
  services.screen.run_start_dialog = RunAppStartDialog;
  return services;
}

}  // namespace captrix
