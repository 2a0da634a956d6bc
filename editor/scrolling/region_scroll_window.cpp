#include "editor/scrolling/region_scroll_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>

#include "editor/canvas/region_window.h"

namespace captrix {
namespace {

// The host's margin in canvas pixels of the scroll into view.
constexpr int kIntoViewMargin = 8;

bool IsMouseEvent(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

}  // namespace

TRScrollWindow::TRScrollWindow(QWidget* parent, TTreeRegionWindow* canvas)
    : TEScrollWindow(parent, canvas, CanvasSizing::kOwnSize) {
  // Moves over the margin reach the canvas while no button is down too.
  viewport()->setMouseTracking(true);
}

TTreeRegionWindow* TRScrollWindow::RegionCanvas() const {
  return static_cast<TTreeRegionWindow*>(Canvas());
}

void TRScrollWindow::CentreChild() {
  QWidget* canvas = Canvas();
  if (canvas == nullptr) {
    return;
  }
  centring_ = true;
  const QSize client = viewport()->size();
  const QPoint scroll = ScrollPosition();
  // Halves truncated toward zero: a canvas wider than the client without a
  // range (a fitted frame) sits at a negative offset.
  const int x =
      horizontalScrollBar()->maximum() == 0 ? (client.width() - canvas->width()) / 2 : -scroll.x();
  const int y =
      verticalScrollBar()->maximum() == 0 ? (client.height() - canvas->height()) / 2 : -scroll.y();
  canvas->move(x, y);
  centring_ = false;
}

void TRScrollWindow::CentreOn(int x, int y) {
  CentreChild();
  QWidget* canvas = Canvas();
  if (canvas == nullptr) {
    return;
  }
  const int w = viewport()->width();
  const int h = viewport()->height();
  const QRect wanted = QRect(QPoint(x - w / 2, y - h / 2), QPoint(x + w / 2, y + h / 2))
                           .intersected(QRect(QPoint(0, 0), canvas->size()));
  if (!wanted.isEmpty()) {
    ScrollToRect(wanted.left(), wanted.top(), wanted.right(), wanted.bottom());
  }
}

void TRScrollWindow::ScrollIntoView(int left, int top, int right, int bottom) {
  ScrollToRect(left - kIntoViewMargin, top - kIntoViewMargin, right + kIntoViewMargin,
               bottom + kIntoViewMargin);
}

void TRScrollWindow::PlaceCanvas() {
  if (!centring_) {
    CentreChild();
  }
}

bool TRScrollWindow::viewportEvent(QEvent* event) {
  QWidget* canvas = Canvas();
  if (canvas != nullptr && !forwarding_ && IsMouseEvent(event->type())) {
    // A press beside the region goes to the canvas, at the point it has in
    // the canvas's coordinates (negative or beyond the region).
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPointF global = mouse->globalPosition();
    const QPointF local = canvas->mapFromGlobal(global);
    QMouseEvent forwarded(mouse->type(), local, local, global, mouse->button(), mouse->buttons(),
                          mouse->modifiers());
    forwarding_ = true;
    QApplication::sendEvent(canvas, &forwarded);
    forwarding_ = false;
    event->accept();
    return true;
  }
  return TEScrollWindow::viewportEvent(event);
}

}  // namespace captrix
