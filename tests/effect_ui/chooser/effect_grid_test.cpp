#include "effect_ui/chooser/effect_grid.h"

#include <gtest/gtest.h>

namespace captrix {
namespace {

TEST(EffectGridTest, ColumnsAreWholeCellsAndAtLeastOne) {
  for (const auto& [width, columns] : std::initializer_list<std::pair<int, int>>{
           {0, 1}, {63, 1}, {64, 1}, {127, 1}, {128, 2}, {256, 4}, {300, 4}}) {
    EXPECT_EQ(EffectGridColumns(width), columns) << width;
  }
}

TEST(EffectGridTest, TheScrollBarTakesAColumnOnlyWhenTheRowsOverflow) {
  constexpr int kBar = 16;
  // Twenty kinds in four columns: 256 by 320.
  EXPECT_EQ(LayoutEffectGrid(256, 400, 20, kBar), (EffectGridLayout{4, 256, 320}));
  // Too low for five rows: the bar would cover the fourth column.
  EXPECT_EQ(LayoutEffectGrid(256, 300, 20, kBar), (EffectGridLayout{3, 192, 448}));
  // Room for the bar beside four columns.
  EXPECT_EQ(LayoutEffectGrid(256 + kBar, 300, 20, kBar), (EffectGridLayout{4, 256, 320}));
  // One column stays one.
  EXPECT_EQ(LayoutEffectGrid(40, 100, 20, kBar), (EffectGridLayout{1, 64, 1280}));
}

TEST(EffectGridTest, HitsFindTheCellUnderAPoint) {
  EXPECT_EQ(EffectCellRect(5, 4), (Rect{64, 64, 128, 128}));
  EXPECT_EQ(HitEffectCell(70, 70, 4, 20), 5);
  EXPECT_EQ(HitEffectCell(255, 319, 4, 20), 19);
  EXPECT_FALSE(HitEffectCell(-1, 10, 4, 20));
  EXPECT_FALSE(HitEffectCell(10, -1, 4, 20));
  EXPECT_FALSE(HitEffectCell(256, 10, 4, 20)) << "right of the last column";
  EXPECT_FALSE(HitEffectCell(10, 320, 4, 20)) << "below the last kind";
  EXPECT_FALSE(HitEffectCell(200, 300, 3, 20)) << "past the last kind of its row";
}

TEST(EffectGridTest, ABandHoldsAtMostTheBufferRows) {
  EXPECT_EQ(ChooserBandRows(300, 1000), 443);  // 133120 / 300
  EXPECT_EQ(ChooserBandRows(300, 100), 100);
  EXPECT_EQ(ChooserBandRows(0, 100), 0);
  EXPECT_EQ(ChooserBandRows(300, 0), 0);
}

}  // namespace
}  // namespace captrix
