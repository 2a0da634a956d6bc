#pragma once

#include <span>

#include "engine/raster/pixel_buffer.h"

namespace captrix {

// The one render buffer (kPaintBufferPixels pixels) every region window
// paints its bands through, made on first use and kept until the end.
// User-interface thread only.
std::span<Pixel32> RegionPaintBuffer();

}  // namespace captrix
