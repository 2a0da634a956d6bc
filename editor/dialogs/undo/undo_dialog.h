#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/undo/undo_list_dialog.h"
#include "shell/dialog_base/e_dialog.h"

namespace captrix {

class TUndo;
class UndoListBox;

// The template of the undo and redo list dialogs and their list.
namespace undo_dialog {
inline constexpr int kTemplateId = 6300;
inline constexpr int kListId = 6301;
}  // namespace undo_dialog

// "Multiple Undo" and "Multiple Redo": the kept states listed by the
// action each undoes, nearest first. The chosen line tells how many steps
// to go: OK (or a double click on a line) moves the caller's position by
// that many steps, towards older states for undo, newer ones for redo;
// without a chosen line OK does nothing. The list shows the block of steps
// that go together as one range. User-interface thread only.
class TUndoDialog : public TEDialog, public UndoListDialog {
 public:
  // Lists the entries from `*position` on by `step` (+1 older, -1 newer)
  // while below `limit` (undo) or above 0 (redo); `position` must outlive
  // the dialog.
  TUndoDialog(QWidget* parent, const QString& caption, int* position, int limit, int step);

  int Execute() override { return TEDialog::Execute(); }

  UndoListBox& List() const { return *list_; }

  // The words on the dialog's controls: none besides OK, Cancel and Help.
  static std::vector<std::string_view> ControlTexts() { return {}; }

 protected:
  // The text of the entry at `index`, none to end the list there.
  virtual std::optional<std::string> ItemText(int index) const = 0;

  void SetupWindow() override;
  bool CanClose() override;

 private:
  int* position_;
  int limit_;
  int step_;
  UndoListBox* list_;
};

// The undo list of a store: the older states, up to the undo level.
class TMUndoDialog final : public TUndoDialog {
 public:
  TMUndoDialog(QWidget* parent, const TUndo& store, int undo_level, int* position);

 protected:
  std::optional<std::string> ItemText(int index) const override;

 private:
  const TUndo& store_;
};

// The redo list of a store: the newer states, ending at the state the store
// kept of the document before its first undo.
class TMRedoDialog final : public TUndoDialog {
 public:
  TMRedoDialog(QWidget* parent, const TUndo& store, int* position);

 protected:
  std::optional<std::string> ItemText(int index) const override;

 private:
  const TUndo& store_;
};

}  // namespace captrix
