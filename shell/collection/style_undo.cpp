/*
 * Moves a style through its undo store. Higher slots hold older states, so Undo and MultiUndo go
 * to larger indices and Redo and MultiRedo go to smaller ones. Every step goes through StepTo.
 * StepTo first saves the present state into the current slot, then copies the chosen snapshot's
 * sample, name and background into the style and makes that slot current.
 */
#include "shell/collection/style_undo.h"

#include <memory>

#include "document/undo/undo_action_text.h"
#include "document/undo/undo_list_dialog.h"

namespace captrix {

bool StyleUndo::CanUndo() const {
  const int index = store_.Index();
  // Undo takes slot index + 1, which must hold a snapshot, while the index stays below the undo
  // level.
  return index < GetUndoLevel() && store_.Slot(index + 1) != nullptr;
}

bool StyleUndo::CanRedo() const {
  const int index = store_.Index();
  return index >= 1 && store_.Slot(index - 1) != nullptr;
}

bool StyleUndo::Undo() {
  if (!CanUndo()) {
    return false;
  }
  StepTo(store_.Index() + 1);
  return true;
}

bool StyleUndo::Redo() {
  if (!CanRedo()) {
    return false;
  }
  StepTo(store_.Index() - 1);
  return true;
}

bool StyleUndo::MultiUndo(WindowHandle parent) {
  const int level = GetUndoLevel();
  const int index = store_.Index();
  UndoListDialogFactory* factory = InstalledUndoListDialogFactory();
  // Beyond CanUndo, this also needs index + 1 below the level and an installed dialog factory.
  // With level 10 and index 9 it refuses.
  if (!CanUndo() || index + 1 >= level || factory == nullptr) {
    return false;
  }
  int position = index;
  const std::unique_ptr<UndoListDialog> dialog =
      factory->MakeMultiUndoDialog(parent, store_, level, position);
  if (dialog == nullptr || dialog->Execute() != 1) {
    return false;
  }
  // The current slot keeps the state left: never a choice.
  if (position < 0 || position >= level || position == index || store_.Slot(position) == nullptr) {
    return false;
  }
  StepTo(position);
  return true;
}

bool StyleUndo::MultiRedo(WindowHandle parent) {
  UndoListDialogFactory* factory = InstalledUndoListDialogFactory();
  if (!CanRedo() || factory == nullptr) {
    return false;
  }
  const int index = store_.Index();
  int position = index;
  const std::unique_ptr<UndoListDialog> dialog =
      factory->MakeMultiRedoDialog(parent, store_, position);
  if (dialog == nullptr || dialog->Execute() != 1) {
    return false;
  }
  if (position < 0 || position == index || store_.Slot(position) == nullptr) {
    return false;
  }
  StepTo(position);
  return true;
}

void StyleUndo::StepTo(int slot) {
  // A slot holding any other kind of script is ignored, and nothing changes.
  const auto* script = dynamic_cast<const TClipUndoScript*>(store_.Slot(slot));
  if (script == nullptr) {
    return;
  }
  // Held apart from the store, which the save below may change.
  GObjectRef sample = GObjectRef::Share(script->Sample());
  const std::string name = script->Name();
  const std::uint32_t background = script->Background();
  const TUndoScript* current = store_.Slot(store_.Index());
  store_.Save(current != nullptr ? current->Kind() : undo_kind::kRedoToFirst, false);
  style_.SetSample(std::move(sample));
  style_.SetName(name);
  style_.SetBackgroundColor(background);
  // This is set last, after the save, so the old state lands in the slot being left.
  store_.SetIndex(slot);
}

}  // namespace captrix
