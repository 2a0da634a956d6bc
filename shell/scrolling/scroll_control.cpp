/*
 * Keeps the scroll bars of a QAbstractScrollArea in step with a virtual content measured in units,
 * and hands right-button drags to a child RightDragScroller. Bar values are in units; ScrollOffset
 * and PointByScroll multiply them by the unit size to give pixels. Ranges are recomputed on a
 * resize, on a new extent and at the first show. busy_ stays set until that show, so earlier
 * resizes compute nothing.
 */
#include "shell/scrolling/scroll_control.h"

#include <QMouseEvent>
#include <QScrollBar>

#include "shell/dialog_base/control_notices.h"
#include "shell/scrolling/right_drag_scroller.h"
#include "shell/scrolling/scroll_bar_metrics.h"
#include "shell/scrolling/scroll_ranges.h"

namespace captrix {

TScrollControl::TScrollControl(QWidget* parent, int id, int content_width, int content_height,
                               int unit_x, int unit_y)
    : QAbstractScrollArea(parent),
      id_(id),
      content_width_(content_width),
      content_height_(content_height),
      unit_x_(std::max(unit_x, 1)),
      unit_y_(std::max(unit_y, 1)),
      scroller_(new RightDragScroller(this)) {  // a child of this control
  // Ranges of 0 leave the bars without scrolling until the first show computes real ones.
  horizontalScrollBar()->setRange(0, 0);
  verticalScrollBar()->setRange(0, 0);
  RegisterControl(this, id);
}

TScrollControl::TScrollControl(QWidget* parent, int id, const QRect& geometry, int content_width,
                               int content_height, int unit_x, int unit_y)
    : TScrollControl(parent, id, content_width, content_height, unit_x, unit_y) {
  setGeometry(geometry);
}

TScrollControl::~TScrollControl() = default;

void TScrollControl::SetExtent(int width, int height) {
  if (width == content_width_ && height == content_height_) {
    return;
  }
  content_width_ = width;
  content_height_ = height;
  UpdateScrollRange();
  viewport()->update();
}

QPoint TScrollControl::ScrollOffset() const {
  return {horizontalScrollBar()->value() * unit_x_, verticalScrollBar()->value() * unit_y_};
}

QPoint TScrollControl::PointByScroll(QPoint point) const {
  // Only an axis whose bar can scroll adds its offset: with unit_x_ 8 and a horizontal value of 3,
  // x grows by 24 pixels.
  if (horizontalScrollBar()->maximum() > 0) {
    point.rx() += horizontalScrollBar()->value() * unit_x_;
  }
  if (verticalScrollBar()->maximum() > 0) {
    point.ry() += verticalScrollBar()->value() * unit_y_;
  }
  return point;
}

QRect TScrollControl::OffsetRectByScroll(const QRect& rect) const {
  return rect.translated(PointByScroll(QPoint()));
}

QSize TScrollControl::GetFullClientSize() const {
  return FullClientSize(*this);
}

void TScrollControl::UpdateScrollRange() {
  // A call made while the ranges are being set, or before the first show, returns at once.
  if (busy_) {
    return;
  }
  busy_ = true;
  const QSize full = GetFullClientSize();
  const ScrollRange range = ComputeControlRanges(
      {content_width_, content_height_}, unit_x_, unit_y_, {full.width(), full.height()},
      VerticalBarWidth(*this), HorizontalBarHeight(*this));
  horizontalScrollBar()->setRange(0, range.x);
  verticalScrollBar()->setRange(0, range.y);
  // Read after the ranges are set, since the visible client depends on the bars those ranges call
  // for.
  const QSize client = VisibleClientSize(*this);
  // A page is the whole units that fit, at least 1: a client 200 pixels wide with unit_x_ 8 pages
  // by 25.
  horizontalScrollBar()->setPageStep(std::max(client.width() / unit_x_, 1));
  verticalScrollBar()->setPageStep(std::max(client.height() / unit_y_, 1));
  busy_ = false;
}

void TScrollControl::EvSize() {
  UpdateScrollRange();
}

void TScrollControl::EvRButtonDown(QMouseEvent* event) {
  if (auto_scroll_ && !scroller_->Active()) {
    scroller_->Start(event->position().toPoint());
  }
}

void TScrollControl::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  EvSize();
}

void TScrollControl::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  if (!set_up_) {
    set_up_ = true;
    busy_ = false;
    UpdateScrollRange();
  }
}

void TScrollControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    EvRButtonDown(event);
  }
  QAbstractScrollArea::mousePressEvent(event);
}

void TScrollControl::mouseMoveEvent(QMouseEvent* event) {
  if (scroller_->Active()) {
    // Without the right button held, a move stops the scroll; with it held, the position goes to
    // the scroller.
    if ((event->buttons() & Qt::RightButton) == 0) {
      scroller_->Stop();
    } else {
      scroller_->Track(event->position().toPoint());
    }
  }
  QAbstractScrollArea::mouseMoveEvent(event);
}

void TScrollControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    scroller_->Stop();
  }
  QAbstractScrollArea::mouseReleaseEvent(event);
}

void TScrollControl::scrollContentsBy(int, int) {
  // The whole viewport is repainted rather than scrolled by dx and dy, which are ignored.
  viewport()->update();
}

}  // namespace captrix
