/*
 * Converts between a size and its percentage of a base, rounding both ways by adding 0.499 and
 * truncating, with results clamped to the 32-bit range.
 */
#include "editor/dialogs/size/size_percent.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace captrix {
namespace {

std::int32_t Truncated(double value) {
  constexpr double kLow = std::numeric_limits<std::int32_t>::min();
  constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
  // Clamping first keeps the conversion from double within the range of the target type.
  return static_cast<std::int32_t>(std::trunc(std::clamp(value, kLow, kHigh)));
}

}  // namespace

std::int32_t PercentOfSize(std::int32_t size, std::int32_t base) {
  // A zero base would divide by zero: the smallest base stands in.
  const double divisor = std::max(base, 1);
  // For example, size 3 of base 7 gives 42.857 + 0.499 = 43.356, so 43.
  return Truncated(static_cast<double>(size) * 100.0 / divisor + 0.499);
}

std::int32_t SizeOfPercent(std::int32_t percent, std::int32_t base) {
  const auto factor = static_cast<float>(percent * 0.01);
  return Truncated(static_cast<double>(base) * static_cast<double>(factor) + 0.499);
}

}  // namespace captrix
