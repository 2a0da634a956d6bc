#pragma once

#include <cstdint>
#include <span>

#include "engine/effect.h"

namespace captrix {

// Composites one layer into a pixel, front to back: with the pixel's
// remaining transparency t and a coverage c (0 to 65536, the colour's
// opacity included), t becomes ((65536 - c) * t) >> 16 and each colour byte
// gains (colour byte * c * t) >> 24, within its byte.
void CompositePixel(Pixel32& pixel, EffectColor colour, std::uint32_t coverage);

// The direction of the edge normal at a mask cell, from its four diagonal
// neighbours (read at the mask's border where they would lie outside it).
std::int32_t MaskEdgeAngle(const KernelArea& area, std::int32_t column, std::int32_t row);

// Paints the shape of `mask` in opaque white, as an object without effects
// shows: the mask less (margin - 2) cells on each side, clipped to `clip`.
void PaintMaskWhite(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                    std::int32_t centre_x, std::int32_t centre_y, const MaskInfo& mask);

}  // namespace captrix
