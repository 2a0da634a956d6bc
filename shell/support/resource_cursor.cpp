/*
 * Turns a cursor id into a Qt cursor. The system ids map straight to Qt's shapes. Every other id
 * is looked up among the program's cursor images, painted into a pixmap and given the image's hot
 * spot.
 */
#include "shell/support/resource_cursor.h"

#include <QImage>
#include <QPixmap>

#include "resources/cursor_images.h"

namespace captrix {
namespace {

QCursor MakeResourceCursor(const resources::CursorImage& image) {
  QImage pixels(resources::kCursorSize, resources::kCursorSize, QImage::Format_ARGB32);
  // Starts transparent, so that any letter other than K or W leaves its pixel see-through.
  pixels.fill(Qt::transparent);
  for (int y = 0; y < resources::kCursorSize; ++y) {
    for (int x = 0; x < resources::kCursorSize; ++x) {
      const char letter = image.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      // K paints opaque black and W opaque white, as ARGB values.
      if (letter == 'K') {
        pixels.setPixel(x, y, 0xFF000000U);
      } else if (letter == 'W') {
        pixels.setPixel(x, y, 0xFFFFFFFFU);
      }
    }
  }
  return QCursor(QPixmap::fromImage(pixels), image.hot_x, image.hot_y);
}

}  // namespace

QCursor CursorOf(CursorId id) {
  switch (id) {
    case CursorId::kSystemArrow:
      return QCursor(Qt::ArrowCursor);
    case CursorId::kSystemTextBeam:
      return QCursor(Qt::IBeamCursor);
    case CursorId::kSystemWait:
      return QCursor(Qt::WaitCursor);
    case CursorId::kSystemCross:
      return QCursor(Qt::CrossCursor);
  }
  // Made as asked: a cursor changes only when the pointer's meaning does.
  const resources::CursorImage* image = resources::FindCursorImage(static_cast<int>(id));
  // An id with no image falls back to the arrow rather than giving an empty cursor.
  return image != nullptr ? MakeResourceCursor(*image) : QCursor(Qt::ArrowCursor);
}

}  // namespace captrix
