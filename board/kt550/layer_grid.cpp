/*
 * Paints a checkerboard or a flat colour into a top-down pixel span, row by row, after checking
 * that the span covers width x height.
 */
#include "board/kt550/layer_grid.h"

#include <algorithm>
#include <stdexcept>

namespace captrix {

void FillLayerGrid(std::span<Pixel32> pixels, std::int32_t width, std::int32_t height,
                   int cell_size, Pixel32 first, Pixel32 second) {
  const std::size_t columns = static_cast<std::size_t>(std::max(width, 0));
  const std::size_t rows = static_cast<std::size_t>(std::max(height, 0));
  // Dividing instead of multiplying avoids overflow of columns x rows, and max(..., 1) keeps a
  // zero width from dividing by zero; for example, 100 pixels with 10 columns and 11 rows throws.
  if (pixels.size() / std::max<std::size_t>(columns, 1) < rows) {
    throw std::length_error("layer grid: too few pixels");
  }
  if (cell_size <= 0) {
    std::fill_n(pixels.begin(), columns * rows, first);
    return;
  }
  const auto cell = static_cast<std::uint32_t>(cell_size);
  const Pixel32 colours[2] = {second | 0xFF000000U, first | 0xFF000000U};
  for (std::size_t y = 0; y < rows; ++y) {
    // With cell_size 8, rows 0..7 start on colours[0] (second) and rows 8..15 on colours[1]; the x
    // test flips the colour after x = 7, 15, 23 and so on.
    int colour = (static_cast<std::uint32_t>(y) & cell) != 0 ? 1 : 0;
    Pixel32* row = pixels.data() + y * columns;
    for (std::size_t x = 0; x < columns; ++x) {
      row[x] = colours[colour];
      if ((static_cast<std::uint32_t>(x) & (cell - 1)) == cell - 1) {
        colour ^= 1;
      }
    }
  }
}

}  // namespace captrix
