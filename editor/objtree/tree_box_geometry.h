#pragma once

#include <cstdint>

#include "engine/core/geometry.h"

namespace captrix::tree_box {

// The layout of the tree box's rows, in content pixels: rows start 3
// pixels below the top, each level is indented 25 pixels, the icon is 16
// by 16 and the name follows 20 pixels after the icon's left edge.
inline constexpr std::int32_t kTopMargin = 3;
inline constexpr std::int32_t kIndent = 25;
inline constexpr std::int32_t kIconSize = 16;
// How far the pointer must move from the press before an item press
// becomes a drag.
inline constexpr std::int32_t kDeadZone = 5;
// Horizontal scrolling: the line step, and the step of Left and Right.
inline constexpr std::int32_t kHorizontalLineStep = 5;
inline constexpr std::int32_t kHorizontalKeyStep = 25;

// Rows are at least 18 pixels high, else the font's height plus 6.
std::int32_t RowHeightFor(std::int32_t font_height);

// The geometry of one row of a node at `depth` shown at row `row`.
struct RowGeometry {
  std::int32_t row_height = 18;
  std::int32_t font_height = 12;

  std::int32_t RowTop(std::int32_t row) const { return row * row_height + kTopMargin; }
  // The row under content y (may be negative above the first row).
  std::int32_t RowAt(std::int32_t y) const;
  // The hit area of icon and name.
  Rect ItemRect(std::int32_t depth, std::int32_t row, std::int32_t text_width) const;
  // The icon's square, as the drag outlines draw it.
  Rect IconRect(std::int32_t depth, std::int32_t row) const;
  Point IconPosition(std::int32_t depth, std::int32_t row) const;
  Point TextPosition(std::int32_t depth, std::int32_t row) const;
  // The name's extent grown by 2 pixels on every side.
  Rect LabelRect(std::int32_t depth, std::int32_t row, std::int32_t text_width) const;
  // The plus or minus box of a group below the root.
  Rect ExpandBoxRect(std::int32_t depth, std::int32_t row) const;
  // The whole row from x 0 to `content_width`.
  Rect RowRect(std::int32_t row, std::int32_t content_width) const;
  // Rows fully shown in a client area `client_height` high.
  std::int32_t RowsPerPage(std::int32_t client_height) const;
};

// The width a node's row needs.
std::int32_t NodeWidth(std::int32_t depth, std::int32_t text_width);

// Selection modes from the modifier keys: Ctrl toggles, Shift extends a
// range, neither selects the node alone.
int SelectModeFromKeys(bool ctrl, bool shift);

// The normalised rectangle spanned by two corners.
Rect BandBetween(Point a, Point b);

// The keys the tree box moves with.
enum class NavKey { kPageUp, kPageDown, kEnd, kHome, kLeft, kUp, kRight, kDown };

// Where a navigation key goes from display index `current`: the new index
// clamped to the shown rows, or for Left and Right the new horizontal
// scroll position (clamped to 0 .. `horizontal_range` - 1).
struct NavigateResult {
  bool scroll_only = false;
  std::int32_t index = 0;
  std::int32_t scroll_x = 0;
};
NavigateResult Navigate(NavKey key, std::int32_t repeat, std::int32_t current,
                        std::int32_t rows_per_page, std::int32_t shown_count, std::int32_t scroll_x,
                        std::int32_t horizontal_range);

// The scroll position that brings the item rectangle `item` of row `row`
// into view of a client area `client_width` wide showing `rows_per_page`
// rows from (`scroll_x`, `scroll_y`).
Point ScrollIntoView(const Rect& item, std::int32_t row, std::int32_t scroll_x,
                     std::int32_t scroll_y, std::int32_t client_width, std::int32_t rows_per_page);

}  // namespace captrix::tree_box
