#include "document/objects/shape_masks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "engine/core/saturate.h"

namespace captrix {
namespace {

// trunc(32 x the length of (dx, dy) + 0.5).
std::int64_t ScaledLength(std::int64_t dx, std::int64_t dy) {
  const double length = std::sqrt(static_cast<double>(dx) * static_cast<double>(dx) +
                                  static_cast<double>(dy) * static_cast<double>(dy));
  return static_cast<std::int64_t>(32.0 * length + 0.5);
}

// The value of a cell `c` columns and `r` rows from the nearest border
// column and row (c and r are the folded indexes c' and r').
std::int64_t CellValue(MaskShape shape, const ShapeGrid& grid, std::int64_t c, std::int64_t r) {
  const std::int64_t m = grid.inset;
  switch (shape) {
    case MaskShape::kRectangle:
      return 32 * (std::min(c, r) - m);
    case MaskShape::kRoundRectangle:
      if (c < m && r < m) {
        return -ScaledLength(m - c, m - r);
      }
      return 32 * (std::min(c, r) - m);
    case MaskShape::kOval: {
      const std::int64_t radius = std::min(grid.half_width, grid.half_height);
      if (c >= radius) {
        return 32 * (r - m);
      }
      if (r >= radius) {
        return 32 * (c - m);
      }
      return 32 * (radius - m) - ScaledLength(radius - c, radius - r);
    }
    case MaskShape::kHorizontalLine:
      // Past the ends the value lies beyond every effect's reach.
      return c >= m ? 32 * (r - m) : 32 * (-m - 2);
    case MaskShape::kVerticalLine:
      return r >= m ? 32 * (c - m) : 32 * (-m - 2);
  }
  return 0;
}

}  // namespace

void FillShapeMask(MaskShape shape, const ShapeGrid& grid, std::span<std::int16_t> cells) {
  const std::int64_t width = grid.Width();
  const std::int64_t height = grid.Height();
  if (width <= 0 || height <= 0 ||
      cells.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return;
  }
  const auto row_start = [&](std::int64_t row) {
    return cells.data() + static_cast<std::ptrdiff_t>(row * width);
  };
  const std::int64_t rows_to_compute = (height + 1) / 2;
  for (std::int64_t row = 0; row < rows_to_compute; ++row) {
    std::int16_t* out = row_start(row);
    // Columns c and width - 1 - c share their value.
    for (std::int64_t column = 0; column < (width + 1) / 2; ++column) {
      const std::int16_t value = SaturateToInt16(CellValue(shape, grid, column, row));
      out[column] = value;
      out[width - 1 - column] = value;
    }
    // Rows r and height - 1 - r are alike.
    const std::int64_t mirror = height - 1 - row;
    if (mirror != row) {
      std::memcpy(row_start(mirror), out, static_cast<std::size_t>(width) * sizeof(std::int16_t));
    }
  }
}

}  // namespace captrix
