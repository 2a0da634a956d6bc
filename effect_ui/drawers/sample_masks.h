#pragma once

#include <cstdint>

#include "engine/masks/mask_info.h"

namespace captrix {

// A distance mask of `width` by `height` cells for a sample, its rectangle
// (0, 0, width, height), reaching one pixel beyond its edge; its cells are
// left for the caller to fill (none when they cannot be had).
MaskInfo SampleMask(int width, int height);
// A sample mask whose every cell is `value`.
MaskInfo UniformMask(int width, int height, std::int16_t value);

}  // namespace captrix
