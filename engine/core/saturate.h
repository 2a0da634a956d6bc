#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace captrix {

// `value` held within the range of 32 bits.
constexpr std::int32_t SaturateToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// `value` held within the range of 16 bits: mask cells, advances and
// extents are stored in 16 bits.
constexpr std::int16_t SaturateToInt16(std::int64_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace captrix
