#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/core/geometry.h"

namespace captrix {

// How far apart two rectangles lie, across plus along: 0 when they touch
// or overlap.
inline std::int64_t GapBetween(const Rect& a, const Rect& b) {
  const std::int64_t across =
      std::max<std::int64_t>({0, std::int64_t{a.left} - b.right, std::int64_t{b.left} - a.right});
  const std::int64_t along =
      std::max<std::int64_t>({0, std::int64_t{a.top} - b.bottom, std::int64_t{b.top} - a.bottom});
  return across + along;
}

}  // namespace captrix
