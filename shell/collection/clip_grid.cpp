/*
 * Lays out equal cells for a set of tiles, finds the tile under a point and turns grid keys into
 * raw target indexes. ArrangeGrid sizes every cell to the largest tile, fits columns and rows to
 * the host, narrows the columns when a vertical bar will show, and records each tile's centred
 * corner. HitTestGrid and KeyTarget then work from the columns, rows and cell sizes it returns.
 */
#include "shell/collection/clip_grid.h"

#include <algorithm>

namespace captrix {
namespace {

// Columns or rows of `cell` pixels that fit `space`, between 1 and `count`.
int Fitting(int space, int gap, int cell, int count) {
  // Each cell takes its size plus one gap, with one more gap at the start: space 500, gap 4 and
  // cell 100 give 496 / 104 = 4 columns, since 4 x 104 + 4 = 420 fits. With no tiles the result is
  // still 1.
  const int fitting = (space - gap) / (cell + gap);
  return std::max(std::min(fitting, count), 1);
}

GridSize Needed(int count, int columns, int cell_width, int cell_height,
                const GridMetrics& metrics) {
  // Rows are rounded up: 10 tiles in 4 columns fill 3 rows, so gap 4 and cell height 100 need 3 x
  // 104 + 4 = 316.
  const int filled_rows = (count + columns - 1) / columns;
  return {(metrics.gap_x + cell_width) * columns + metrics.gap_x,
          filled_rows * (metrics.gap_y + cell_height) + metrics.gap_y};
}

}  // namespace

ClipGrid ArrangeGrid(std::span<const GridSize> tiles, GridSize host, const GridMetrics& metrics) {
  ClipGrid grid;
  const int count = static_cast<int>(tiles.size());
  // Cells never go below 10 x 10 pixels, even when there are no tiles.
  grid.cell_width = 10;
  grid.cell_height = 10;
  for (const GridSize& tile : tiles) {
    grid.cell_width = std::max(grid.cell_width, tile.width);
    grid.cell_height = std::max(grid.cell_height, tile.height);
  }
  grid.columns = Fitting(host.width, metrics.gap_x, grid.cell_width, count);
  // This counts the rows that fit the host, not the rows that are filled; KeyTarget takes it as
  // the page height.
  grid.rows = Fitting(host.height, metrics.gap_y, grid.cell_height, count);
  GridSize needed = Needed(count, grid.columns, grid.cell_width, grid.cell_height, metrics);
  // The first fit ignored the bar. Losing vertical_bar_width can drop a column and add rows.
  if (needed.height > host.height) {
    // A vertical bar will show.
    grid.columns =
        Fitting(host.width - metrics.vertical_bar_width, metrics.gap_x, grid.cell_width, count);
    needed = Needed(count, grid.columns, grid.cell_width, grid.cell_height, metrics);
  }
  const bool width_fits = needed.width <= host.width;
  const bool height_fits = needed.height <= host.height;
  // Beside the single bar that shows, the window fills at least the rest of the host. When both
  // sides overflow it is just the grid, and when neither does it is the whole host.
  if (width_fits && !height_fits) {
    grid.window = {std::max(host.width - metrics.vertical_bar_width, needed.width), needed.height};
  } else if (!width_fits && height_fits) {
    grid.window = {needed.width,
                   std::max(host.height - metrics.horizontal_bar_height, needed.height)};
  } else if (!width_fits) {
    grid.window = needed;
  } else {
    grid.window = host;
  }
  for (int i = 0; i < count; ++i) {
    const int column = i % grid.columns;
    const int row = i / grid.columns;
    const GridSize& tile = tiles[static_cast<std::size_t>(i)];
    // Centring truncates: an 81-pixel tile in a 100-pixel cell starts 9 pixels in.
    grid.positions.push_back({column * (metrics.gap_x + grid.cell_width) + metrics.gap_x +
                                  (grid.cell_width - tile.width) / 2,
                              row * (metrics.gap_y + grid.cell_height) + metrics.gap_y +
                                  (grid.cell_height - tile.height) / 2});
  }
  return grid;
}

int HitTestGrid(const ClipGrid& grid, int count, GridPoint point, GridSize window,
                const GridMetrics& metrics, int selected) {
  if (count <= 0) {
    return -1;
  }
  if (point.x < 0 || point.y < 0 || point.x >= window.width || point.y >= window.height) {
    return selected;
  }
  // Dividing by cell plus gap gives each gap to the cell on its right: with cell 100 and gap 4, x
  // from 104 to 207 is column 1. Rows are not clamped, so a point below the last row is held to
  // the last tile by the min.
  const int column = std::clamp(point.x / (grid.cell_width + metrics.gap_x), 0, grid.columns - 1);
  const int row = point.y / (grid.cell_height + metrics.gap_y);
  return std::min(row * grid.columns + column, count - 1);
}

GridRect CaretAroundTile(GridPoint position, GridSize size, const GridMetrics& metrics) {
  const int fx = metrics.gap_x * 3 / 4;
  const int fy = metrics.gap_y * 3 / 4;
  return {position.x - fx, position.y - fy, position.x + size.width + fx,
          position.y + size.height + fy};
}

int ClampToTiles(int index, int count) {
  return count <= 0 ? -1 : std::clamp(index, 0, count - 1);
}

int KeyTarget(GridKey key, int selected, int count, int columns, int rows) {
  // Targets may fall outside 0 to count - 1; ClampToTiles holds them. count matters only for kEnd.
  const int page = columns * rows;
  switch (key) {
    case GridKey::kLeft:
      return selected - 1;
    case GridKey::kRight:
      return selected + 1;
    case GridKey::kUp:
      return selected - columns;
    case GridKey::kDown:
      return selected + columns;
    case GridKey::kPageUp:
      return selected - page;
    case GridKey::kPageDown:
      return selected + page;
    case GridKey::kHome:
      return 0;
    case GridKey::kEnd:
      return count - 1;
  }
  return selected;
}

}  // namespace captrix
