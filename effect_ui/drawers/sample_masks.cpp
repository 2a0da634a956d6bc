/*
 * Allocates the sample masks; at least one cell is allocated even for zero or negative sizes,
 * while right and bottom keep the sizes as given.
 */
#include "effect_ui/drawers/sample_masks.h"

#include <algorithm>
#include <cstddef>

namespace captrix {

MaskInfo SampleMask(int width, int height) {
  MaskInfo mask;
  const std::size_t cells = static_cast<std::size_t>(std::max(width, 1)) * std::max(height, 1);
  mask.mask = AllocateMaskCells(cells);
  mask.needed_extent = 1;
  mask.margin = 1;
  mask.advance = 1;
  mask.right = width;
  mask.bottom = height;
  return mask;
}

MaskInfo UniformMask(int width, int height, std::int16_t value) {
  MaskInfo mask = SampleMask(width, height);
  // A failed allocation leaves the mask without cells, which callers check.
  if (mask.mask) {
    std::fill_n(mask.mask.get(), static_cast<std::size_t>(mask.Width()) * mask.Height(), value);
  }
  return mask;
}

}  // namespace captrix
