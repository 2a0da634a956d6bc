#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace captrix {

// `value` held within the range of 32 bits.
constexpr std::int32_t SaturateToInt32(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// `value` truncated toward zero and held within the range of 32 bits; not a
// number gives 0.
inline std::int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) {
    return 0;
  }
  return static_cast<std::int32_t>(std::trunc(std::clamp<double>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())));
}

// `value` held within the range of 16 bits: mask cells, advances and
// extents are stored in 16 bits.
constexpr std::int16_t SaturateToInt16(std::int64_t value) {
  return static_cast<std::int16_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// a * b into `product`; false (product unspecified) when it does not fit.
constexpr bool CheckedMultiply(std::size_t a, std::size_t b, std::size_t& product) {
  return !__builtin_mul_overflow(a, b, &product);
}

// a + b into `sum`; false (sum unspecified) when it does not fit.
constexpr bool CheckedAdd(std::size_t a, std::size_t b, std::size_t& sum) {
  return !__builtin_add_overflow(a, b, &sum);
}

}  // namespace captrix
