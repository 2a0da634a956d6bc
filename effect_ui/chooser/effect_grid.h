#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/geometry.h"

namespace captrix {

// The effect chooser's grid: one 64 by 64 cell per kind, row by row, in
// content pixels. Plain functions, no widgets. User-interface thread only.

inline constexpr int kEffectCellSize = 64;
// The most pixels one painted band of the chooser may hold.
inline constexpr std::int64_t kChooserBandPixels = 133120;

struct EffectGridLayout {
  int columns = 1;
  int content_width = 0;
  int content_height = 0;
  bool operator==(const EffectGridLayout&) const = default;
};

// Columns for a client `width` wide: whole cells, at least one.
int EffectGridColumns(int width);

// The layout of `count` cells in a client of `width` by `height`: when the
// rows overflow the height (a vertical scroll bar of `scroll_bar_width`
// will show) and the bar would cover the last column, one column fewer,
// down to one.
EffectGridLayout LayoutEffectGrid(int width, int height, int count, int scroll_bar_width);

// The cell of item `index` in content pixels.
Rect EffectCellRect(int index, int columns);

// The item at content point (x, y); none outside the grid or past the last
// item.
std::optional<int> HitEffectCell(std::int64_t x, std::int64_t y, int columns, int count);

// The rows of one band `width` pixels wide of a paint `height` rows high:
// as many as the band buffer holds, at most `height`; 0 when nothing is to
// be painted.
int ChooserBandRows(int width, int height);

}  // namespace captrix
