/*
 * Lays out, hit-tests and bands the effect chooser's fixed 64-pixel cells in content pixels,
 * keeping no state between calls.
 */
#include "effect_ui/chooser/effect_grid.h"

#include <algorithm>

namespace captrix {

int EffectGridColumns(int width) {
  return std::max(width / kEffectCellSize, 1);
}

EffectGridLayout LayoutEffectGrid(int width, int height, int count, int scroll_bar_width) {
  const auto layout = [count](int columns) {
    // Rows round up: 5 items in 2 columns take 3 rows, and a negative count gives none.
    const int rows = (std::max(count, 0) + columns - 1) / columns;
    return EffectGridLayout{columns, kEffectCellSize * columns, kEffectCellSize * rows};
  };
  EffectGridLayout grid = layout(EffectGridColumns(width));
  // For example, width 130 with a 16-pixel bar: 2 columns need 128 pixels, more than the 114 left,
  // so overflowing rows get 1 column.
  if (grid.content_height > height && width - scroll_bar_width < grid.content_width &&
      grid.columns >= 2) {
    grid = layout(grid.columns - 1);
  }
  return grid;
}

Rect EffectCellRect(int index, int columns) {
  const int column = index % columns;
  const int row = index / columns;
  return Rect{kEffectCellSize * column, kEffectCellSize * row, kEffectCellSize * (column + 1),
              kEffectCellSize * (row + 1)};
}

std::optional<int> HitEffectCell(std::int64_t x, std::int64_t y, int columns, int count) {
  if (x < 0 || y < 0 || x >= std::int64_t{kEffectCellSize} * columns) {
    return std::nullopt;
  }
  // Since x stays below the grid's width, a column never spills into the next row: (70, 130) in 2
  // columns gives 1 + 2*2 = 5.
  const std::int64_t index = x / kEffectCellSize + (y / kEffectCellSize) * columns;
  if (index >= count) {
    return std::nullopt;
  }
  return static_cast<int>(index);
}

int ChooserBandRows(int width, int height) {
  if (width <= 0 || height <= 0) {
    return 0;
  }
  return static_cast<int>(std::min<std::int64_t>(kChooserBandPixels / width, height));
}

}  // namespace captrix
