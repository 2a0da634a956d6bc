/*
 * Checks how the canvas cuts a view rectangle to paint into a band that fits the paint buffer
 * together with its zoomed copy, and also checks the RegionZoom conversions and the window title.
 * PlanPaintBand gives the band twice, first in region pixels and then in view pixels, or nullopt
 * for an empty rectangle. BandHeightLimit gives how many rows of a given region width fit.
 */
#include "editor/canvas/band_planner.h"

#include <gtest/gtest.h>

namespace captrix {
namespace {

// paint is the view rectangle asked for; band is the expected pair of region and view rectangles,
// or nullopt where nothing is painted.
struct BandCase {
  const char* name;
  Rect paint;
  RegionZoom zoom;
  std::optional<PaintBand> band;
};

TEST(BandPlannerTest, BandsFitTheBufferWithTheirZoomedCopy) {
  // In the 3:1 case the view rectangle 5,7–20,20 becomes region 1,2–7,7: left and top divide down
  // (5/3=1, 7/3=2), right and bottom round up (20/3 gives 7). Back in view that is 3,6–21,21. When
  // one full-width row and its copy overflow the buffer, the band becomes a single region row, as
  // many columns wide as fit: here 517 region pixels and 8272 view pixels.
  const BandCase cases[] = {
      {"width 0 gives nothing", {10, 0, 10, 100}, {1, false}, std::nullopt},
      {"height 0 gives nothing", {0, 5, 100, 5}, {1, false}, std::nullopt},
      {"1:1, 1000 wide: 133 rows",
       {0, 0, 1000, 500},
       {1, false},
       PaintBand{{0, 0, 1000, 133}, {0, 0, 1000, 133}}},
      {"1:1, short rectangle",
       {3, 4, 50, 20},
       {1, false},
       PaintBand{{3, 4, 50, 20}, {3, 4, 50, 20}}},
      {"4:1, 100 region pixels wide: 78 rows",
       {0, 0, 400, 1000},
       {4, true},
       PaintBand{{0, 0, 100, 78}, {0, 0, 400, 312}}},
      {"3:1 rounds the region rectangle out",
       {5, 7, 20, 20},
       {3, true},
       PaintBand{{1, 2, 7, 7}, {3, 6, 21, 21}}},
      {"1:4 of 720 x 576",
       {0, 0, 180, 144},
       {4, false},
       PaintBand{{0, 0, 720, 172}, {0, 0, 180, 43}}},
      {"16:1 too wide for a row: a column",
       {0, 0, 16000, 32},
       {16, true},
       PaintBand{{0, 0, 517, 1}, {0, 0, 8272, 16}}},
      {"1:16 too wide for a row: a column",
       {0, 0, 600, 10},
       {16, false},
       PaintBand{{0, 0, 8272, 16}, {0, 0, 517, 1}}},
  };
  for (const BandCase& c : cases) {
    EXPECT_EQ(PlanPaintBand(c.paint, c.zoom), c.band) << c.name;
  }
}

TEST(BandPlannerTest, HeightLimits) {
  EXPECT_EQ(BandHeightLimit(0, {1, false}), 0);
  EXPECT_EQ(BandHeightLimit(1000, {1, false}), 133);
  EXPECT_EQ(BandHeightLimit(100, {4, true}), 78);
  // At 1:4, 172 region rows give exactly 43 view rows.
  EXPECT_EQ(BandHeightLimit(720, {4, false}), 172) << "a multiple of the factor";
  EXPECT_EQ(BandHeightLimit(720, {3, true}), 18);
  // Every band and its zoomed copy fit the buffer together.
  for (const RegionZoom zoom : {RegionZoom{2, true}, RegionZoom{16, true}, RegionZoom{5, false}}) {
    for (const std::int64_t width : {5, 80, 500}) {
      // BandHeightLimit takes a region width: the view width itself when zooming in, and the view
      // width times the factor when zooming out.
      const std::int64_t w = zoom.zoom_in ? width : width * zoom.factor;
      const std::int64_t rows = BandHeightLimit(w, zoom);
      const std::int64_t source = w * rows;
      // The zoomed copy has factor² times the band's pixels when zooming in, and factor² times
      // fewer when zooming out.
      const std::int64_t copy =
          zoom.zoom_in ? source * zoom.factor * zoom.factor : source / (zoom.factor * zoom.factor);
      EXPECT_LE(source + copy, kPaintBufferPixels) << zoom.factor << " " << width;
    }
  }
}

// Factors are clamped into 1..16. ToView and ToRegion multiply or divide by the factor, and each
// division truncates toward zero (7/4=1, -7/4=-1). The title appends two spaces and the ratio,
// view side first.
TEST(RegionZoomTest, ConversionsClampAndTitle) {
  EXPECT_EQ(RegionZoom::Clamped(0, true), (RegionZoom{1, true}));
  EXPECT_EQ(RegionZoom::Clamped(20, false), (RegionZoom{16, false}));
  const RegionZoom in{3, true};
  EXPECT_EQ(in.ToView(Rect{1, 2, 3, 4}), (Rect{3, 6, 9, 12}));
  EXPECT_EQ(in.ToRegion(Point{8, -8}), (Point{2, -2})) << "truncated toward zero";
  const RegionZoom out{4, false};
  EXPECT_EQ(out.ToView(Point{7, -7}), (Point{1, -1}));
  EXPECT_EQ(out.ToRegion(Point{7, 1}), (Point{28, 4}));
  EXPECT_EQ(RegionWindowTitle("Title", RegionZoom{}), "Title  (1:1)");
  EXPECT_EQ(RegionWindowTitle("Title", in), "Title  (3:1)");
  EXPECT_EQ(RegionWindowTitle("Title", out), "Title  (1:4)");
}

}  // namespace
}  // namespace captrix
