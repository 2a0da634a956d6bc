#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace captrix {

// The grid of a styles collection window: how its tiles are laid out, hit
// and walked with the keys. No widgets here.

// The system sizes the grid takes: the gaps between tiles (the window
// frame's thickness) and the scroll bars' thickness.
struct GridMetrics {
  int gap_x = 4;
  int gap_y = 4;
  int vertical_bar_width = 16;
  int horizontal_bar_height = 16;
};

struct GridSize {
  int width = 0;
  int height = 0;
  constexpr bool operator==(const GridSize&) const = default;
};

struct GridPoint {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const GridPoint&) const = default;
};

// A layout of tiles: the grid, the size the window takes and where each
// tile goes (its top left corner, centred in its cell).
struct ClipGrid {
  int columns = 1;
  int rows = 1;
  int cell_width = 100;
  int cell_height = 100;
  GridSize window;
  std::vector<GridPoint> positions;
};

// Lays out tiles of the given sizes, row by row, in a host whose full
// client area (scroll bars included) is `host`: as many columns as fit (one
// less bar's width when the rows overflow), the window as large as the
// grid, and at least the host's client beside the bar it will show.
ClipGrid ArrangeGrid(std::span<const GridSize> tiles, GridSize host, const GridMetrics& metrics);

// The tile under (x, y) of a window of `window` size: the column is held to
// the grid's (a point right of the last column picks that row's last
// one), and the index to the last tile. -1 without tiles; `selected` for a
// point outside the window.
int HitTestGrid(const ClipGrid& grid, int count, GridPoint point, GridSize window,
                const GridMetrics& metrics, int selected);

// The caret around a tile whose top left is `position` and whose size is
// `size`: three quarters of the gaps out on every side, as left, top,
// right and bottom (right and bottom outside it).
struct GridRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  constexpr bool operator==(const GridRect&) const = default;
};
GridRect CaretAroundTile(GridPoint position, GridSize size, const GridMetrics& metrics);

// `index` held within the tiles; -1 without any.
int ClampToTiles(int index, int count);

// The keys that walk the grid.
enum class GridKey { kLeft, kRight, kUp, kDown, kPageUp, kPageDown, kHome, kEnd };

// The index a key aims at from `selected` (before clamping): one step
// across, one row (columns) down or up, one page (columns x rows), or the
// ends.
int KeyTarget(GridKey key, int selected, int count, int columns, int rows);

}  // namespace captrix
