#pragma once

#include <QRect>
#include <QSize>
#include <cstdint>

#include "engine/masks/mask_info.h"

namespace captrix {

// The radius of the radial gradient sample for a client of w by h pixels:
// half the smaller side less 6, limited to 10..100.
int RadialSampleRadius(int width, int height);
// The mask and buffer of the radial sample: at least 2r + 2 on each side.
QSize RadialSampleSize(int width, int height, int radius);
// A circular distance field of `size`, centred, `radius` pixels to its edge
// (1/32 pixel per unit, positive inside).
MaskInfo RadialSampleMask(QSize size, int radius);

// The axis sample's mask value of row `row` of a client `height` high:
// three quarters of the height in pixels at the top and one pixel more per
// row, so the whole box lies inside the shape; held within 16 bits.
std::int16_t AxisSampleRow(int row, int height);
// The axis sample's mask of the client size.
MaskInfo AxisSampleMask(QSize size);
// The rectangle the axis sample lays its gradient over: the client
// shortened by an eighth of its height at the top and bottom (horizontal)
// or of its width at the left and right (vertical).
QRect AxisSampleRect(QSize size, bool vertical);

}  // namespace captrix
