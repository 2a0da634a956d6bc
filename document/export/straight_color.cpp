/*
 * Converts the engine's premultiplied pixels, whose top byte holds the transparency left, into
 * straight colour with opacity in the top byte, for image files and the video board. It also
 * builds the grey opacity image.
 */
#include "document/export/straight_color.h"

#include <algorithm>

namespace captrix {

Pixel32 StraightColor(Pixel32 pixel) {
  const std::uint32_t a = 255 - (pixel >> 24);
  if (a == 0 || a == 255) {
    return (pixel & 0x00FFFFFF) | (a << 24);
  }
  std::uint32_t result = a << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t c = (pixel >> shift) & 0xFF;
    // The byte is rounded to nearest. For example, with a = 128 and c = 64: (16384 + 64) / 128 =
    // 128.
    result |= std::min<std::uint32_t>((c * 256 + a / 2) / a, 255) << shift;
  }
  return result;
}

void UnpremultiplyForExport(std::span<Pixel32> pixels) {
  for (Pixel32& pixel : pixels) {
    pixel = StraightColor(pixel);
  }
}

void UnpremultiplyForBoard(std::span<Pixel32> pixels, bool store_opacity) {
  for (Pixel32& pixel : pixels) {
    const Pixel32 straight = StraightColor(pixel);
    // With `store_opacity` false, the straight colour keeps the original top byte, which is the
    // transparency.
    pixel = store_opacity ? straight : (straight & 0x00FFFFFFu) | (pixel & 0xFF000000u);
  }
}

void AlphaForExport(std::span<Pixel32> pixels) {
  for (Pixel32& pixel : pixels) {
    const std::uint32_t a = 255 - (pixel >> 24);
    // Multiplying by 0x01010101 copies `a` into all four bytes. For example, a = 0x80 gives
    // 0x80808080.
    pixel = a * 0x01010101u;
  }
}

}  // namespace captrix
