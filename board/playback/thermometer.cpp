/*
 * Draws a progress bar whose filled width and centred percentage both come from a position out of
 * a range. The two free functions do the rounding arithmetic; the widget keeps the range fixed
 * from construction, takes each new position through SetPosition and paints from both.
 */
#include "board/playback/thermometer.h"

#include <QPainter>
#include <cstdint>

namespace captrix {

std::int32_t ThermometerFill(std::int32_t client_width, std::int32_t position, std::int32_t range) {
  if (range == 0) {
    return 0;
  }
  // Widened to 64 bits so width x position cannot overflow; adding half the range rounds to
  // nearest, e.g. width 200, position 1, range 3 gives (200 + 1) / 3 = 67.
  return static_cast<std::int32_t>((std::int64_t{client_width} * position + range / 2) / range);
}

std::int32_t ThermometerPercent(std::int32_t position, std::int32_t range) {
  if (range == 0) {
    return 0;
  }
  return static_cast<std::int32_t>((std::int64_t{position} * 100 + range / 2) / range);
}

TTermometerControl::TTermometerControl(QWidget* parent, std::int32_t range)
    : QWidget(parent), range_(range) {
  setMinimumSize(200, 20);
}

void TTermometerControl::SetPosition(std::int32_t position) {
  position_ = position;
  repaint();
}

void TTermometerControl::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect client = rect();
  const std::int32_t filled = ThermometerFill(client.width(), position_, range_);
  painter.fillRect(QRect(0, 0, filled, client.height()), done_colour_);
  painter.fillRect(QRect(filled, 0, client.width() - filled, client.height()), rest_colour_);
  // The percentage in the other part's colour on each side of the fill,
  // so that it reads across the boundary.
  const QString percent = QString::asprintf("%d%%", ThermometerPercent(position_, range_));
  painter.setClipRect(QRect(0, 0, filled, client.height()));
  painter.setPen(rest_colour_);
  painter.drawText(client, Qt::AlignCenter, percent);
  painter.setClipRect(QRect(filled, 0, client.width() - filled, client.height()));
  painter.setPen(done_colour_);
  painter.drawText(client, Qt::AlignCenter, percent);
}

}  // namespace captrix
