/*
 * Maps Qt keys to list-box keys and lets ListBoxKeyCommand decide whether a press posts a dialog
 * command or goes to the ordinary list handling.
 */
#include "shell/widgets/e_list_box.h"

#include <QKeyEvent>

#include "shell/dialog_base/control_notices.h"
#include "shell/widgets/list_box_keys.h"

namespace captrix {
namespace {

ListBoxKey ListBoxKeyOf(int key) {
  switch (key) {
    case Qt::Key_Space:
      return ListBoxKey::kSpace;
    case Qt::Key_Up:
      return ListBoxKey::kUp;
    case Qt::Key_Down:
      return ListBoxKey::kDown;
    case Qt::Key_Insert:
      return ListBoxKey::kInsert;
    case Qt::Key_Delete:
      return ListBoxKey::kDelete;
    default:
      return ListBoxKey::kOther;
  }
}

}  // namespace

TEListBox::TEListBox(QWidget* parent, int id) : QListWidget(parent), id_(id) {
  RegisterControl(this, id);
}

void TEListBox::keyPressEvent(QKeyEvent* event) {
  const bool shift = (event->modifiers() & Qt::ShiftModifier) != 0;
  // A key with a command is accepted and never reaches QListWidget, so the list itself does not
  // move or change for that key.
  if (const std::optional<int> command = ListBoxKeyCommand(ListBoxKeyOf(event->key()), shift)) {
    PostControlCommand(this, *command);
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace captrix
