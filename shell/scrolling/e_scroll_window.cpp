/*
 * Hosts one canvas widget inside a scroll area and moves it by the scroll bar values instead of
 * letting Qt scroll pixels. Setup is deferred until the first show. Until then busy_ stays set and
 * no ranges are computed. Later, resizes of the host and of the canvas both lead to
 * UpdateScrollRange. The busy_ flag keeps a resize made while sizing from starting a second,
 * nested computation. The extent fields remember the canvas size of the last computation, so the
 * scroll position can be rescaled when that size changes.
 */
#include "shell/scrolling/e_scroll_window.h"

#include <QResizeEvent>
#include <QScrollBar>

#include "shell/scrolling/scroll_bar_metrics.h"
#include "shell/scrolling/scroll_control.h"
#include "shell/scrolling/scroll_ranges.h"

namespace captrix {
namespace {

// Pixels of one line step of the host.
constexpr int kLineStep = 8;

}  // namespace

TEScrollWindow::TEScrollWindow(QWidget* parent, QWidget* canvas, CanvasSizing sizing)
    : QAbstractScrollArea(parent), sizing_(sizing) {
  // The ranges stay empty until the host is set up on its first show.
  horizontalScrollBar()->setSingleStep(kLineStep);
  verticalScrollBar()->setSingleStep(kLineStep);
  horizontalScrollBar()->setRange(0, 0);
  verticalScrollBar()->setRange(0, 0);
  // The background between and beyond the canvas, as an MDI client's.
  viewport()->setBackgroundRole(QPalette::Dark);
  viewport()->setAutoFillBackground(true);
  // Before setup this only takes the canvas in and places it; sizing waits for SetupWindow.
  SetCanvas(canvas, sizing);
}

// canvas_ is a QPointer, so a canvas already deleted is null and skipped.
TEScrollWindow::~TEScrollWindow() {
  if (canvas_) {
    canvas_->removeEventFilter(this);
  }
}

void TEScrollWindow::SetCanvas(QWidget* canvas, CanvasSizing sizing) {
  if (canvas_) {
    canvas_->removeEventFilter(this);
  }
  canvas_ = canvas;
  sizing_ = sizing;
  if (canvas_ == nullptr) {
    return;
  }
  // As a child of the viewport, the canvas is clipped to it and moved within it.
  canvas_->setParent(viewport());
  canvas_->installEventFilter(this);
  canvas_->show();
  // The canvas is resized while busy_ is set, so the resize caught by the event filter does not
  // compute ranges; the explicit call below computes them once.
  if (set_up_) {
    busy_ = true;
    if (sizing_ == CanvasSizing::kFullClient) {
      canvas_->resize(GetFullClientSize());
    }
    busy_ = false;
    UpdateScrollRange();
  }
  PlaceCanvas();
}

void TEScrollWindow::SetupWindow() {
  // An extent of 1 means no range has been computed yet.
  extent_width_ = 1;
  extent_height_ = 1;
  if (canvas_ && sizing_ == CanvasSizing::kFullClient) {
    canvas_->resize(GetFullClientSize());
  }
  // This clears the busy_ flag, which has been set since construction, so ranges are computed from
  // here on.
  busy_ = false;
  UpdateScrollRange();
}

QSize TEScrollWindow::GetFullClientSize() const {
  return FullClientSize(*this);
}

QPoint TEScrollWindow::ScrollPosition() const {
  return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void TEScrollWindow::UpdateScrollRange() {
  if (busy_ || extent_width_ == 0 || extent_height_ == 0 || !canvas_) {
    return;
  }
  busy_ = true;
  const QSize canvas = canvas_->size();
  const QSize full = GetFullClientSize();
  // The old positions are rescaled to the new canvas size before setRange can clamp them.
  const int x = ProportionalPosition(horizontalScrollBar()->value(), canvas.width(), extent_width_);
  const int y = ProportionalPosition(verticalScrollBar()->value(), canvas.height(), extent_height_);
  const int vbar = VerticalBarWidth(*this);
  const int hbar = HorizontalBarHeight(*this);
  const ScrollRange range = ComputeHostRanges({canvas.width(), canvas.height()},
                                              {full.width(), full.height()}, vbar, hbar);
  horizontalScrollBar()->setRange(0, range.x);
  verticalScrollBar()->setRange(0, range.y);
  const QSize client = VisibleClientSize(*this);
  // The visible client can be 0 or less when the bars take all the space, so the page step is kept
  // at least 1.
  horizontalScrollBar()->setPageStep(std::max(client.width(), 1));
  verticalScrollBar()->setPageStep(std::max(client.height(), 1));
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
  PlaceCanvas();
  // Stored as at least 1. A width of 0 stores 1, which keeps the zero check above from blocking
  // every later call.
  extent_width_ = canvas.width() < 2 ? 1 : canvas.width();
  extent_height_ = canvas.height() < 2 ? 1 : canvas.height();
  busy_ = false;
}

// Each axis is moved by PositionShowing against the visible client size, so both bars can change.
void TEScrollWindow::ScrollToRect(int left, int top, int right, int bottom) {
  const QSize client = VisibleClientSize(*this);
  horizontalScrollBar()->setValue(
      PositionShowing(horizontalScrollBar()->value(), left, right, client.width()));
  verticalScrollBar()->setValue(
      PositionShowing(verticalScrollBar()->value(), top, bottom, client.height()));
}

void TEScrollWindow::PlaceCanvas() {
  if (canvas_) {
    // The canvas moves by minus the scroll position; at (30, 40) it sits at (-30, -40).
    canvas_->move(-ScrollPosition());
  }
}

// The base class handles the event first. In full-client mode the canvas is then resized to match,
// and the ranges are computed once.
void TEScrollWindow::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  if (busy_ || !canvas_) {
    return;
  }
  busy_ = true;
  if (sizing_ == CanvasSizing::kFullClient) {
    canvas_->resize(GetFullClientSize());
  }
  busy_ = false;
  UpdateScrollRange();
}

void TEScrollWindow::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  // SetupWindow runs once, at the first show.
  if (!set_up_) {
    set_up_ = true;
    SetupWindow();
  }
}

// The deltas are ignored; PlaceCanvas reads the bar values directly.
void TEScrollWindow::scrollContentsBy(int, int) {
  PlaceCanvas();
}

bool TEScrollWindow::eventFilter(QObject* watched, QEvent* event) {
  // UpdateScrollRange itself returns early while busy_ is set.
  if (watched == canvas_ && event->type() == QEvent::Resize) {
    // The canvas changed its size.
    UpdateScrollRange();
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

// Other widgets, and a null pointer, give (0, 0).
QPoint GetWindowScrollOffset(const QWidget* window) {
  if (const auto* host = dynamic_cast<const TEScrollWindow*>(window)) {
    return -host->ScrollPosition();
  }
  if (const auto* control = dynamic_cast<const TScrollControl*>(window)) {
    return -control->ScrollOffset();
  }
  return {};
}

}  // namespace captrix
