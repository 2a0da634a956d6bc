#pragma once

#include <memory>

#include "platform/services/ui_hooks.h"

namespace captrix {

class TUndo;

// A list dialog of kept undo states: the user picks the state to go back
// (or forward) to. User-interface thread only.
class UndoListDialog {
 public:
  virtual ~UndoListDialog() = default;
  // Runs the dialog modally: 1 for OK, after which the chosen slot is in
  // the position the factory was given.
  virtual int Execute() = 0;
};

// Makes the multi-undo and multi-redo list dialogs. The region editor
// installs one at start-up; without one there are no such dialogs.
// User-interface thread only.
class UndoListDialogFactory {
 public:
  virtual ~UndoListDialogFactory() = default;
  // Lists the older states of `store` up to `undo_level`; `position` (the
  // current slot going in) must outlive the dialog.
  virtual std::unique_ptr<UndoListDialog> MakeMultiUndoDialog(WindowHandle parent,
                                                              const TUndo& store, int undo_level,
                                                              int& position) = 0;
  // Lists the newer states of `store`.
  virtual std::unique_ptr<UndoListDialog> MakeMultiRedoDialog(WindowHandle parent,
                                                              const TUndo& store,
                                                              int& position) = 0;
};

// The installed factory, or null.
UndoListDialogFactory* InstalledUndoListDialogFactory();
// Installs `factory` (null removes it). The caller keeps ownership and
// keeps it alive while installed.
void InstallUndoListDialogFactory(UndoListDialogFactory* factory);

}  // namespace captrix
