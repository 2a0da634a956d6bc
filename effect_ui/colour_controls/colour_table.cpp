/*
 * A QWidget that draws the two-dimensional colour box and moves its cross with the mouse.
 * SetPicture and SetXY store what the dialog gives; painting fetches the picture for the stored
 * mode and size from the shared store, copies it and inverts a cross at `cursor_`. Left-button
 * presses, drags and releases all go through Track, which maps the pointer to a pixel and values
 * through the geometry functions and notifies the dialog only when the values change. Destroying
 * any box empties the shared store for every box.
 */
#include "effect_ui/colour_controls/colour_table.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "effect_ui/colour_controls/control_painting.h"
#include "shell/dialog_base/control_notices.h"

namespace captrix {

TColorTable::TColorTable(QWidget* parent, int id) : QWidget(parent), id_(id) {
  RegisterControl(this, id);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TColorTable::~TColorTable() {
  SharedColorTablePictures().Clear();
}

void TColorTable::SetPicture(ColorMode mode, std::int32_t x_maximum, std::int32_t y_maximum,
                             std::int32_t fixed) {
  mode_ = mode;
  x_maximum_ = x_maximum;
  y_maximum_ = y_maximum;
  fixed_ = fixed;
  update();
}

void TColorTable::SetXY(std::int32_t x, std::int32_t y) {
  x_ = x;
  y_ = y;
  // When the box has no usable size or a maximum is 0, no pixel comes back and the cross stays
  // where it was. For example, width 256, maximum 255 and x 128 give (255 * 128 + 127) / 255 =
  // 128.
  if (const std::optional<TablePoint> pixel =
          TableCursorPixel(x, y, x_maximum_, y_maximum_, width(), height())) {
    cursor_ = QPoint(pixel->x, pixel->y);
  }
  update();
}

void TColorTable::paintEvent(QPaintEvent* /*event*/) {
  const std::vector<std::uint32_t>* picture =
      SharedColorTablePictures().Picture(mode_, fixed_, x_maximum_, y_maximum_, width(), height());
  QImage image;
  // A missing picture (an uncached mode or a box of one pixel or less) paints black, with the
  // cross still inverted on it.
  if (picture == nullptr) {
    image = QImage(size(), QImage::Format_RGB32);
    image.fill(Qt::black);
  } else {
    // Colour words read as RGB32 pixels (the top byte ignored); copied, as
    // the cross is drawn into it.
    image = QImage(reinterpret_cast<const uchar*>(picture->data()), width(), height(),
                   static_cast<qsizetype>(width()) * 4, QImage::Format_RGB32)
                .copy();
  }
  // The two bars overlap in a 3 by 3 square at the centre, which is inverted twice and so shows
  // the picture's own colours. The starting cursor of (-100, -100) lies outside the image, and the
  // clipping in InvertRect then leaves nothing to draw.
  InvertRect(image, QRect(cursor_.x() - 5, cursor_.y() - 1, 11, 3));
  InvertRect(image, QRect(cursor_.x() - 1, cursor_.y() - 5, 3, 11));
  QPainter(this).drawImage(0, 0, image);
}

void TColorTable::resizeEvent(QResizeEvent* event) {
  if (const std::optional<TablePoint> pixel =
          TableCursorPixel(x_, y_, x_maximum_, y_maximum_, width(), height())) {
    cursor_ = QPoint(pixel->x, pixel->y);
  }
  QWidget::resizeEvent(event);
}

void TColorTable::Track(const QPoint& at) {
  const std::optional<TableTrack> track =
      TrackTable({at.x(), at.y()}, x_maximum_, y_maximum_, width(), height());
  if (!track) {
    return;
  }
  const QPoint pixel(track->pixel.x, track->pixel.y);
  // A drag that stays on the same pixel neither notifies nor repaints.
  if (pixel == cursor_) {
    return;
  }
  cursor_ = pixel;
  // Rounding can map neighbouring pixels to the same values. The cross still moves then, but the
  // dialog hears nothing.
  if (track->values.x != x_ || track->values.y != y_) {
    x_ = track->values.x;
    y_ = track->values.y;
    NotifyPicked(this, id_);
  }
  repaint();
}

void TColorTable::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  dragging_ = true;
  Track(event->position().toPoint());
}

void TColorTable::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    Track(event->position().toPoint());
  }
}

void TColorTable::mouseReleaseEvent(QMouseEvent* event) {
  // A release that no press of this box started is ignored; otherwise the release point is tracked
  // one last time.
  if (event->button() != Qt::LeftButton || !dragging_) {
    return;
  }
  Track(event->position().toPoint());
  dragging_ = false;
}

}  // namespace captrix
