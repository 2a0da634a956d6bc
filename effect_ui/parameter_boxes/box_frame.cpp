#include "effect_ui/parameter_boxes/box_frame.h"

#include <QPainter>

namespace captrix {
namespace {

// The rectangle l, t, r, b with right and bottom exclusive.
struct Edges {
  int l, t, r, b;
};

void Line(QPainter& painter, QRgb colour, int x0, int y0, int x1, int y1) {
  painter.setPen(QColor::fromRgba(colour));
  painter.drawLine(x0, y0, x1, y1);
}

// One ring: the top-left edges in `first`, the right and bottom ones in
// `second`.
void Ring(QPainter& painter, const Edges& e, QRgb first, QRgb second) {
  Line(painter, first, e.l, e.b - 1, e.l, e.t);
  Line(painter, first, e.l, e.t, e.r - 1, e.t);
  Line(painter, second, e.r - 1, e.t, e.r - 1, e.b - 1);
  Line(painter, second, e.r - 1, e.b - 1, e.l, e.b - 1);
}

}  // namespace

void PaintBoxFrame(QPainter& painter, const QRect& rect, bool linked) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  Edges e{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
  const auto& c = kBoxFrameColors;
  Ring(painter, e, linked ? c[1] : c[0], linked ? c[0] : c[1]);
  e = {e.l + 1, e.t + 1, e.r - 1, e.b - 1};
  Ring(painter, e, linked ? c[3] : c[2], linked ? c[2] : c[3]);
  e = {e.l + 1, e.t + 1, e.r - 1, e.b - 1};
  Ring(painter, e, c[4], c[4]);
  e = {e.l + 1, e.t + 1, e.r - 1, e.b - 1};
  Ring(painter, e, c[1], c[1]);
  painter.restore();
}

}  // namespace captrix
