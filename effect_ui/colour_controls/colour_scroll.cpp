/*
 * A colour slider widget that keeps a value, its maximum and the thumb's pixel position.
 * paintEvent fills an off-screen image with the runs from ColorSliderRuns, inverts the thumb band
 * and draws the image in one step. Pointer input goes through Track, which maps the pointer with
 * TrackColorSlider and tells the dialog only when the value changes. SetValues and resize events
 * recompute the thumb from the value.
 */
#include "effect_ui/colour_controls/colour_scroll.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "effect_ui/colour_controls/colour_slider_geometry.h"
#include "effect_ui/colour_controls/control_painting.h"
#include "shell/dialog_base/control_notices.h"

namespace captrix {

TColorScroll::TColorScroll(QWidget* parent, int id, bool horizontal)
    : QWidget(parent), id_(id), horizontal_(horizontal) {
  RegisterControl(this, id);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

std::int32_t TColorScroll::Last() const {
  // A widget 256 pixels long gives 255.
  return (horizontal_ ? width() : height()) - 1;
}

void TColorScroll::SetMode(ColorMode mode, std::int32_t maximum) {
  mode_ = mode;
  maximum_ = maximum;
  update();
}

void TColorScroll::SetValues(std::int32_t value, std::int32_t x, std::int32_t y) {
  value_ = value;
  x_ = x;
  y_ = y;
  MoveThumb();
  update();
}

void TColorScroll::MoveThumb() {
  // With no positive maximum, the thumb stays where it was.
  if (const std::optional<std::int32_t> thumb = ColorSliderThumb(value_, maximum_, Last())) {
    thumb_ = *thumb;
  }
}

void TColorScroll::paintEvent(QPaintEvent* /*event*/) {
  const std::int32_t last = Last();
  if (last <= 0) {
    return;
  }
  // The off-screen image lets InvertRect work on pixels that are already painted.
  QImage image(size(), QImage::Format_RGB32);
  {
    QPainter painter(&image);
    for (const ColorRun& run : ColorSliderRuns(mode_, x_, y_, maximum_, last, horizontal_)) {
      const QRect stretch = horizontal_ ? QRect(run.begin, 0, run.end - run.begin, height())
                                        : QRect(0, run.begin, width(), run.end - run.begin);
      painter.fillRect(stretch, PaintColor(run.colour));
    }
  }
  // The thumb band is 3 pixels wide around the thumb; a vertical slider counts the thumb from the
  // bottom, so position 0 is row last.
  InvertRect(image, horizontal_ ? QRect(thumb_ - 1, 0, 3, height())
                                : QRect(0, last - thumb_ - 1, width(), 3));
  QPainter(this).drawImage(0, 0, image);
}

void TColorScroll::resizeEvent(QResizeEvent* event) {
  MoveThumb();
  QWidget::resizeEvent(event);
}

void TColorScroll::Track(const QPoint& at) {
  const std::optional<SliderTrack> track =
      TrackColorSlider(horizontal_ ? at.x() : at.y(), maximum_, Last(), horizontal_);
  // Nothing happens when the pointer maps to the same position.
  if (!track || track->position == thumb_) {
    return;
  }
  thumb_ = track->position;
  // The thumb can move while the rounded value stays the same, and then the widget repaints
  // without telling the dialog.
  if (track->value != value_) {
    value_ = track->value;
    NotifyPicked(this, id_);
  }
  repaint();
}

void TColorScroll::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    // Other buttons go to the base class and do not start a drag.
    QWidget::mousePressEvent(event);
    return;
  }
  dragging_ = true;
  Track(event->position().toPoint());
}

void TColorScroll::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    Track(event->position().toPoint());
  }
}

void TColorScroll::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) {
    return;
  }
  // The release position is tracked once more before the drag ends.
  Track(event->position().toPoint());
  dragging_ = false;
}

}  // namespace captrix
