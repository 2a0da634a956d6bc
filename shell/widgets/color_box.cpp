/*
 * Paints engine colour words, whose top byte is transparency, as Qt colours. ColorOverGround
 * blends each channel over a ground colour. PaintColorOverGrid tiles an area with a checkerboard
 * of the two grid colours, each blended with the colour. TColorBox is a dialog swatch that paints
 * its owner's colour word this way and reports left presses to the dialog.
 */
#include "shell/widgets/color_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "engine/raster/pixel_buffer.h"
#include "shell/dialog_base/control_notices.h"

namespace captrix {
namespace {}  // namespace

QColor ColorOverGround(std::uint32_t colour, std::uint32_t ground) {
  const std::uint32_t t = colour >> 24;
  const auto channel = [t](std::uint32_t c, std::uint32_t g) {
    // Adding 128 before the division rounds to the nearest value: t 128, c 255 and g 0 give (127 *
    // 255 + 128) / 255 = 127.
    return static_cast<int>(((255 - t) * c + t * g + 128) / 255);
  };
  return QColor(channel((colour >> 16) & 0xFF, (ground >> 16) & 0xFF),
                channel((colour >> 8) & 0xFF, (ground >> 8) & 0xFF),
                channel(colour & 0xFF, ground & 0xFF));
}

void PaintColorOverGrid(QPainter& painter, const QRect& area, std::uint32_t colour,
                        bool first_at_origin) {
  if ((colour >> 24) == 0) {
    painter.fillRect(area, QColor::fromRgb(static_cast<QRgb>(colour)));  // alpha byte ignored
    return;
  }
  const QColor first = ColorOverGround(colour, GetFirstGridColor());
  const QColor second = ColorOverGround(colour, GetSecondGridColor());
  const int cell = GetCheckerSize();
  if (cell <= 0) {
    painter.fillRect(area, first);
    return;
  }
  // Snaps to the cell boundary at or left of the area, so the squares line up with the painter's
  // origin: a left of -5 with a cell of 8 gives -8.
  const int left = area.left() - area.left() % cell - (area.left() < 0 ? cell : 0);
  const int top = area.top() - area.top() % cell - (area.top() < 0 ? cell : 0);
  for (int y = top; y <= area.bottom(); y += cell) {
    for (int x = left; x <= area.right(); x += cell) {
      // Both x and y are multiples of cell, so the quotient is exact; the square at the origin
      // counts as even.
      const bool even = ((x + y) / cell) % 2 == 0;
      const QRect square = QRect(x, y, cell, cell).intersected(area);
      painter.fillRect(square, even != first_at_origin ? second : first);
    }
  }
}

TColorBox::TColorBox(QWidget* parent, int id, const std::uint32_t* colour)
    : QWidget(parent), id_(id), colour_(colour) {
  RegisterControl(this, id);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TColorBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  PaintColorOverGrid(painter, rect(), *colour_);
}

void TColorBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
  SendControlMessage(this, kWmColorBoxClicked, id_, reinterpret_cast<std::intptr_t>(this));
}

}  // namespace captrix
