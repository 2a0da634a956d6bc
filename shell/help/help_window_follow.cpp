#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>

#include "shell/help/help_window.h"
#include "shell/support/window_frame.h"
#include "shell/support/window_owners.h"

// The help window placed again as the windows around it settle: once the
// window manager has framed it, when it lies off the screen, and when the
// dialog it explains or a tool window comes over it.

namespace captrix {

bool HelpWindow::event(QEvent* event) {
  // Placed before the window manager framed it, with another window's
  // frame standing in for its own: placed again with its own.
  if (placed_unframed_ && explained_ != nullptr && IsFramed(*this)) {
    placed_unframed_ = false;
    PlaceBeside(*explained_);
  }
  if (event->type() == QEvent::Resize && !placing_) {
    ArrangeFor(size().width());
  }
  // Where the window manager has put it, once shown: on the screen, or
  // placed again.
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::WindowActivate:
      CheckOnScreen();
      break;
    default:
      break;
  }
  return QMainWindow::event(event);
}

void HelpWindow::CheckOnScreen() {
  if (placing_ || place_checks_ <= 0 || explained_ == nullptr || !isVisible() || !IsFramed(*this) ||
      screen() == nullptr) {
    return;
  }
  // A size the program did not give it is the person's, and so is where
  // the window now lies.
  if (size() != placed_size_) {
    place_checks_ = 0;
    return;
  }
  // Where the X server has it, not Qt's copy, which may still hold the
  // place last asked for while the window manager has put it elsewhere.
  const QRect standing = StandingRectOf(*this);
  if (screen()->availableGeometry().contains(standing)) {
    // Framed where it belongs, once the window system has told Qt so too;
    // where the person moves it later is theirs.
    if (standing == OuterRectOf(*this)) {
      place_checks_ = 0;
    }
    return;
  }
  --place_checks_;
  PlaceBeside(*explained_);
}

void HelpWindow::KeepClearOfTheExplainedWindow() {
  if (placing_ || !isVisible() || explained_ == nullptr ||
      explained_->window() != transient_for_.data() || OuterRectOf(*this) != placed_rect_) {
    return;
  }
  // The main window's work area holds the help by design; a main window
  // made smaller (restored from maximised) leaves it over the title bar or
  // the tool windows beside the window: where the program put it, the help
  // is placed again in the work area.
  if (const auto* main = qobject_cast<const QMainWindow*>(transient_for_.data())) {
    const QWidget* work = main->centralWidget();
    if (work == nullptr ||
        QRect(work->mapToGlobal(QPoint(0, 0)), work->size()).contains(placed_rect_)) {
      return;
    }
  } else if (!StandingRectOf(*transient_for_).intersects(placed_rect_)) {
    // A dialog still taking its place (centred over a main window that
    // the window manager maximises meanwhile) can come to stand over the
    // help placed beside it; where the program put it, the help follows.
    return;
  }
  PlaceBeside(*explained_);
}

void HelpWindow::KeepClearOfAToolWindow(const QWindow& focused) {
  // A tool window or an effect's dialog that opened over the help (an
  // effect's dialog opened with Edit beside the Effects List the help
  // explains) would hide it, and go under it at a click on the help: the
  // help, where the program put it, moves clear of it.
  if (const QWidget* opened = TopLevelOf(&focused);
      opened != nullptr && &focused != windowHandle()->transientParent() &&
      opened->windowType() == Qt::Tool && explained_ != nullptr && explained_->isVisible() &&
      OuterRectOf(*this) == placed_rect_ && StandingRectOf(*opened).intersects(placed_rect_)) {
    PlaceBeside(*explained_);
  }
}

}  // namespace captrix
