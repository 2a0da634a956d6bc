#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QWindow>

#include "shell/help/help_window.h"
#include "shell/support/transient_for_x11.h"
#include "shell/support/window_frame.h"
#include "shell/support/window_owners.h"

// What the help window stays above: the window it explains while that is
// up, then the window that takes over, and the focus that passes between
// them.

namespace captrix {

QWidget* HelpWindow::WindowAfter(const QWidget& closed) const {
  for (QWidget* owner = closed.parentWidget(); owner != nullptr; owner = owner->parentWidget()) {
    owner = owner->window();
    if (owner != this && owner->isVisible()) {
      return owner;
    }
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != this && window != &closed && window->isVisible() &&
        qobject_cast<QMainWindow*>(window) != nullptr) {
      return window;
    }
  }
  return nullptr;
}

QWidget* HelpWindow::ModalDialog() const {
  QWidget* modal = QApplication::activeModalWidget();
  return modal != this ? modal : nullptr;
}

void HelpWindow::BeTransientFor(QWidget* wanted) {
  // Never transient for a window it owns: that would be a loop of owners.
  QWidget* window = OwnerWithoutLoop(*this, wanted);
  if (transient_for_ != nullptr && transient_for_ != window) {
    transient_for_->removeEventFilter(this);
    if (QWindow* old = transient_for_->windowHandle()) {
      old->removeEventFilter(this);
    }
  }
  transient_for_ = window;
  if (window != nullptr) {
    window->installEventFilter(this);
    // Its native window sees every click into it, whichever child takes it.
    if (QWindow* native = window->windowHandle()) {
      native->installEventFilter(this);
    }
  }
  // A modal dialog blocks every window that is not its own; the help
  // window, made transient for the dialog or a window of it, stays usable
  // beside it. The window manager keeps it above that window, and above
  // no other.
  winId();  // the native window, whose transient parent is set here
  if (QWindow* handle = windowHandle()) {
    QWindow* parent = window != nullptr ? window->windowHandle() : nullptr;
    if (handle->transientParent() != parent) {
      handle->setTransientParent(parent);
    }
  }
  TellTheWindowManagerItsOwner();
}

void HelpWindow::TellTheWindowManagerItsOwner() {
  // Qt tells the window manager of the transient parent of a dialog or a
  // tool window only, not of a main window's such as the help. Told, it
  // keeps the help above that window however the window is raised: by a
  // click on the main window's title bar, which the program does not see,
  // or with a dialog opened over it (the Select Effect chooser over the
  // Effects List raised the Effects List and the main window over the
  // help).
  QWindow* handle = windowHandle();
  if (handle == nullptr || !isVisible()) {
    return;
  }
  TellTransientFor(*handle, transient_for_ != nullptr ? transient_for_->windowHandle() : nullptr);
}

void HelpWindow::KeepAboveTheModalDialog() {
  // The window manager raises a modal dialog above its own transient
  // windows when its blocked owner is clicked: the help explaining it is
  // kept above while it is the modal dialog up and has the focus. The
  // native window's own state, not the widget's flags, whose change would
  // hide and show the window again.
  winId();
  QWindow* handle = windowHandle();
  if (handle == nullptr) {
    return;
  }
  const bool above =
      transient_for_ != nullptr && transient_for_ == ModalDialog() &&
      (QGuiApplication::focusWindow() == nullptr || QGuiApplication::focusWindow() == handle ||
       QGuiApplication::focusWindow() == transient_for_->windowHandle());
  if (handle->flags().testFlag(Qt::WindowStaysOnTopHint) != above) {
    handle->setFlag(Qt::WindowStaysOnTopHint, above);
  }
}

void HelpWindow::FocusMovedTo(QWindow* focused) {
  const QWindow* handle = windowHandle();
  if (focused == nullptr || handle == nullptr) {
    return;
  }
  // The focus a closed explained window had, handed here by the window
  // manager, goes on to the window that took over.
  if (!isVisible() || hand_over_.PassOn(focused) || focused == handle) {
    return;
  }
  KeepAboveTheModalDialog();
  // One of the program's dialogs or tool windows that took the focus
  // (opened, or handed it by a closed one), other than the one explained,
  // comes above the help, which the window manager may have restacked as
  // it left the top. The window the help stays above, raised as it took
  // the focus, has the help raised above it again.
  if (focused != handle->transientParent() &&
      (focused->type() == Qt::Dialog || focused->type() == Qt::Tool)) {
    focused->raise();
  } else if (focused == handle->transientParent()) {
    raise();
  }
  KeepClearOfAToolWindow(*focused);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  // The explained window gone, the help stays above the window that takes
  // the focus then (the dialog it was opened from, or the main window), so
  // that it is not hidden behind the program.
  if (watched == transient_for_ && event->type() == QEvent::Hide) {
    const QWindow* focused = QGuiApplication::focusWindow();
    const bool had_focus = focused == nullptr || focused == transient_for_->windowHandle() ||
                           focused == windowHandle();
    QWidget* next = WindowAfter(*transient_for_);
    // The window that takes over is the one the help now explains: a
    // window opened from it over the help (an effect's dialog opened with
    // Edit from the Effects List, after help on the Select Effect chooser)
    // has the help move clear, beside it.
    if (explained_ == nullptr || explained_->window() == transient_for_.data()) {
      explained_ = next;
    }
    BeTransientFor(next);
    // Above all others no longer; the window that takes over gets the
    // focus the closed one had (the window manager may hand it to the
    // help, which that window no longer blocks), and the help then comes
    // above it (FocusMovedTo).
    if (QWindow* handle = windowHandle();
        handle != nullptr && handle->flags().testFlag(Qt::WindowStaysOnTopHint)) {
      handle->setFlag(Qt::WindowStaysOnTopHint, false);
    }
    if (had_focus && next != nullptr) {
      hand_over_.Start(*next);
    }
  } else if (transient_for_ != nullptr && watched == transient_for_->windowHandle() &&
             event->type() == QEvent::MouseButtonPress && isVisible() && !isMinimized()) {
    // A click into that window, which the window manager raised: the help
    // comes back above it, the focus left where the click put it.
    raise();
  } else if (watched == transient_for_ &&
             (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    KeepClearOfTheExplainedWindow();
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace captrix
