#pragma once

class QFileDialog;

namespace captrix {

// Makes the delete of Qt's own file dialog (the Delete key in its file
// list and the "Delete" of its context menu) move what is selected to the
// desktop's trash, after asking, instead of deleting it for good: a person
// pressing Delete to clear a name would otherwise lose a folder of work.
// Takes hold once the dialog is shown, when its widgets are there; the
// platform's own dialog is left as it is. User-interface thread only.
void MoveDeletedToTrash(QFileDialog& dialog);

}  // namespace captrix
