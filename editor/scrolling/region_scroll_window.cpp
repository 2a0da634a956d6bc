#include "editor/scrolling/region_scroll_window.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "editor/canvas/region_window.h"

namespace captrix {
namespace {

// The host's margin in canvas pixels of the scroll into view.
constexpr int kIntoViewMargin = 8;
// The angle of one notch of a wheel, in eighths of a degree.
constexpr int kWheelNotch = QWheelEvent::DefaultDeltasPerStep;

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

void TRScrollWindow::wheelEvent(QWheelEvent* event) {
  ScrollByWheel(*event);
  event->accept();
}

bool TRScrollWindow::eventFilter(QObject* watched, QEvent* event) {
  // The canvas lets no mouse event through to its parent: its wheel turns
  // are taken here, before it sees them.
  if (watched == Canvas() && event->type() == QEvent::Wheel) {
    ScrollByWheel(*static_cast<QWheelEvent*>(event));
    event->accept();
    return true;
  }
  return TEScrollWindow::eventFilter(watched, event);
}

void TRScrollWindow::ScrollByWheel(const QWheelEvent& event) {
  QPoint turn = event.angleDelta();
  if ((event.modifiers() & Qt::ShiftModifier) != 0) {
    // A wheel turned with Shift scrolls sideways.
    turn = QPoint(turn.y() != 0 ? turn.y() : turn.x(), 0);
  }
  wheel_rest_ += turn;
  const int across = wheel_rest_.x() / kWheelNotch;
  const int down = wheel_rest_.y() / kWheelNotch;
  wheel_rest_ -= QPoint(across * kWheelNotch, down * kWheelNotch);
  // Turning up or left shows what lies above or left: the position falls.
  const int lines = std::max(QApplication::wheelScrollLines(), 1);
  QScrollBar* horizontal = horizontalScrollBar();
  QScrollBar* vertical = verticalScrollBar();
  horizontal->setValue(horizontal->value() - across * lines * horizontal->singleStep());
  vertical->setValue(vertical->value() - down * lines * vertical->singleStep());
}

}  // namespace captrix
