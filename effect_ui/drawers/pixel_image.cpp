#include "effect_ui/drawers/pixel_image.h"

#include <algorithm>
#include <cstring>

#include "engine/masks/mask_info.h"

namespace captrix {

QImage ImageOfPixels(const PixelBuffer32& buffer) {
  const int w = buffer.Width();
  const int h = buffer.Height();
  QImage image(w, h, QImage::Format_RGB32);
  const auto pixels = buffer.Pixels();
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const Pixel32* source = pixels.data() + static_cast<std::size_t>(h - 1 - y) * w;
    for (int x = 0; x < w; ++x) {
      line[x] = 0xFF000000u | (source[x] & 0x00FFFFFFu);
    }
  }
  return image;
}

MaskInfo SampleMask(int width, int height) {
  MaskInfo mask;
  const std::size_t cells = static_cast<std::size_t>(std::max(width, 1)) * std::max(height, 1);
  mask.mask = AllocateMaskCells(cells);
  mask.needed_extent = 1;
  mask.margin = 1;
  mask.advance = 1;
  mask.right = width;
  mask.bottom = height;
  return mask;
}

MaskInfo UniformMask(int width, int height, std::int16_t value) {
  MaskInfo mask = SampleMask(width, height);
  if (mask.mask) {
    std::fill_n(mask.mask.get(), static_cast<std::size_t>(mask.Width()) * mask.Height(), value);
  }
  return mask;
}

}  // namespace captrix
