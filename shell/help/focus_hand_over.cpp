#include "shell/help/focus_hand_over.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "shell/support/window_frame.h"

namespace captrix {

FocusHandOver::FocusHandOver(QWidget& help) : help_(help) {}

void FocusHandOver::Start(QWidget& to) {
  if (to_ == nullptr) {
    qApp->installEventFilter(this);
  }
  to_ = &to;
  to.activateWindow();
}

void FocusHandOver::Stop() {
  if (to_ == nullptr) {
    return;
  }
  to_ = nullptr;
  qApp->removeEventFilter(this);
}

bool FocusHandOver::PassOn(const QWindow* focused) {
  if (to_ == nullptr || focused == nullptr) {
    return false;
  }
  if (focused != help_.windowHandle()) {
    // The window manager may try other windows on the way too.
    return false;
  }
  // A press on the help's title bar or border, which the window manager
  // takes, never reaches the program: the focus that comes with the
  // pointer there is the person's.
  const QPoint pointer = QCursor::pos();
  if (OuterRectOf(help_).contains(pointer) &&
      !QRect(help_.mapToGlobal(QPoint(0, 0)), help_.size()).contains(pointer)) {
    Stop();
    return false;
  }
  to_->activateWindow();
  return true;
}

bool FocusHandOver::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress) {
    // A press in the help, whose focus may have been passed on just before
    // the press arrived, gives it the focus back.
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const auto* window = qobject_cast<const QWindow*>(watched);
    const bool in_help = (widget != nullptr && widget->window() == &help_) ||
                         (window != nullptr && window == help_.windowHandle());
    Stop();
    if (in_help && type == QEvent::MouseButtonPress) {
      help_.activateWindow();
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace captrix
