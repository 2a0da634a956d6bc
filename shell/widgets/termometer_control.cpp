/*
 * Computes and paints a progress bar. Scaled rounds a held position of a total to a scale, which
 * gives both the fill width and the percentage. TTermometerControl stores the total and the
 * position and repaints on each change. Its paint draws the fill, then the track, then the centred
 * percentage.
 */
#include "shell/widgets/termometer_control.h"

#include <QPainter>
#include <algorithm>

#include "engine/core/saturate.h"
#include "shell/dialog_base/control_notices.h"
#include "shell/widgets/control_colors.h"

namespace captrix {
namespace {

// `value` of `total` scaled to `scale`, rounded to the nearest.
int Scaled(std::int64_t scale, std::int32_t position, std::int32_t total) {
  if (total <= 0) {
    return 0;
  }
  // Clamping keeps the fill inside the bar, and 64-bit arithmetic keeps scale times position from
  // overflowing: scale 200, position 1 and total 3 give (200 + 1) / 3 = 67.
  const std::int64_t held = std::clamp<std::int64_t>(position, 0, total);
  return SaturateToInt32((scale * held + total / 2) / total);
}

}  // namespace

int ThermometerFill(int right, std::int32_t position, std::int32_t total) {
  return Scaled(right, position, total);
}

int ThermometerPercent(std::int32_t position, std::int32_t total) {
  return Scaled(100, position, total);
}

TTermometerControl::TTermometerControl(QWidget* parent, int id) : QWidget(parent), id_(id) {
  RegisterControl(this, id);
}

void TTermometerControl::SetTotal(std::int32_t total) {
  total_ = total;
  update();
}

void TTermometerControl::SetPosition(std::int32_t position) {
  position_ = position;
  update();
}

QString TTermometerControl::Text() const {
  return QString::number(ThermometerPercent(position_, total_)) + QLatin1Char('%');
}

void TTermometerControl::paintEvent(QPaintEvent*) {
  const ControlColors& colors = SharedControlColors();
  QPainter painter(this);
  const int fill = ThermometerFill(width(), position_, total_);
  painter.fillRect(QRect(0, 0, fill, height()), colors.progress);
  // The track fills what remains, from the end of the fill to the right edge.
  painter.fillRect(QRect(fill, 0, width() - fill, height()), colors.track);
  // The text takes the widget's text colour.
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, Text());
}

}  // namespace captrix
