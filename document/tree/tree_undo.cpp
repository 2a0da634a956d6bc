/*
 * Steps the tree's undo store back and forth. Slot 0 holds the newest kept state and a higher slot
 * an older one; the store's index is the slot the present state belongs in. Undo moves to index +
 * 1 and redo to index - 1, one step at a time or through a list dialog. Each move first saves the
 * present state into the current slot, so that the step can be reversed, and then sets the index.
 */
#include "document/tree/tree_manager.h"
#include "document/undo/undo_action_text.h"
#include "document/undo/undo_list_dialog.h"
#include "document/undo/undo_store.h"

namespace captrix {

void TTreeManager::SetUndoPending(std::uint32_t flags) {
  if (undo_ != nullptr) {
    undo_->SetPending(flags);
  }
}

void TTreeManager::Modified(std::uint32_t flags, std::int32_t kind) {
  if (undo_ != nullptr) {
    undo_->Modified(flags, kind);
  }
}

bool TTreeManager::CanUndo() const {
  if (undo_ == nullptr) {
    return false;
  }
  // With index 0 and a depth of 5, undo needs slot 1 to be filled; at index 5 no older step is
  // allowed.
  const int index = undo_->Index();
  return index < GetUndoLevel() && undo_->Slot(index + 1) != nullptr;
}

bool TTreeManager::CanRedo() const {
  if (undo_ == nullptr) {
    return false;
  }
  const int index = undo_->Index();
  return index >= 1 && undo_->Slot(index - 1) != nullptr;
}

void TTreeManager::Undo() {
  if (CanUndo()) {
    MoveToSlot(undo_->Index() + 1);
  }
}

void TTreeManager::Redo() {
  if (CanRedo()) {
    MoveToSlot(undo_->Index() - 1);
  }
}

void TTreeManager::MultiUndo() {
  if (!CanUndo()) {
    return;
  }
  const int level = GetUndoLevel();
  const int index = undo_->Index();
  UndoListDialogFactory* factory = InstalledUndoListDialogFactory();
  // The list opens only when index + 2 is within the depth, so that two older slots could be
  // chosen from.
  if (index + 1 >= level || factory == nullptr) {
    return;
  }
  int position = index;
  const std::unique_ptr<UndoListDialog> dialog =
      factory->MakeMultiUndoDialog(GetWindow(), *undo_, level, position);
  if (dialog == nullptr || dialog->Execute() != 1) {
    return;
  }
  // The current slot is where the state left is kept: never a choice.
  if (position >= 0 && position < level && position != index && undo_->Slot(position) != nullptr) {
    MoveToSlot(position);
  }
}

void TTreeManager::MultiRedo() {
  UndoListDialogFactory* factory = InstalledUndoListDialogFactory();
  if (!CanRedo() || factory == nullptr) {
    return;
  }
  const int index = undo_->Index();
  int position = index;
  const std::unique_ptr<UndoListDialog> dialog =
      factory->MakeMultiRedoDialog(GetWindow(), *undo_, position);
  if (dialog == nullptr || dialog->Execute() != 1) {
    return;
  }
  if (position >= 0 && position != index && undo_->Slot(position) != nullptr) {
    MoveToSlot(position);
  }
}

void TTreeManager::MoveToSlot(int slot) {
  // A slot beyond a depth lowered meanwhile goes with the next save, which
  // restoring makes: it cannot be restored.
  if (slot > GetUndoLevel()) {
    return;
  }
  // Callers first check that the store exists and that the slot is filled.
  ApplyUndoScript(*undo_->Slot(slot));
  undo_->SetIndex(slot);
}

void TTreeManager::ApplyUndoScript(const TUndoScript& /*script*/) {
  if (undo_ == nullptr) {
    return;
  }
  // The script is not read here. The present state is saved into the current slot without
  // shifting, under that slot's old code, or under kRedoToFirst when the slot was empty.
  const TUndoScript* current = undo_->Slot(undo_->Index());
  undo_->Save(current != nullptr ? current->Kind() : undo_kind::kRedoToFirst, false);
}

}  // namespace captrix
