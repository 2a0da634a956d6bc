/*
 * Builds the masks and rectangles of the gradient samples, with mask values as distances in 1/32
 * pixel, positive inside the shape. The radial mask is a centred circle, and the axis mask is
 * constant along each row and deep enough that the whole box lies inside.
 */
#include "effect_ui/drawers/gradient_masks.h"

#include <algorithm>
#include <cmath>

#include "effect_ui/drawers/pixel_image.h"

namespace captrix {

int RadialSampleRadius(int width, int height) {
  // E.g. 300 by 200 gives 94; 500 by 500 gives 244, held to 100.
  return std::clamp(std::min(width, height) / 2 - 6, 10, 100);
}

QSize RadialSampleSize(int width, int height, int radius) {
  return {std::max(width, 2 * radius + 2), std::max(height, 2 * radius + 2)};
}

MaskInfo RadialSampleMask(QSize size, int radius) {
  const int w = size.width();
  const int h = size.height();
  MaskInfo mask = SampleMask(w, h);
  if (!mask.mask) {
    return mask;
  }
  const double cx = w * 0.5;
  const double cy = h * 0.5;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // The floor of -32 is one pixel outside, matching the mask's one-pixel margin; with radius
      // 44 a pixel centre at distance 44.5 gets -16.
      const double v = std::clamp((radius - d) * 32.0, -32.0, 32767.0);
      mask.mask[static_cast<std::size_t>(y) * w + x] = static_cast<std::int16_t>(std::lround(v));
    }
  }
  return mask;
}

std::int16_t AxisSampleRow(int row, int height) {
  // 64-bit arithmetic keeps large sizes from overflowing before the clamp; height 100 gives 2400
  // (75 pixels) at row 0 and 5568 at row 99.
  const std::int64_t value = std::int64_t{24} * height + std::int64_t{32} * row;
  return static_cast<std::int16_t>(std::min<std::int64_t>(value, 32767));
}

MaskInfo AxisSampleMask(QSize size) {
  const int w = size.width();
  const int h = size.height();
  MaskInfo mask = SampleMask(w, h);
  if (!mask.mask) {
    return mask;
  }
  for (int y = 0; y < h; ++y) {
    std::fill_n(mask.mask.get() + static_cast<std::size_t>(y) * w, w, AxisSampleRow(y, h));
  }
  return mask;
}

QRect AxisSampleRect(QSize size, bool vertical) {
  const int w = size.width();
  const int h = size.height();
  if (vertical) {
    // E.g. width 100 cuts 12 from each side, leaving x 12 to 88.
    const int cut = w / 8;
    return QRect(cut, 0, w - 2 * cut, h);
  }
  const int cut = h / 8;
  return QRect(0, cut, w, h - 2 * cut);
}

}  // namespace captrix
