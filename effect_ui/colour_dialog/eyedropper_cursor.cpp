#include "effect_ui/colour_dialog/eyedropper_cursor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace captrix {
namespace {

// A pipette drawn from the lower-left tip up to the bulb at the upper
// right, on a 32-pixel square.
QPixmap DrawPipette(const QColor& outline, const QColor& fill) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(outline, 1.5));
  painter.setBrush(fill);
  QPainterPath tube;
  tube.moveTo(1, 31);
  tube.lineTo(4, 24);
  tube.lineTo(18, 10);
  tube.lineTo(22, 14);
  tube.lineTo(8, 28);
  tube.closeSubpath();
  painter.drawPath(tube);
  painter.setBrush(outline);
  painter.drawEllipse(QRectF(19, 3, 10, 10));
  painter.drawLine(QPointF(16, 8), QPointF(24, 16));
  return pixmap;
}

}  // namespace

QCursor EyedropperCursor() {
  return QCursor(DrawPipette(Qt::black, Qt::white), 1, 31);
}

QIcon EyedropperGlyph() {
  return QIcon(DrawPipette(Qt::black, QColor(200, 230, 255)));
}

}  // namespace captrix
