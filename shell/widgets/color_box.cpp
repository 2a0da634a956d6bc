#include "shell/widgets/color_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "engine/raster/pixel_buffer.h"
#include "shell/dialog_base/control_notices.h"

namespace captrix {
namespace {

QColor Opaque(std::uint32_t colour) {
  return QColor::fromRgb(static_cast<QRgb>(colour));  // the alpha byte is ignored
}

// `colour` of transparency t (0 opaque, 255 clear) over `ground`, each
// channel ((255 - t) c + t g + 128) / 255.
QColor Over(std::uint32_t colour, std::uint32_t ground) {
  const std::uint32_t t = colour >> 24;
  const auto channel = [t](std::uint32_t c, std::uint32_t g) {
    return static_cast<int>(((255 - t) * c + t * g + 128) / 255);
  };
  return QColor(channel((colour >> 16) & 0xFF, (ground >> 16) & 0xFF),
                channel((colour >> 8) & 0xFF, (ground >> 8) & 0xFF),
                channel(colour & 0xFF, ground & 0xFF));
}

}  // namespace

TColorBox::TColorBox(QWidget* parent, int id, const std::uint32_t* colour)
    : QWidget(parent), id_(id), colour_(colour) {
  RegisterControl(this, id);
  setCursor(Qt::PointingHandCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TColorBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const std::uint32_t colour = *colour_;
  if ((colour >> 24) == 0) {
    painter.fillRect(rect(), Opaque(colour));
    return;
  }
  const QColor first = Over(colour, GetFirstGridColor());
  const QColor second = Over(colour, GetSecondGridColor());
  const int cell = GetCheckerSize();
  if (cell <= 0) {
    painter.fillRect(rect(), first);
    return;
  }
  // The top-left cell shows the second grid colour.
  for (int y = 0; y < height(); y += cell) {
    for (int x = 0; x < width(); x += cell) {
      painter.fillRect(x, y, cell, cell, ((x + y) / cell) % 2 == 0 ? second : first);
    }
  }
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
