#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/effects/effect.h"
#include "engine/effects/effect_tables.h"

namespace captrix {

// Composites one layer into a pixel, front to back: with the pixel's
// remaining transparency t and a coverage c (0 to 65536, the colour's
// opacity included), t becomes ((65536 - c) * t) >> 16 and each colour byte
// gains (colour byte * c * t) >> 24, within its byte.
inline void CompositePixel(Pixel32& pixel, EffectColor colour, std::uint32_t coverage) {
  const std::uint32_t t = pixel >> 24;
  const std::uint32_t weight = coverage * t;
  Pixel32 result = (((65536 - coverage) * t) >> 16) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t old = (pixel >> shift) & 0xFF;
    const std::uint32_t add = (((colour >> shift) & 0xFF) * weight) >> 24;
    result |= ((old + add) & 0xFF) << shift;
  }
  pixel = result;
}

// The direction of the edge normal at a mask cell, from its four diagonal
// neighbours (read at the mask's border where they would lie outside it).
inline std::int32_t MaskEdgeAngle(const KernelArea& area, std::int32_t column, std::int32_t row,
                                  const std::array<std::int32_t, 257>& atan) {
  const std::int32_t left = column > 0 ? column - 1 : 0;
  const std::int32_t right = column + 1 < area.mask_width ? column + 1 : area.mask_width - 1;
  const std::int16_t* up =
      area.cells + static_cast<std::ptrdiff_t>(row > 0 ? row - 1 : 0) * area.mask_width;
  const std::int16_t* down =
      area.cells +
      static_cast<std::ptrdiff_t>(row + 1 < area.mask_height ? row + 1 : area.mask_height - 1) *
          area.mask_width;
  const std::int32_t gx = (up[left] + down[left]) - (up[right] + down[right]);
  const std::int32_t gy = (down[left] + down[right]) - (up[left] + up[right]);
  return EdgeAngle(gx, gy, atan);
}

// Paints the shape of `mask` in opaque white, as an object without effects
// shows: the mask less (margin - 2) cells on each side, clipped to `clip`.
void PaintMaskWhite(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                    std::int32_t centre_x, std::int32_t centre_y, const MaskInfo& mask);

// Whether FillGlowFalloff knows fall-off `kind`: 0, 1 or 2.
constexpr bool IsKnownFalloffKind(std::int32_t kind) {
  return kind >= 0 && kind <= 2;
}

// The glow's fall-off by whole pixels from its inner edge (65536 at 0), for
// a glow `width` wide (1/32 pixel): kind 0 linear, 1 and 2 hyperbolic of two
// steepnesses; an unknown kind leaves only the first entry.
void FillGlowFalloff(TLGlowEffect::FalloffTable& table, std::int32_t kind, std::int32_t width);

}  // namespace captrix
