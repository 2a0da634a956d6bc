#include "shell/mdi/document_window.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

namespace captrix {

void DocumentWindow::CloseAsAgreed() {
  close_agreed_ = true;
  // The MDI child closes its content first, then itself.
  if (auto* child = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    child->close();
  } else {
    close();
  }
  close_agreed_ = false;  // a close refused elsewhere asks again next time
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
  if (close_agreed_ || CanClose()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace captrix
