/*
 * Converts an engine pixel buffer into an opaque Qt image.
 */
#include "effect_ui/drawers/pixel_image.h"

namespace captrix {

QImage ImageOfPixels(const PixelBuffer32& buffer) {
  const int w = buffer.Width();
  const int h = buffer.Height();
  QImage image(w, h, QImage::Format_RGB32);
  const auto pixels = buffer.Pixels();
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // Buffer rows run bottom-up, so image row y reads buffer row h - 1 - y.
    const Pixel32* source = pixels.data() + static_cast<std::size_t>(h - 1 - y) * w;
    for (int x = 0; x < w; ++x) {
      // The buffer's top byte is replaced by full opacity.
      line[x] = 0xFF000000u | (source[x] & 0x00FFFFFFu);
    }
  }
  return image;
}

}  // namespace captrix
