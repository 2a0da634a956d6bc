/*
 * Allocates the grid's cells and converts them to the signed mask. Allocate clears before it
 * checks, so a refused size leaves an empty grid, and ConvertToMask reads grid rows from the top
 * down.
 */
#include "engine/masks/distance_grid.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/text_exception.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"

namespace captrix {

void DistanceGrid::Allocate(std::int32_t left, std::int32_t top, std::int32_t width,
                            std::int32_t height) {
  // Clearing first means a throw below leaves a 0 x 0 grid, not the earlier placement.
  Clear();
  if (width < 1 || height < 1) {
    throw TextException("");
  }
  // The product is taken in 64 bits, so it cannot overflow before the comparison.
  if (static_cast<std::int64_t>(width) * height > kMaxCells) {
    throw TextException(LoadResString(ids::kNotEnoughMemory));
  }
  const auto cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  outside_.assign(cells, 1);
  distance_.assign(cells, 0.0);
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
}

void DistanceGrid::Clear() {
  outside_ = {};
  distance_ = {};
  left_ = top_ = width_ = height_ = 0;
}

void DistanceGrid::ConvertToMask(std::span<std::int16_t> mask) const {
  const std::int32_t mask_width = MaskWidth();
  const std::int32_t mask_height = MaskHeight();
  if (mask.size() < static_cast<std::size_t>(mask_width) * static_cast<std::size_t>(mask_height)) {
    throw std::length_error("mask too small for the grid");
  }
  std::int16_t* out = mask.data();
  for (std::int32_t r = 0; r < mask_height; ++r) {
    // With height 9, the mask has 5 rows, and mask rows 0 to 4 read grid rows 6 down to 2.
    const std::int32_t j = height_ - 3 - r;
    for (std::int32_t c = 0; c < mask_width; ++c) {
      const std::uint32_t index = Index(c + 2, j);
      // A distance of 1.5 gives 48.499, truncated to 48, and -48 outside.
      double value = std::trunc(distance_[index] * 32 + 0.499);
      if (outside_[index] != 0) {
        value = -value;
      }
      *out++ = static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0));
    }
  }
}

}  // namespace captrix
