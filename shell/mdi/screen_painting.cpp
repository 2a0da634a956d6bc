/*
 * Fits the video screen into the MDI client's viewport, turns the stored background into a Qt
 * image, and paints both. ScreenPlacement gives the target that PaintScreen fills with the colour
 * and background. PaintScreen then scales the painter from screen pixels to that target, so the
 * safe rectangles are drawn in screen coordinates.
 */
#include "shell/mdi/screen_painting.h"

#include <QPainter>
#include <algorithm>

namespace captrix {
namespace {

QColor FromColorRef(std::uint32_t color_ref) {
  // Red comes from the lowest byte, green the next and blue the third; the top byte is ignored.
  return QColor(static_cast<int>(color_ref & 0xFF), static_cast<int>((color_ref >> 8) & 0xFF),
                static_cast<int>((color_ref >> 16) & 0xFF));
}

// A rectangle of screen pixels in the painter's coordinates, whose
// transform maps the screen onto the target; the frame line is drawn
// inside its edges.
void PaintSafeFrame(QPainter& painter, const Rect& rect) {
  // The half-pixel offset puts the cosmetic line on pixel centres just inside the rectangle's
  // edges.
  const QRectF frame(rect.left + 0.5, rect.top + 0.5, rect.Width() - 1.0, rect.Height() - 1.0);
  painter.setPen(QPen(Qt::black, 0));
  painter.drawRect(frame);
  QPen dashes(Qt::white, 0, Qt::DashLine);
  painter.setPen(dashes);
  // White dashes over a solid black line keep the frame visible on both light and dark
  // backgrounds.
  painter.drawRect(frame);
}

}  // namespace

QRect ScreenPlacement(const QSize& viewport, int screen_w, int screen_h) {
  if (screen_w <= 0 || screen_h <= 0 || viewport.isEmpty()) {
    return {};
  }
  int width = screen_w;
  int height = screen_h;
  if (width > viewport.width() || height > viewport.height()) {
    const double scale = std::min(static_cast<double>(viewport.width()) / screen_w,
                                  static_cast<double>(viewport.height()) / screen_h);
    // Truncation rounds down, and max keeps at least one pixel; a 720 by 576 screen in a 360 by
    // 400 viewport scales by 0.5 to 360 by 288, placed at (0, 56).
    width = std::max(1, static_cast<int>(screen_w * scale));
    height = std::max(1, static_cast<int>(screen_h * scale));
  }
  return QRect((viewport.width() - width) / 2, (viewport.height() - height) / 2, width, height);
}

QImage ScreenBackgroundToImage(const ScreenBackgroundImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
    return {};
  }
  QImage converted(image.width, image.height, QImage::Format_ARGB32);
  for (int y = 0; y < image.height; ++y) {
    // The image keeps its rows bottom-up.
    const std::uint32_t* source =
        image.pixels.data() + static_cast<std::size_t>(image.height - 1 - y) * image.width;
    auto* target = reinterpret_cast<QRgb*>(converted.scanLine(y));
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t transparency = source[x] >> 24;
      // Alpha is opacity, 255 minus the stored transparency, so transparency 0 becomes fully
      // opaque.
      target[x] = ((0xFFu - transparency) << 24) | (source[x] & 0x00FFFFFFu);
    }
  }
  return converted;
}

void PaintScreen(QPainter& painter, const QRect& target, const ScreenGeometry& geometry,
                 std::uint32_t color_ref, const QImage& background) {
  const Rect& screen = geometry.screen;
  if (target.isEmpty() || screen.IsEmpty()) {
    return;
  }
  painter.save();
  painter.fillRect(target, FromColorRef(color_ref));
  if (!background.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, background);
  }
  painter.translate(target.topLeft());
  painter.scale(static_cast<double>(target.width()) / screen.Width(),
                static_cast<double>(target.height()) / screen.Height());
  PaintSafeFrame(painter, geometry.action_safe);
  PaintSafeFrame(painter, geometry.title_safe);
  painter.restore();
}

}  // namespace captrix
