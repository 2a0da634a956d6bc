#pragma once

#include <cstdint>
#include <span>

#include "engine/raster/pixel_buffer.h"

namespace captrix {

// Smooths an image in place with a 1-2-1 filter down the rows and then
// along each row, every byte of a pixel on its own, rounding with +2 before
// the shift; an edge pixel stands in for its missing neighbour. This calms
// the flicker of thin lines on an interlaced picture. The rows are taken in
// memory order. When the one row of scratch it needs cannot be allocated,
// the image is left as it is. Throws std::length_error, before touching a
// pixel, when `pixels` holds fewer than width x height. Any thread.
void SmoothImageForBoard(std::span<Pixel32> pixels, std::int32_t width, std::int32_t height);

// One filtered pixel: (2 x centre + a + b + 2) >> 2 for each byte.
Pixel32 SmoothedPixel(Pixel32 centre, Pixel32 a, Pixel32 b);

}  // namespace captrix
