/*
 * Checks the effect chooser's grid: how many 64-pixel cells fit across, when a vertical scroll bar
 * costs a column, which cell lies under a point, and how many rows a paint band holds. Expected
 * heights are derived from the registry's kind count, so the tests hold for any count.
 */
#include "effect_ui/chooser/effect_grid.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "engine/effects/effect_kind_registry.h"

namespace captrix {
namespace {

TEST(EffectGridTest, ColumnsAreWholeCellsAndAtLeastOne) {
  for (const auto& [width, columns] : std::initializer_list<std::pair<int, int>>{
           {0, 1}, {63, 1}, {64, 1}, {127, 1}, {128, 2}, {256, 4}, {300, 4}}) {
    // The column count is the width over 64 rounded down, but never below 1: 127 gives 1, and 300
    // gives 4.
    EXPECT_EQ(EffectGridColumns(width), columns) << width;
  }
}

// The height of the chooser's kinds laid out in `columns`.
int GridHeight(int columns) {
  // Rounds the kind count up to whole rows before multiplying by the cell size.
  return (EffectKindCount() + columns - 1) / columns * kEffectCellSize;
}

TEST(EffectGridTest, TheScrollBarTakesAColumnOnlyWhenTheRowsOverflow) {
  constexpr int kBar = 16;
  const int kinds = EffectKindCount();
  const int four_columns = 4 * kEffectCellSize;
  struct Case {
    const char* what;
    int width;
    int height;
    EffectGridLayout layout;
  };
  // Each expected layout is the column count, content width and content height, with a 16-pixel
  // bar. When the rows overflow and the width has no room for the bar beside four cells, one
  // column gives way. A 40-pixel width still keeps one column, with every kind stacked.
  for (const Case& c : std::initializer_list<Case>{
           {"the rows fit: four columns",
            four_columns,
            GridHeight(4) + 80,
            {4, four_columns, GridHeight(4)}},
           {"too low: the bar would cover the fourth column",
            four_columns,
            GridHeight(4) - 20,
            {3, 3 * kEffectCellSize, GridHeight(3)}},
           {"room for the bar beside four columns",
            four_columns + kBar,
            GridHeight(4) - 20,
            {4, four_columns, GridHeight(4)}},
           {"one column stays one", 40, 100, {1, kEffectCellSize, kinds * kEffectCellSize}}}) {
    EXPECT_EQ(LayoutEffectGrid(c.width, c.height, kinds, kBar), c.layout) << c.what;
  }
}

TEST(EffectGridTest, HitsFindTheCellUnderAPoint) {
  const int kinds = EffectKindCount();
  EXPECT_EQ(EffectCellRect(5, 4), (Rect{64, 64, 128, 128}));
  // At (70, 70) with 4 columns, the point is in row 1, column 1, so the index is 1 × 4 + 1 = 5.
  EXPECT_EQ(HitEffectCell(70, 70, 4, kinds), 5);
  const Rect last = EffectCellRect(kinds - 1, 4);
  EXPECT_EQ(HitEffectCell(last.right - 1, last.bottom - 1, 4, kinds), kinds - 1);
  // A point off the grid gives no cell, whether it is left of it, above it, right of the last
  // column, below the last row, or in the empty space after the last kind.
  EXPECT_FALSE(HitEffectCell(-1, 10, 4, kinds));
  EXPECT_FALSE(HitEffectCell(10, -1, 4, kinds));
  EXPECT_FALSE(HitEffectCell(256, 10, 4, kinds)) << "right of the last column";
  EXPECT_FALSE(HitEffectCell(10, GridHeight(4), 4, kinds)) << "below the last kind";
  // Just right of the last kind, in three columns.
  const Rect last_of_three = EffectCellRect(kinds - 1, 3);
  EXPECT_FALSE(HitEffectCell(last_of_three.right + 1, last_of_three.top + 1, 3, kinds))
      << "past the last kind of its row";
}

TEST(EffectGridTest, ABandHoldsAtMostTheBufferRows) {
  // The band is capped by the row count, and a zero width or zero rows gives 0.
  EXPECT_EQ(ChooserBandRows(300, 1000), 443);  // 133120 / 300
  EXPECT_EQ(ChooserBandRows(300, 100), 100);
  EXPECT_EQ(ChooserBandRows(0, 100), 0);
  EXPECT_EQ(ChooserBandRows(300, 0), 0);
}

}  // namespace
}  // namespace captrix
