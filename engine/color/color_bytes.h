#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/color/effect_color.h"

namespace captrix {

// The byte of a colour word at bit `shift` (0 blue, 8 green, 16 red,
// 24 transparency).
constexpr std::uint32_t ColorByte(EffectColor color, int shift) {
  return (color >> shift) & 0xFF;
}

// The low 8 bits of `value` truncated toward zero, as a colour byte computed
// in floating point is stored. Values beyond any integer (from parameters no
// editor makes) take the nearest bound first; not a number gives 0.
inline std::uint32_t TruncatedLowByte(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  const double truncated = std::trunc(std::clamp(value, -4.0e18, 4.0e18));
  return static_cast<std::uint32_t>(static_cast<std::int64_t>(truncated)) & 0xFF;
}

}  // namespace captrix
