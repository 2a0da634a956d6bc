#pragma once

#include <QImage>

#include "engine/masks/mask_info.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// The opaque image of `buffer` (rows bottom-up) as a control paints it.
QImage ImageOfPixels(const PixelBuffer32& buffer);

// A square distance mask of `width` by `height` cells whose every cell is
// `value`, its rectangle (0, 0, width, height).
MaskInfo UniformMask(int width, int height, std::int16_t value);

}  // namespace captrix
