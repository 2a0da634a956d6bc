#pragma once

#include <cstdint>
#include <string>

#include "engine/color/effect_color.h"

namespace captrix {

// The status line of a gradient control for a position and its colour:
// "Position:50%    R:0  G:255  B:255  A:100%", A the opacity in percent,
// ((256 - t) x 100) >> 8 with t the transparency byte.
std::string GradientStatusText(float position, EffectColor colour);

// A colour laid over a clear pixel as the bar and the markers show it:
// with k = 256 for an opaque colour and 255 - t otherwise, the
// transparency becomes ((0x10000 - 256k) x 255) >> 16 and each colour byte
// (byte x 256k x 255) >> 24, in unsigned arithmetic.
EffectColor OverClearPixel(EffectColor colour);

}  // namespace captrix
