#pragma once

#include <cstdint>
#include <span>

#include "engine/raster/pixel_buffer.h"

namespace captrix {

// Fills a layer of `width` x `height` pixels (top row first) with the
// transparency grid the region windows show: cell size 0 gives every pixel
// `first` as it is; otherwise `first` and `second`, made opaque (top byte
// 0xFF), alternate in square cells of `cell_size`, rows of odd cells
// starting with the other colour. Throws std::length_error when `pixels`
// is too short.
void FillLayerGrid(std::span<Pixel32> pixels, std::int32_t width, std::int32_t height,
                   int cell_size, Pixel32 first, Pixel32 second);

}  // namespace captrix
