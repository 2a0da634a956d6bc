// The grid of a collection window without widgets: layout, hit test, the
// key table and the sorts.
#include "shell/collection/clip_grid.h"

#include <gtest/gtest.h>

#include "document/collection/clip_collection.h"
#include "shell/collection/clip_sorting.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

constexpr GridMetrics kMetrics{4, 4, 16, 16};

// Builds count equal tile sizes, 130 x 146 unless given; count must not be negative, since the
// cast would turn it into a huge size.
std::vector<GridSize> Tiles(int count, GridSize size = {130, 146}) {
  return std::vector<GridSize>(static_cast<std::size_t>(count), size);
}

// With no tiles there is nothing to lay out or hit: the grid keeps one row and one column, the
// window takes the host's size, a hit test reports -1, and clamping into zero tiles gives -1 as
// well.
TEST(ClipGridTest, AnEmptyCollectionTakesTheHostAndHitsNothing) {
  const ClipGrid grid = ArrangeGrid({}, {500, 300}, kMetrics);
  EXPECT_EQ(grid.window, (GridSize{500, 300}));
  EXPECT_EQ(grid.columns, 1);
  EXPECT_EQ(grid.rows, 1);
  EXPECT_EQ(grid.cell_width, 10);
  EXPECT_TRUE(grid.positions.empty());
  EXPECT_EQ(HitTestGrid(grid, 0, {10, 10}, grid.window, kMetrics, 0), -1);
  EXPECT_EQ(ClampToTiles(0, 0), -1);
}

TEST(ClipGridTest, TilesFillRowsLeftToRightCentredInCellsOfTheLargestTile) {
  // 3 columns of 134 + 4 fit 420 - 4; the small tile is centred.
  std::vector<GridSize> tiles = Tiles(4);
  tiles[1] = {66, 66};
  // Four tiles in three columns leave one over, so there are two rows, and the height needed, 2 x
  // 150 + 4 = 304, fits under 400. The 66 x 66 tile sits (130 - 66) / 2 = 32 right and (146 - 66)
  // / 2 = 40 down in its cell.
  const ClipGrid grid = ArrangeGrid(tiles, {420, 400}, kMetrics);
  EXPECT_EQ(grid.columns, 3);
  EXPECT_EQ(grid.rows, 2);
  EXPECT_EQ(grid.cell_width, 130);
  EXPECT_EQ(grid.cell_height, 146);
  ASSERT_EQ(grid.positions.size(), 4u);
  EXPECT_EQ(grid.positions[0], (GridPoint{4, 4}));
  EXPECT_EQ(grid.positions[1], (GridPoint{4 + 134 + 32, 4 + 40}));
  EXPECT_EQ(grid.positions[2], (GridPoint{4 + 2 * 134, 4}));
  EXPECT_EQ(grid.positions[3], (GridPoint{4, 4 + 150}));
  EXPECT_EQ(grid.window, (GridSize{420, 400}));  // both fit: the host's size
}

// One row of the layout table: the tile count and host size go in, and the expected column count
// and window size come out.
struct LayoutCase {
  const char* name;
  int count;
  GridSize host;
  int columns;
  GridSize window;
};

// Lets GoogleTest print a case by its name alone when an expectation fails.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class ClipGridLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ClipGridLayoutTest, TheWindowFitsTheGridAndTheHost) {
  const LayoutCase& c = GetParam();
  const ClipGrid grid = ArrangeGrid(Tiles(c.count), c.host, kMetrics);
  EXPECT_EQ(grid.columns, c.columns);
  EXPECT_EQ(grid.window, c.window);
}

// In too_high, 12 tiles in 3 columns make 4 rows, 4 x 150 + 4 = 604 high, and 440 - 16 = 424 wide;
// too_high_fewer_columns needs 6 rows, 904 high. In too_wide the height is 400 - 16 = 384. In
// neither, three tiles stack in one column, 3 x 150 + 4 = 454 high, and the width is the needed
// 138 because the host's 100 is narrower.
INSTANTIATE_TEST_SUITE_P(Table, ClipGridLayoutTest,
                         ::testing::Values(
                             // Needed 3 x 134 + 4 = 406 by 2 x 150 + 4 = 304: fits 420 x 400.
                             LayoutCase{"both_fit", 6, {420, 400}, 3, {420, 400}},
                             // Too high: columns fit beside the bar ((440 - 16 - 4) / 134 = 3)
                             // and the width is at least the host's less the bar.
                             LayoutCase{"too_high", 12, {440, 400}, 3, {424, 604}},
                             // Too high, and one column fewer beside the bar: 3 fit 410, 2 fit 394.
                             LayoutCase{"too_high_fewer_columns", 12, {410, 400}, 2, {394, 904}},
                             // One tile wider than the host: needed 138 x 154.
                             LayoutCase{"too_wide", 1, {100, 400}, 1, {138, 384}},
                             LayoutCase{"neither", 3, {100, 100}, 1, {138, 454}}),
                         testing::CaseNameField());

// Seven tiles in three columns fill rows of 3, 3 and 1; with the margin of 4 and a pitch of 134 x
// 150, y 160 falls in row 1 and x 140 in column 1, since (140 - 4) / 134 = 1.
TEST(ClipGridTest, AClickRightOfTheLastColumnPicksThatRowsLastOne) {
  const ClipGrid grid = ArrangeGrid(Tiles(7), {420, 600}, kMetrics);
  ASSERT_EQ(grid.columns, 3);
  const GridSize window = grid.window;
  // Row 1 (y 160), beyond the third column (x 410): index 5, not 6.
  EXPECT_EQ(HitTestGrid(grid, 7, {410, 160}, window, kMetrics, 0), 5);
  EXPECT_EQ(HitTestGrid(grid, 7, {140, 10}, window, kMetrics, 0), 1);
  // Row 2 holds one tile: a click under the third column picks the last.
  EXPECT_EQ(HitTestGrid(grid, 7, {300, 310}, window, kMetrics, 0), 6);
  // Outside the window: the selection stays.
  EXPECT_EQ(HitTestGrid(grid, 7, {-1, 10}, window, kMetrics, 4), 4);
  // The window covers y 0 to height - 1, so a click at y = window.height is outside and selection
  // 2 stays.
  EXPECT_EQ(HitTestGrid(grid, 7, {10, window.height}, window, kMetrics, 2), 2);
}

// One row of the key table: a key, the selection it starts from, and the index expected after
// clamping.
struct GridKeyCase {
  const char* name;
  GridKey key;
  int selected;
  int target;
};

void PrintTo(const GridKeyCase& c, std::ostream* os) {
  *os << c.name;
}

class ClipGridKeyTest : public ::testing::TestWithParam<GridKeyCase> {};

// 10 styles in 3 columns and 2 rows: a page is 6.
TEST_P(ClipGridKeyTest, KeysAimAtTheirTargetsAndTheSelectionIsClamped) {
  const GridKeyCase& c = GetParam();
  // KeyTarget is given the selection, 10 tiles, 3 columns and 2 rows; ClampToTiles then keeps the
  // result within 0 to 9, which is why up from 1 ends at 0 and down from 8 ends at 9 rather than
  // beyond the ends.
  EXPECT_EQ(ClampToTiles(KeyTarget(c.key, c.selected, 10, 3, 2), 10), c.target);
}

// A page is columns x rows = 6, so page up from 8 lands on 2 and page down from 2 lands on 8; up
// and down move by the 3 columns.
INSTANTIATE_TEST_SUITE_P(Table, ClipGridKeyTest,
                         ::testing::Values(GridKeyCase{"left", GridKey::kLeft, 4, 3},
                                           GridKeyCase{"left_at_start", GridKey::kLeft, 0, 0},
                                           GridKeyCase{"right", GridKey::kRight, 4, 5},
                                           GridKeyCase{"right_at_end", GridKey::kRight, 9, 9},
                                           GridKeyCase{"up", GridKey::kUp, 4, 1},
                                           GridKeyCase{"up_at_top", GridKey::kUp, 1, 0},
                                           GridKeyCase{"down", GridKey::kDown, 4, 7},
                                           GridKeyCase{"down_at_bottom", GridKey::kDown, 8, 9},
                                           GridKeyCase{"page_up", GridKey::kPageUp, 8, 2},
                                           GridKeyCase{"page_down", GridKey::kPageDown, 2, 8},
                                           GridKeyCase{"home", GridKey::kHome, 7, 0},
                                           GridKeyCase{"end", GridKey::kEnd, 2, 9}),
                         testing::CaseNameField());

// Turns a braced list into the vector the order functions return, so EXPECT_EQ compares like with
// like.
std::vector<std::size_t> Indexes(std::initializer_list<std::size_t> list) {
  return list;
}

TEST(ClipSortingTest, NamesSortIgnoringCaseAndEqualNamesKeepTheirOrder) {
  // Keys 1 and 3 differ only in case, and the expected order keeps them as they came in.
  const std::vector<SortKey> keys = {{"beta"}, {"Alpha"}, {"gamma"}, {"alpha"}, {"\xC1\xE5\xF2"}};
  // Cyrillic "Бет" sorts after the Latin names.
  EXPECT_EQ(OrderByName(keys), Indexes({1, 3, 0, 2, 4}));
  EXPECT_EQ(OrderByName({}), Indexes({}));
  // Case is ignored and ties keep their input order: "b" (0) stays before "B" (1), both after "a"
  // (2).
  EXPECT_EQ(OrderByName({{"b"}, {"B"}, {"a"}}), Indexes({2, 0, 1}));
}

TEST(ClipSortingTest, TypeSortPutsTextStylesFirstBySmallerZoomWithNamesBreakingTies) {
  const std::vector<SortKey> keys = {
      {"shape big", 3, 0}, {"text b", 1, 24}, {"shape a", 1, 0},
      {"text a", 2, 72},   {"text c", 1, 12}, {"shape huge", 300, 0},
  };
  // The three keys with a non-zero third value come first, ordered by their second value: "text b"
  // and "text c" tie at 1 and go by name, then "text a" at 2. The shapes follow in an order that
  // agrees with both their second values, 1, 3 and 300, and their names.
  EXPECT_EQ(OrderByType(keys), Indexes({1, 4, 3, 2, 0, 5}));
}

TEST(ClipSortingTest, MovingAStyleShiftsTheOnesBetween) {
  // The result lists old indexes in their new places: moving 1 to place 4 shifts 2, 3 and 4 one
  // place earlier, and moving 4 to place 0 shifts 0 to 3 one place later.
  EXPECT_EQ(MoveOrder(5, 1, 4), Indexes({0, 2, 3, 4, 1}));
  EXPECT_EQ(MoveOrder(5, 4, 0), Indexes({4, 0, 1, 2, 3}));
  EXPECT_EQ(MoveOrder(3, 1, 1), Indexes({0, 1, 2}));
  EXPECT_EQ(MoveOrder(1, 0, 0), Indexes({0}));
}

TEST(ClipSortingTest, ReorderingPutsTheSameStylesInTheirNewPlaces) {
  // The styles' addresses are kept before ownership passes to the collection, so the checks below
  // show the same objects were moved rather than new ones made.
  ClipCollection collection;
  std::vector<const ClipStyle*> styles;
  for (const char* name : {"a", "b", "c"}) {
    auto style = std::make_unique<ClipStyle>();
    style->SetName(name);
    styles.push_back(style.get());
    collection.InsertClip(std::move(style), collection.ClipCount());
  }
  // Place i takes old style order[i], so place 0 gets old style 2. The call returns true on a
  // change; the identity order that follows returns false and leaves "c" in front.
  EXPECT_TRUE(ReorderStyles(collection, Indexes({2, 0, 1})));
  ASSERT_EQ(collection.ClipCount(), 3);
  EXPECT_EQ(collection.Clip(0), styles[2]);
  EXPECT_EQ(collection.Clip(1), styles[0]);
  EXPECT_EQ(collection.Clip(2), styles[1]);
  EXPECT_FALSE(ReorderStyles(collection, Indexes({0, 1, 2})));
  EXPECT_EQ(collection.Clip(0)->StyleName(), "c");
}

TEST(ClipGridTest, TheCaretStandsThreeQuartersOfTheGapsAroundItsTile) {
  const struct {
    GridMetrics metrics;
    GridRect caret;
  } cases[] = {
      {{4, 4, 16, 16}, {7, 17, 143, 163}},
      {{8, 2, 16, 16}, {4, 19, 146, 161}},
      // A gap of one pixel leaves the caret on the tile's edge.
      {{1, 1, 16, 16}, {10, 20, 140, 160}},
  };
  for (const auto& c : cases) {
    // Three quarters of each gap, truncated, lies outside the tile at (10, 20) sized 130 x 140.
    // Gaps of 4 give 3 on each side. A gap_x of 8 gives 6 and a gap of 2 above and below gives 1,
    // so 10 - 6 = 4 and 20 + 140 + 1 = 161. Printing gap_x tells which case failed.
    EXPECT_EQ(CaretAroundTile({10, 20}, {130, 140}, c.metrics), c.caret) << c.metrics.gap_x;
  }
}

}  // namespace
}  // namespace captrix
