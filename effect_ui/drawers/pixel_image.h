#pragma once

#include <QImage>

#include "effect_ui/drawers/sample_masks.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// The opaque image of `buffer` (rows bottom-up) as a control paints it.
QImage ImageOfPixels(const PixelBuffer32& buffer);

}  // namespace captrix
