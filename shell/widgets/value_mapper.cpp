/*
 * Maps values to slider positions and back. Each difference is taken in 64 bits, so high minus
 * low, or high minus value, cannot wrap before SaturateToInt32 brings it back to 32 bits.
 */
#include "shell/widgets/value_mapper.h"

#include <algorithm>

#include "engine/core/saturate.h"

namespace captrix {

ValueMapper ValueMapper::FromEnds(std::int32_t a, std::int32_t b) {
  ValueMapper mapper;
  mapper.low_ = std::min(a, b);
  mapper.high_ = std::max(a, b);
  // For FromEnds(100, 0) the result is low 0, high 100, reversed; PositionOf(30) gives 70, and
  // ValueAt(70) gives 30.
  mapper.reversed_ = b < a;
  return mapper;
}

std::int32_t ValueMapper::Span() const {
  return SaturateToInt32(std::int64_t{high_} - low_);
}

std::int32_t ValueMapper::PositionOf(std::int32_t value) const {
  return SaturateToInt32(reversed_ ? std::int64_t{high_} - value : std::int64_t{value} - low_);
}

std::int32_t ValueMapper::ValueAt(std::int32_t position) const {
  const std::int64_t at = std::clamp<std::int64_t>(position, 0, Span());
  return SaturateToInt32(reversed_ ? high_ - at : low_ + at);
}

std::int32_t ValueMapper::Clamp(std::int32_t value) const {
  return std::clamp(value, low_, high_);
}

}  // namespace captrix
