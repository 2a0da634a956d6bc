#include "document/undo/undo_list_dialog.h"

namespace captrix {
namespace {

// Installed at start-up on the user-interface thread, before any dialog opens.
UndoListDialogFactory* g_factory = nullptr;

}  // namespace

UndoListDialogFactory* InstalledUndoListDialogFactory() {
  return g_factory;
}

void InstallUndoListDialogFactory(UndoListDialogFactory* factory) {
  g_factory = factory;
}

}  // namespace captrix
