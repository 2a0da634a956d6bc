/*
 * Paints a program window icon from its rows of letters into an image, each letter's ink colour
 * made opaque. It then wraps that image, together with a copy doubled in size, as a Qt icon.
 */
#include "shell/support/window_icon.h"

#include <QPixmap>

#include "resources/toolbar_glyphs.h"
#include "resources/window_icons.h"

namespace captrix {

QImage WindowIconImage(int id) {
  const resources::WindowIcon* icon = resources::FindWindowIcon(id);
  if (icon == nullptr) {
    return {};
  }
  constexpr int kSize = resources::kWindowIconSize;
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  for (int y = 0; y < kSize; ++y) {
    const std::string_view row = icon->rows[static_cast<std::size_t>(y)];
    // A row shorter than the icon leaves the rest of its pixels transparent.
    for (int x = 0; x < kSize && static_cast<std::size_t>(x) < row.size(); ++x) {
      // A letter with no ink colour stays transparent.
      if (const auto rgb = resources::GlyphInkColor(row[static_cast<std::size_t>(x)])) {
        image.setPixel(x, y, 0xFF000000u | *rgb);
      }
    }
  }
  return image;
}

QIcon WindowIconOf(int id) {
  const QImage image = WindowIconImage(id);
  // An unknown id gives a null QIcon rather than one holding empty pixmaps.
  if (image.isNull()) {
    return {};
  }
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(image));
  icon.addPixmap(QPixmap::fromImage(image.scaled(image.size() * 2)));  // nearest: crisp edges
  return icon;
}

}  // namespace captrix
