#pragma once

#include "engine/core/geometry.h"

namespace captrix {

// The video screen the region windows draw around and behind a region:
// its size and its safe areas.
struct ScreenGeometry {
  Rect title_safe;
  Rect action_safe;
  Rect screen;
};

// Title-safe: a tenth of each side in from the edges; action-safe: a
// twentieth; both rounded to the nearest whole pixel.
ScreenGeometry ComputeScreenGeometry(int width, int height);

}  // namespace captrix
