#pragma once

#include "editor/dialogs/install/editor_dialogs.h"
#include "editor/frame/region_document_kind.h"
#include "editor/objtree/tree_window.h"
#include "shell/application/shell_services.h"
#include "shell/collection/collection_frame.h"
#include "shell/help/qt_help_service.h"

namespace captrix {

// The parts of the program built apart from the shell, as the program a
// person starts runs with them: the region windows, the styles
// collections, the start dialog, the dialogs of the region's commands and
// the help window. The program and the tests
// that drive the real main window build the application from the same parts. User-interface thread
// only.
class ProgramParts {
 public:
  // The services the application is built with; they point into this
  // object, which must outlive the application.
  ShellServices Services();

 private:
  RegionWindowKind regions_;
  CollectionDocumentKind collections_;
  // Installed for the whole run: every command's dialog is the real one.
  EditorDialogs dialogs_;
  // The objects tree window, registered as the objects tree tool window.
  TreeWindowInstaller tree_window_;
  // Help on the help collection beside the program.
  QtHelpService help_;
};

}  // namespace captrix
