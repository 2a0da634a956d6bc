#pragma once

#include <cstdint>

namespace captrix {

// The percentage `size` is of `base`, rounded as the dialogs round:
// trunc(size * 100 / base + 0.499). A base below 1 counts as 1; the result
// is held within the 32-bit range.
std::int32_t PercentOfSize(std::int32_t size, std::int32_t base);

// The size `percent` percent of `base` stands for: trunc(base * factor +
// 0.499), the factor percent * 0.01 in single precision; held within the
// 32-bit range.
std::int32_t SizeOfPercent(std::int32_t percent, std::int32_t base);

}  // namespace captrix
