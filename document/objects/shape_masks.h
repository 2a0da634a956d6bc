#pragma once

#include <cstdint>
#include <span>

namespace captrix {

// The shapes whose distance masks are computed in closed form.
enum class MaskShape { kRectangle, kRoundRectangle, kOval, kHorizontalLine, kVerticalLine };

// The grid of a shape mask: 2 * half_width + odd_x columns and
// 2 * half_height + odd_y rows around the object's centre, with the
// object's edge `inset` cells inside the grid's border on every side.
struct ShapeGrid {
  std::int64_t half_width = 1;
  std::int64_t half_height = 1;
  std::int32_t odd_x = 0;
  std::int32_t odd_y = 0;
  std::int32_t inset = 0;

  std::int64_t Width() const { return 2 * half_width + odd_x; }
  std::int64_t Height() const { return 2 * half_height + odd_y; }
};

// Fills Width() x Height() cells, top row first, with 32 x the signed
// distance to the shape's edge (positive inside), held within 16 bits.
// Every value depends only on the cell's distance to the nearest border
// column and row, so one quarter is computed and mirrored.
void FillShapeMask(MaskShape shape, const ShapeGrid& grid, std::span<std::int16_t> cells);

}  // namespace captrix
