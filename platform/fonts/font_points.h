#pragma once

#include <cstdint>

namespace captrix {

// Font sizes in points and the pixel heights of logical fonts (negative:
// the character height), on a screen of 96 pixels per inch, in integers as
// the platform's font dialogs round them.

// (|height| x 72 + 47) / 96: -16 gives 12.
constexpr std::int32_t PointsOfFontHeight(std::int32_t height) {
  const std::int64_t magnitude = height < 0 ? -std::int64_t{height} : std::int64_t{height};
  return static_cast<std::int32_t>((magnitude * 72 + 47) / 96);
}

// -((points x 96 + 36) / 72): 13 gives -17.
constexpr std::int32_t FontHeightOfPoints(std::int32_t points) {
  return static_cast<std::int32_t>(-((std::int64_t{points} * 96 + 36) / 72));
}

}  // namespace captrix
