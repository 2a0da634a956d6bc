#pragma once

#include <QListWidget>

namespace captrix {

// Whether item `index` of the undo list is drawn highlighted: every item up
// to and including the selected one, compared as unsigned numbers, so that
// with no selection (-1) every item is.
bool UndoItemHighlighted(int selected, int index);

// The list of the undo and redo dialogs. It draws the block of steps that
// go together (the first item through the selected one) in the highlight
// colours and the rest in the window colours, and repaints as a whole
// when the selection changes. User-interface thread only.
class UndoListBox final : public QListWidget {
 public:
  UndoListBox(QWidget* parent, int id);

  int Id() const { return id_; }
  // The selected row, -1 when none.
  int SelectedIndex() const;

 private:
  int id_;
};

}  // namespace captrix
