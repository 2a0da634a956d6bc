/*
 * Helpers that the colour controls share: turning a colour word into a QColor, XOR-inverting part
 * of an RGB32 image, and sending the "picked" notice to the dialog.
 */
#include "effect_ui/colour_controls/control_painting.h"

#include <QImage>
#include <QWidget>

#include "shell/dialog_base/control_notices.h"
#include "shell/widgets/color_box.h"

namespace captrix {

QColor PaintColor(std::uint32_t colour) {
  // The top byte of a colour word holds transparency, not alpha, so it is forced to 0xFF to paint
  // fully opaque.
  return QColor::fromRgb(static_cast<QRgb>(colour | 0xFF000000U));
}

void InvertRect(QImage& image, const QRect& area) {
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = inside.left(); x <= inside.right(); ++x) {
      // Only the low 24 bits are flipped, which leaves RGB32's unused top byte alone and makes two
      // calls cancel out.
      row[x] ^= 0x00FFFFFFU;
    }
  }
}

void NotifyPicked(QWidget* control, int id) {
  // The control's own pointer travels as the integer argument next to its id.
  SendControlMessage(control, kWmColorBoxClicked, id, reinterpret_cast<std::intptr_t>(control));
}

}  // namespace captrix
