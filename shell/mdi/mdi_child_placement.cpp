/*
 * Keeps a document window's place until its MDI child exists. MoveFrame sets the child's geometry
 * at once when Frame finds one, and otherwise stores the rectangle. Framed or Shown later replays
 * it once a child is present, and Shown drops it when the child is maximised.
 */
#include "shell/mdi/mdi_child_placement.h"

#include <QMdiSubWindow>
#include <QMetaObject>
#include <utility>

namespace captrix {

QMdiSubWindow* MdiChildPlacement::Frame() const {
  return qobject_cast<QMdiSubWindow*>(document_.parentWidget());
}

bool MdiChildPlacement::IsMaximized() const {
  const QMdiSubWindow* frame = Frame();
  return frame != nullptr && frame->isMaximized();
}

std::optional<Rect> MdiChildPlacement::FrameRect() const {
  const QMdiSubWindow* frame = Frame();
  if (frame == nullptr) {
    return std::nullopt;
  }
  const QRect place = frame->geometry();
  // Right and bottom lie one past the last pixel: a 100-wide child at x 20 gives left 20, right
  // 120.
  return Rect{place.left(), place.top(), place.left() + place.width(),
              place.top() + place.height()};
}

void MdiChildPlacement::MoveFrame(const Rect& rect) {
  if (rect.Width() <= 0 || rect.Height() <= 0) {
    return;
  }
  if (QMdiSubWindow* frame = Frame()) {
    frame->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
  } else {
    pending_rect_ = rect;
  }
}

void MdiChildPlacement::Show() {
  if (QMdiSubWindow* frame = Frame()) {
    frame->show();
  }
}

void MdiChildPlacement::CloseLater() {
  if (QMdiSubWindow* frame = Frame()) {
    QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
  }
}

void MdiChildPlacement::Framed() {
  if (pending_rect_ && Frame() != nullptr) {
    // std::exchange clears the stored place before MoveFrame runs, so it is applied only once.
    MoveFrame(*std::exchange(pending_rect_, std::nullopt));
  }
}

void MdiChildPlacement::Shown() {
  if (IsMaximized()) {
    pending_rect_.reset();  // the child keeps the whole client
  }
  Framed();
}

}  // namespace captrix
