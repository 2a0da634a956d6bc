/*
 * Checks the object tree's row geometry, selection keys, keyboard navigation, scrolling into view
 * and state icons against worked numbers. Each test calls free functions or a RowGeometry built
 * from {18, 12}, and no test shares state with another.
 */
#include "editor/objtree/tree_box_geometry.h"

#include <gtest/gtest.h>

#include <limits>

#include "document/tree/tree_manager.h"
#include "editor/objtree/tree_icons.h"

namespace captrix::tree_box {
namespace {

// The row height is the larger of 18 and the font size plus 6: 12 + 6 = 18 ties, while 13 + 6 = 19
// passes it.
TEST(TreeBoxGeometry, RowsAreAtLeast18PixelsElseTheFontPlus6) {
  EXPECT_EQ(RowHeightFor(10), 18);
  EXPECT_EQ(RowHeightFor(12), 18);
  EXPECT_EQ(RowHeightFor(13), 19);
  EXPECT_EQ(RowHeightFor(16), 22);
}

TEST(TreeBoxGeometry, TheRootRowAndEachDeeperLevel) {
  const RowGeometry rows{18, 12};
  // The root: icon at x 5, text at x 25, 3 pixels below the top.
  EXPECT_EQ(rows.IconPosition(0, 0).x, 5);
  EXPECT_EQ(rows.IconPosition(0, 0).y, 4);
  EXPECT_EQ(rows.TextPosition(0, 0).x, 25);
  EXPECT_EQ(rows.TextPosition(0, 0).y, 6);
  // The first argument is the level and the second the row. Each level moves the icon and text 25
  // pixels right (5, 30, 55), each row moves them 18 down, and the text sits 20 right of the icon.
  EXPECT_EQ(rows.IconPosition(2, 1).x, 55);
  EXPECT_EQ(rows.TextPosition(2, 1).x, 75);
  EXPECT_EQ(rows.TextPosition(2, 1).y, 24);
  // Level 1, row 2, with a 40-pixel label: the row spans y 39 to 57 (3 + 2 × 18). The item starts
  // 2 left of the icon at 28 and ends at 92, which is 2 past the label's end at 50 + 40.
  EXPECT_EQ(rows.ItemRect(1, 2, 40), (Rect{28, 39, 92, 57}));
  // The label is inset 2 from the text start on the left, and 1 at the top and bottom.
  EXPECT_EQ(rows.LabelRect(1, 2, 40), (Rect{48, 40, 92, 56}));
  EXPECT_EQ(rows.IconRect(1, 2), (Rect{28, 39, 46, 57}));
  // The expand box is 9 by 9, placed 15 left of the item and 5 below the row top.
  EXPECT_EQ(rows.ExpandBoxRect(1, 2), (Rect{13, 44, 22, 53}));
  EXPECT_EQ(NodeWidth(2, 40), 124);
  // Only whole rows count: 17 rows of 18 would need 306 pixels, so 300 pixels hold 16.
  EXPECT_EQ(rows.RowsPerPage(300), 16);
}

TEST(TreeBoxGeometry, RowsAreCountedFromThreePixelsDown) {
  const RowGeometry rows{18, 12};
  // RowAt takes off the 3-pixel top margin before dividing by 18: y 20 gives 17 / 18 = 0, and y 21
  // gives 1.
  EXPECT_EQ(rows.RowAt(3), 0);
  EXPECT_EQ(rows.RowAt(20), 0);
  EXPECT_EQ(rows.RowAt(21), 1);
}

TEST(TreeBoxGeometry, KeysSelectByCtrlThenShift) {
  EXPECT_EQ(SelectModeFromKeys(false, false), select_mode::kOnly);
  EXPECT_EQ(SelectModeFromKeys(false, true), select_mode::kRange);
  // When both flags are true, the first one decides, so the result is a toggle rather than a
  // range.
  EXPECT_EQ(SelectModeFromKeys(true, true), select_mode::kToggle);
}

struct NavigateCase {
  NavKey key;
  std::int32_t repeat;
  std::int32_t current;
  bool scroll_only;
  std::int32_t expected;  // index, or horizontal position when scrolling
};

TEST(TreeBoxGeometry, NavigationKeys) {
  // 30 rows shown, 10 to a page; scrolled 40 of at most 100 pixels.
  const NavigateCase cases[] = {
      {NavKey::kDown, 1, 5, false, 6},       {NavKey::kDown, 3, 28, false, 29},
      {NavKey::kUp, 2, 5, false, 3},         {NavKey::kUp, 1, 0, false, 0},
      {NavKey::kUp, 1, -1, false, 0},        {NavKey::kPageDown, 1, 5, false, 16},
      {NavKey::kPageDown, 1, 25, false, 29}, {NavKey::kPageUp, 1, 15, false, 4},
      {NavKey::kPageUp, 1, 5, false, 0},     {NavKey::kHome, 1, 17, false, 0},
      {NavKey::kEnd, 1, 3, false, 29},       {NavKey::kLeft, 1, 5, true, 15},
      {NavKey::kRight, 1, 5, true, 65},
  };
  // Down and Up clamp at 29 and 0, and a current index of -1 starts from 0. The page keys move 11
  // rows here (5 to 16, 15 to 4) before clamping, and Left and Right shift the scroll by 25
  // pixels.
  for (const NavigateCase& c : cases) {
    // The arguments after the current index are: 10 rows to a page, 30 rows, a scroll of 40, and a
    // horizontal range of 101 whose largest position is 100.
    const NavigateResult result = Navigate(c.key, c.repeat, c.current, 10, 30, 40, 101);
    EXPECT_EQ(result.scroll_only, c.scroll_only) << static_cast<int>(c.key);
    EXPECT_EQ(c.scroll_only ? result.scroll_x : result.index, c.expected)
        << static_cast<int>(c.key) << " from " << c.current;
  }
  // Left and Right stop at the ends of the range.
  EXPECT_EQ(Navigate(NavKey::kLeft, 1, 0, 10, 30, 10, 101).scroll_x, 0);
  // Right from 90 would reach 115 but stops at 100, one below the range of 101.
  EXPECT_EQ(Navigate(NavKey::kRight, 1, 0, 10, 30, 90, 101).scroll_x, 100);
  // An empty tree stays at 0.
  EXPECT_EQ(Navigate(NavKey::kEnd, 1, 0, 10, 0, 0, 0).index, 0);
}

TEST(TreeBoxGeometry, ScrollingANodeIntoView) {
  // Rows 10 to 19 shown, 200 pixels wide from x 0.
  EXPECT_EQ(ScrollIntoView(Rect{28, 0, 90, 18}, 5, 0, 10, 200, 10), (Point{0, 5}));
  // The result is (scroll x, top row). Row 25, below rows 10 to 19, becomes the last row shown, so
  // the top is 25 - 10 + 1 = 16. Row 5, above, becomes the top, and row 12, already shown, leaves
  // the top at 10.
  EXPECT_EQ(ScrollIntoView(Rect{28, 0, 90, 18}, 25, 0, 10, 200, 10), (Point{0, 16}));
  EXPECT_EQ(ScrollIntoView(Rect{28, 0, 90, 18}, 12, 0, 10, 200, 10), (Point{0, 10}));
  // The right edge beyond the shown span scrolls it in, at most to the
  // indent before the item.
  EXPECT_EQ(ScrollIntoView(Rect{153, 0, 260, 18}, 12, 0, 10, 200, 10), (Point{67, 10}));
  // The first call scrolls to 67, which is 7 more than the 60 by which 260 overhangs 200. Here the
  // overhang would need more, so the scroll stops at 228, which is 25 left of the item's left edge
  // at 253.
  EXPECT_EQ(ScrollIntoView(Rect{253, 0, 600, 18}, 12, 0, 10, 200, 10), (Point{228, 10}));
}

TEST(StateIcons, MixedWinsOverSetOverClear) {
  EXPECT_EQ(StateLookOf(1, 1, 0), StateLook::kSet);
  EXPECT_EQ(StateLookOf(1, 0, 1), StateLook::kMixed);
  EXPECT_EQ(StateLookOf(2, 1, 0), StateLook::kClear);
  // Each row of this table is a column from 0 to 2, holding the ids for set, mixed and clear.
  // Column 3 has no icon and gives 0.
  const int icons[3][3] = {{9912, 9917, 9920}, {9910, 9918, 9921}, {9911, 9919, 9922}};
  for (int column = 0; column < 3; ++column) {
    EXPECT_EQ(StateIconId(column, StateLook::kSet), icons[column][0]);
    EXPECT_EQ(StateIconId(column, StateLook::kMixed), icons[column][1]);
    EXPECT_EQ(StateIconId(column, StateLook::kClear), icons[column][2]);
  }
  EXPECT_EQ(StateIconId(3, StateLook::kSet), 0);
  // A tip id is 5660 plus 2 per column, plus 1 when the second argument is false, so column 2 with
  // false gives 5665. Column 3 gives 0.
  EXPECT_EQ(StateTipId(0, true), 5660);
  EXPECT_EQ(StateTipId(0, false), 5661);
  EXPECT_EQ(StateTipId(1, true), 5662);
  EXPECT_EQ(StateTipId(2, false), 5665);
  EXPECT_EQ(StateTipId(3, false), 0);
}

}  // namespace
}  // namespace captrix::tree_box
