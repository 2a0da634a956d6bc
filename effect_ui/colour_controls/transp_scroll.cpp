/*
 * A QWidget that paints the transparency slider and turns mouse drags into transparency changes.
 * `t_` is always the top byte of `colour_`. SetColor and resizing move the thumb through
 * TransparencyThumb, and Track moves it through TrackTransparency, notifying the dialog only when
 * the transparency changes. Painting draws each position along the slider as the colour at that
 * pixel's transparency over the checker grid, then inverts a three-pixel band at the thumb.
 */
#include "effect_ui/colour_controls/transp_scroll.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "effect_ui/colour_controls/colour_slider_geometry.h"
#include "effect_ui/colour_controls/control_painting.h"
#include "engine/raster/pixel_buffer.h"
#include "shell/dialog_base/control_notices.h"
#include "shell/widgets/color_box.h"

namespace captrix {

TTranspScroll::TTranspScroll(QWidget* parent, int id, std::uint32_t colour, bool horizontal)
    : QWidget(parent), id_(id), horizontal_(horizontal), colour_(colour), t_(colour >> 24) {
  RegisterControl(this, id);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

std::int32_t TTranspScroll::Length() const {
  // A slider of one pixel or none gives 0 or less here, which the painting and geometry functions
  // treat as nothing to do.
  return (horizontal_ ? width() : height()) - 1;
}

void TTranspScroll::SetColor(std::uint32_t colour) {
  colour_ = colour;
  t_ = colour >> 24;
  MoveThumb();
  update();
}

void TTranspScroll::MoveThumb() {
  // When the geometry gives no thumb, the previous position is kept.
  if (const std::optional<std::int32_t> thumb =
          TransparencyThumb(t_, Length(), kTransparencySliderMaximum)) {
    thumb_ = *thumb;
  }
}

void TTranspScroll::resizeEvent(QResizeEvent* event) {
  MoveThumb();
  QWidget::resizeEvent(event);
}

void TTranspScroll::paintEvent(QPaintEvent* /*event*/) {
  const std::int32_t length = Length();
  // With the opaque-paint attribute set, returning here leaves whatever the widget last showed.
  if (length <= 0) {
    return;
  }
  const std::int32_t across = horizontal_ ? height() : width();
  const int cell = GetCheckerSize();
  const std::uint32_t first = GetFirstGridColor();
  const std::uint32_t second = GetSecondGridColor();
  QImage image(size(), QImage::Format_RGB32);
  // One line across the slider per pixel along it; the last pixel is the
  // opaque end.
  for (std::int32_t i = 0; i <= length; ++i) {
    const auto t = static_cast<std::uint32_t>(TransparencyAtPixel(i, length));
    const std::uint32_t colour = (colour_ & 0xFFFFFF) | (t << 24);
    const QRgb on_first = ColorOverGround(colour, first).rgb();
    const QRgb on_second = ColorOverGround(colour, second).rgb();
    // A vertical slider runs from pixel i = 0 at the bottom to the opaque end at the top.
    const int along = horizontal_ ? i : length - i;
    for (std::int32_t j = 0; j < across; ++j) {
      const int x = horizontal_ ? along : j;
      const int y = horizontal_ ? j : along;
      bool on_second_colour = false;
      if (cell > 0) {
        // A cell shows the second colour when (left + top) / size is odd.
        const int left = x - x % cell;
        const int top = y - y % cell;
        // For example, with a cell of 8, pixel (10, 3) has a left of 8 and a top of 0, so 8 / 8 =
        // 1 is odd and the pixel takes the second colour. A cell size of 0 or less paints the
        // whole grid in the first colour.
        on_second_colour = ((left + top) / cell) % 2 == 1;
      }
      image.setPixel(x, y, on_second_colour ? on_second : on_first);
    }
  }
  // The band is mirrored for a vertical slider to match the flipped painting above.
  InvertRect(image, horizontal_ ? QRect(thumb_ - 1, 0, 3, height())
                                : QRect(0, length - thumb_ - 1, width(), 3));
  QPainter(this).drawImage(0, 0, image);
}

void TTranspScroll::Track(const QPoint& at) {
  const std::optional<TransparencyTrack> track =
      TrackTransparency(horizontal_ ? at.x() : at.y(), Length(), horizontal_, t_);
  // An unchanged position neither notifies nor repaints, even when the pointer moved within the
  // same pixel.
  if (!track || track->position == thumb_) {
    return;
  }
  thumb_ = track->position;
  // A new position that maps to the same percent gives no `t`; the thumb moves, but the colour
  // stays and the dialog is not told.
  if (track->t) {
    t_ = *track->t;
    colour_ = (colour_ & 0xFFFFFF) | (t_ << 24);
    NotifyPicked(this, id_);
  }
  repaint();
}

void TTranspScroll::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  dragging_ = true;
  Track(event->position().toPoint());
}

void TTranspScroll::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    Track(event->position().toPoint());
  }
}

// A release only ends the drag; it does not track the release point.
void TTranspScroll::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = false;
  }
}

}  // namespace captrix
