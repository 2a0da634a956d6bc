/*
 * Formats a gradient point's position and colour as the status line, and works out how a colour
 * looks laid over a fully clear pixel; both read the colour word's top byte as transparency and
 * the lower three bytes as red, green and blue.
 */
#include "effect_ui/linear_gradient_window/gradient_status.h"

#include <cmath>
#include <cstdio>

namespace captrix {

std::string GradientStatusText(float position, EffectColor colour) {
  // trunc drops the fraction, so a position of 0.999 shows as 99, not 100.
  const auto percent = static_cast<int>(std::trunc(100.0 * static_cast<double>(position)));
  const unsigned t = (colour >> 24) & 0xFF;
  // A transparency byte of 0 gives (256 x 100) >> 8 = 100, and 255 gives (1 x 100) >> 8 = 0.
  const unsigned opacity = ((256 - t) * 100) >> 8;
  char text[96];
  std::snprintf(text, sizeof text, "Position:%d%%    R:%u  G:%u  B:%u  A:%u%%", percent,
                (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF, opacity);
  return text;
}

EffectColor OverClearPixel(EffectColor colour) {
  const std::uint32_t t = (colour >> 24) & 0xFF;
  // An opaque colour takes k = 256, so the transparency below comes out (0x10000 - 65536) x 255 >>
  // 16 = 0; t = 255 gives k = 0 and transparency 255.
  const std::uint32_t k = t == 0 ? 256 : 255 - t;
  const std::uint32_t transparency = ((0x10000u - 256 * k) * 255) >> 16;
  const auto byte = [colour, k](int shift) {
    const std::uint32_t value = (colour >> shift) & 0xFF;
    // At most 255 x 65536 x 255, which fits 32 bits unsigned.
    return ((value * 256 * k * 255) >> 24) << shift;
  };
  return (transparency << 24) | byte(16) | byte(8) | byte(0);
}

}  // namespace captrix
