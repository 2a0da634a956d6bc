/*
 * Scrolls a scroll area while the right button is held with the pointer outside it. Start grabs
 * the viewport's mouse and starts a 50 ms timer. Each tick runs Step, which moves each bar by
 * AutoScrollStep for the last position given to Start or Track. Stop halts the timer and releases
 * the grab.
 */
#include "shell/scrolling/right_drag_scroller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "shell/scrolling/scroll_ranges.h"

namespace captrix {
namespace {

// How often the area scrolls while the pointer stays outside.
constexpr int kStepIntervalMs = 50;

void StepBar(QScrollBar* bar, int pointer, int client) {
  // The step is worked out from the bar's own line and page steps. A step of 0 leaves that bar
  // alone.
  const int step = AutoScrollStep(pointer, client, bar->singleStep(), bar->pageStep());
  if (step != 0) {
    bar->setValue(bar->value() + step);
  }
}

}  // namespace

// As a child of the area, the scroller is deleted along with it.
RightDragScroller::RightDragScroller(QAbstractScrollArea* area) : QObject(area), area_(area) {
  timer_.setInterval(kStepIntervalMs);
  connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
}

// Stopping here releases the grab if the scroller is destroyed while active.
RightDragScroller::~RightDragScroller() {
  Stop();
}

void RightDragScroller::Start(QPoint pointer) {
  pointer_ = pointer;
  area_->viewport()->grabMouse();
  timer_.start();
}

void RightDragScroller::Stop() {
  // The grab is released only while the timer runs, so a second Stop, or a Stop without Start,
  // does not call releaseMouse.
  if (timer_.isActive()) {
    timer_.stop();
    area_->viewport()->releaseMouse();
  }
}

void RightDragScroller::Step() {
  const QSize client = area_->viewport()->size();
  StepBar(area_->horizontalScrollBar(), pointer_.x(), client.width());
  StepBar(area_->verticalScrollBar(), pointer_.y(), client.height());
}

}  // namespace captrix
