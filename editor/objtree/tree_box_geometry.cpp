/*
 * Pure arithmetic behind the tree box's row layout in content pixels, plus helpers for selection
 * mode, band rectangles, key navigation and scrolling an item into view. Each function works only
 * from its arguments and a RowGeometry's row and font heights, so the widget and the input logic
 * may call them in any order. Horizontal positions come from depth times kIndent plus fixed
 * offsets. Vertical positions come from the row index times the row height.
 */
#include "editor/objtree/tree_box_geometry.h"

#include <algorithm>
#include <limits>

#include "document/tree/tree_manager.h"

namespace captrix::tree_box {

// Example: a 10-pixel font gives max(18, 16) = 18; a 14-pixel font gives 20.
std::int32_t RowHeightFor(std::int32_t font_height) {
  return std::max(18, font_height + 6);
}

std::int32_t RowGeometry::RowAt(std::int32_t y) const {
  // Division truncates toward zero, so y 0 to 2 inside the top margin still yields row 0; NodeAt
  // rejects those points itself. Example: row height 18 and y 40 give 37 / 18 = row 2.
  return (y - kTopMargin) / row_height;
}

Rect RowGeometry::ItemRect(std::int32_t depth, std::int32_t row, std::int32_t text_width) const {
  // The hit area spans the icon, the name and 24 more pixels. Example: depth 2 and text width 50
  // give left 53 and right 127.
  const std::int32_t left = kIndent * depth + 3;
  return Rect{left, RowTop(row), left + text_width + 24, RowTop(row) + row_height};
}

Rect RowGeometry::IconRect(std::int32_t depth, std::int32_t row) const {
  const std::int32_t top = row * row_height + 3;
  return Rect{kIndent * depth + 3, top, kIndent * depth + 21, top + 18};
}

Point RowGeometry::IconPosition(std::int32_t depth, std::int32_t row) const {
  // The icon is centred in the row; with row height 18 it sits (18 - 16) / 2 = 1 pixel below the
  // row top.
  return Point{kIndent * depth + 5, RowTop(row) + (row_height - kIconSize) / 2};
}

Point RowGeometry::TextPosition(std::int32_t depth, std::int32_t row) const {
  return Point{kIndent * depth + 25, RowTop(row) + (row_height - font_height) / 2};
}

Rect RowGeometry::LabelRect(std::int32_t depth, std::int32_t row, std::int32_t text_width) const {
  const Point text = TextPosition(depth, row);
  return Rect{text.x - 2, text.y - 2, text.x + text_width + 2, text.y + font_height + 2};
}

Rect RowGeometry::ExpandBoxRect(std::int32_t depth, std::int32_t row) const {
  // The box is 9 pixels square and ends 3 pixels left of the node's indent, so it lies in the
  // parent level's indent column.
  const std::int32_t middle = row * row_height + row_height / 2;
  return Rect{kIndent * depth - 12, middle - 1, kIndent * depth - 3, middle + 8};
}

Rect RowGeometry::RowRect(std::int32_t row, std::int32_t content_width) const {
  return Rect{0, RowTop(row), content_width, RowTop(row) + row_height};
}

std::int32_t RowGeometry::RowsPerPage(std::int32_t client_height) const {
  // Only whole rows count, and the result is 0 when the area is no taller than the margin.
  // Example: height 100 and row height 18 give 97 / 18 = 5.
  return std::max(0, (client_height - kTopMargin) / row_height);
}

std::int32_t NodeWidth(std::int32_t depth, std::int32_t text_width) {
  // Example: depth 1 and text width 60 give 25 + 60 + 34 = 119.
  return kIndent * depth + text_width + 34;
}

int SelectModeFromKeys(bool ctrl, bool shift) {
  // Ctrl wins when both Ctrl and Shift are held.
  if (ctrl) {
    return select_mode::kToggle;
  }
  return shift ? select_mode::kRange : select_mode::kOnly;
}

Rect BandBetween(Point a, Point b) {
  return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

NavigateResult Navigate(NavKey key, std::int32_t repeat, std::int32_t current,
                        std::int32_t rows_per_page, std::int32_t shown_count, std::int32_t scroll_x,
                        std::int32_t horizontal_range) {
  NavigateResult result;
  // A negative current index counts as 0. The target is 64-bit so that adding a repeat count or a
  // page cannot overflow before the clamp.
  current = std::max(0, current);
  std::int64_t target = current;
  switch (key) {
    case NavKey::kPageUp:
      // A page moves one row more than a page: with 10 rows per page, row 25 goes to 14.
      target = std::int64_t{current} - (rows_per_page + 1);
      break;
    case NavKey::kPageDown:
      target = std::int64_t{current} + rows_per_page + 1;
      break;
    case NavKey::kEnd:
      // End relies on the final clamp to land on the last shown row.
      target = std::numeric_limits<std::int32_t>::max();
      break;
    case NavKey::kHome:
      target = 0;
      break;
    case NavKey::kUp:
      target = std::int64_t{current} - repeat;
      break;
    case NavKey::kDown:
      target = std::int64_t{current} + repeat;
      break;
    case NavKey::kLeft:
    case NavKey::kRight: {
      // Left and Right leave the index alone and return only a scroll position. Example: scroll 10
      // and range 100 give 0 for Left and min(35, 99) = 35 for Right.
      result.scroll_only = true;
      const std::int32_t step = key == NavKey::kLeft ? -kHorizontalKeyStep : kHorizontalKeyStep;
      result.scroll_x = std::max(0, std::min(scroll_x + step, horizontal_range - 1));
      return result;
    }
  }
  // With no rows shown the index is 0.
  result.index =
      static_cast<std::int32_t>(std::clamp<std::int64_t>(target, 0, std::max(0, shown_count - 1)));
  return result;
}

Point ScrollIntoView(const Rect& item, std::int32_t row, std::int32_t scroll_x,
                     std::int32_t scroll_y, std::int32_t client_width, std::int32_t rows_per_page) {
  Point scroll{scroll_x, scroll_y};
  // The left test is made one indent before the item so that the expand box column stays in view.
  const std::int32_t left = item.left - kIndent;
  const auto outside = [&](std::int32_t x) { return x < scroll_x || x > scroll_x + client_width; };
  if (outside(left)) {
    scroll.x = left;
  } else if (outside(item.right)) {
    // Scrolls so that the item's right edge plus 7 fits, but never past its left test point.
    // Example: scroll 100, width 300, left 150, right 450 give min(150, 157) = 150.
    scroll.x = std::min(left, item.right + 7 - client_width);
  }
  // With 10 rows per page and scroll 0, row 12 scrolls to 3, making it the last whole row.
  if (row < scroll_y) {
    scroll.y = row;
  } else if (row > scroll_y + rows_per_page - 1) {
    scroll.y = row - rows_per_page + 1;
  }
  return scroll;
}

}  // namespace captrix::tree_box
