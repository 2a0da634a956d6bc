/*
 * Checks the geometry behind the colour controls without widgets: the coloured stretches a slider
 * paints, how a position maps to a value, the transparency slider's ends, the colour table's
 * picture, cursor and store, and the colour list's grid. Given a zero size or maximum, these
 * functions return nothing or an empty result, as one test checks case by case. The only state is
 * a ColorTablePictures object, and the test that uses it makes its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "effect_ui/colour_controls/colour_list_geometry.h"
#include "effect_ui/colour_controls/colour_slider_geometry.h"
#include "effect_ui/colour_controls/colour_table_geometry.h"

namespace captrix {
namespace {

// The colour each pixel of a horizontal slider ends up with, painting the
// stretches in order.
std::vector<std::uint32_t> PaintedPixels(const std::vector<ColorRun>& runs, std::int32_t pixels) {
  // The fill value marks pixels that no stretch covered, so a gap fails the comparison. Later
  // stretches overwrite earlier ones.
  std::vector<std::uint32_t> painted(static_cast<std::size_t>(pixels), 0xDEADBEEF);
  for (const ColorRun& run : runs) {
    for (std::int32_t p = run.begin; p < run.end; ++p) {
      painted[static_cast<std::size_t>(p)] = run.colour;
    }
  }
  return painted;
}

TEST(ColorSliderTest, A256PixelSliderOfMaximum255HasOneValuePerPixel) {
  // The fifth argument is the last pixel index, so 255 means 256 pixels. In mode 0 with maximum
  // 255, each pixel's red equals its index.
  const std::vector<ColorRun> runs = ColorSliderRuns(0, 0, 0, 255, 255, true);
  ASSERT_EQ(runs.size(), 256u);
  const std::vector<std::uint32_t> painted = PaintedPixels(runs, 256);
  for (std::uint32_t px = 0; px < 256; ++px) {
    EXPECT_EQ(painted[px], px << 16) << px;  // red = the pixel
  }
}

TEST(ColorSliderTest, A101PixelSliderSkipsValuesAndMergesEqualColours) {
  // Red 0..255 over 101 pixels: each pixel is a new value, but values are
  // skipped.
  const std::vector<std::uint32_t> painted =
      PaintedPixels(ColorSliderRuns(0, 0, 0, 255, 100, true), 101);
  // Pixel 1 is 255 / 100 = 2.55 of red, which becomes 3.
  EXPECT_EQ(painted[1], 3u << 16);
  EXPECT_EQ(painted[100], 255u << 16);
  // Lightness 0..100 of a grey (mode L, H, S with S 0) over 256 pixels:
  // one stretch per lightness step, not one per pixel.
  const std::vector<ColorRun> grey = ColorSliderRuns(17, 0, 0, 100, 255, true);
  // 256 pixels show only 101 lightness values, and neighbouring pixels of equal colour merge into
  // one stretch.
  EXPECT_EQ(grey.size(), 101u);
  // A black hue slider (lightness 0) is one stretch.
  EXPECT_EQ(ColorSliderRuns(9, 0, 50, 359, 255, true).size(), 1u);
}

TEST(ColorSliderTest, AVerticalSliderHasItsMaximumAtTheTop) {
  const std::vector<std::uint32_t> painted = [] {
    std::vector<std::uint32_t> p(256, 0);
    // The last argument is false, so y 0, the top, gets the maximum.
    for (const ColorRun& run : ColorSliderRuns(0, 0, 0, 255, 255, false)) {
      for (std::int32_t y = run.begin; y < run.end; ++y) {
        p[static_cast<std::size_t>(y)] = run.colour;
      }
    }
    return p;
  }();
  EXPECT_EQ(painted.front(), 0xFF0000u);
  EXPECT_EQ(painted.back(), 0u);
  // Position 0 on a vertical slider maps to the maximum.
  const std::optional<SliderTrack> track = TrackColorSlider(0, 255, 255, false);
  ASSERT_TRUE(track);
  EXPECT_EQ(track->value, 255);
}

TEST(ColorSliderTest, ThumbAndTrackHoldToTheSlider) {
  EXPECT_EQ(ColorSliderThumb(128, 255, 255), 128);
  // The thumb scales the value to the length: 50 out of 100, over 200 pixels, is 100.
  EXPECT_EQ(ColorSliderThumb(50, 100, 200), 100);
  // Positions past either end clamp to the end pixel and its value.
  const std::optional<SliderTrack> past_end = TrackColorSlider(300, 255, 255, true);
  ASSERT_TRUE(past_end);
  EXPECT_EQ(past_end->position, 255);
  EXPECT_EQ(past_end->value, 255);
  const std::optional<SliderTrack> before = TrackColorSlider(-5, 255, 100, true);
  ASSERT_TRUE(before);
  EXPECT_EQ(before->position, 0);
  EXPECT_EQ(before->value, 0);
}

TEST(ColorSliderTest, ZeroDivisorsSkipPaintingAndTracking) {
  EXPECT_TRUE(ColorSliderRuns(0, 0, 0, 255, 0, true).empty());  // one pixel
  EXPECT_FALSE(TrackColorSlider(0, 255, 0, true));
  EXPECT_FALSE(ColorSliderThumb(10, 0, 255));  // no mode set yet
  EXPECT_FALSE(TrackTransparency(0, 0, true, 0));
  EXPECT_FALSE(TransparencyThumb(0, 100, 0));
  // For the table, a zero maximum or a width of 1 also gives nothing.
  EXPECT_FALSE(TableCursorPixel(1, 1, 0, 100, 50, 50));
  EXPECT_FALSE(TrackTable({0, 0}, 255, 255, 1, 50));
  EXPECT_TRUE(ComputeTablePicture(0, 0, 255, 255, 1, 50).empty());
}

TEST(TransparencySliderTest, TheEndsGiveClearAndOpaque) {
  const std::int32_t length = 200;
  // A position at the full length is the right end and gives T 0, while a position before the
  // start gives 255.
  const std::optional<TransparencyTrack> right = TrackTransparency(length, length, true, 128);
  ASSERT_TRUE(right && right->t);
  EXPECT_EQ(*right->t, 0u);
  const std::optional<TransparencyTrack> left = TrackTransparency(-3, length, true, 128);
  ASSERT_TRUE(left && left->t);
  EXPECT_EQ(*left->t, 255u);
  // The same percent as shown changes nothing.
  EXPECT_FALSE(TrackTransparency(length, length, true, 0)->t);
  // The thumb runs the other way: T 255 sits at 0, and T 0 sits at the full length.
  EXPECT_EQ(TransparencyThumb(255, length, 100), 0);
  EXPECT_EQ(TransparencyThumb(0, length, 100), length);
  // The first pixel shows 255 and the last shows 1, not 0.
  EXPECT_EQ(TransparencyAtPixel(0, length), 255);
  EXPECT_EQ(TransparencyAtPixel(length - 1, length), 1);
}

TEST(ColorTableTest, ThePictureRunsFromTheBottomAndTheCursorFollowsTheValues) {
  // Mode 0 with red fixed at 0: green across, blue upwards.
  const std::vector<std::uint32_t> picture = ComputeTablePicture(0, 0, 255, 255, 256, 256);
  ASSERT_EQ(picture.size(), 256u * 256u);
  EXPECT_EQ(picture.front(), 0x0000FFu);  // top left: blue full
  EXPECT_EQ(picture.back(), 0x00FF00u);   // bottom right: green full
  // An across value of 255 and an upward value of 0 put the cursor on the bottom right pixel.
  const std::optional<TablePoint> cursor = TableCursorPixel(255, 0, 255, 255, 256, 256);
  ASSERT_TRUE(cursor);
  EXPECT_EQ(cursor->x, 255);
  EXPECT_EQ(cursor->y, 255);
  // (400, -20) clamps to the last column, 179 of 180, and to the top row 0, which give the maximum
  // values 359 and 100.
  const std::optional<TableTrack> track = TrackTable({400, -20}, 359, 100, 180, 101);
  ASSERT_TRUE(track);
  EXPECT_EQ(track->pixel.x, 179);
  EXPECT_EQ(track->pixel.y, 0);
  EXPECT_EQ(track->values.x, 359);
  EXPECT_EQ(track->values.y, 100);
}

TEST(ColorTableTest, AResizeFreesEveryPictureAndANewPaintMakesOnlyItsOwn) {
  ColorTablePictures pictures;
  ASSERT_NE(pictures.Picture(17, 50, 359, 100, 64, 48), nullptr);
  ASSERT_NE(pictures.Picture(0, 0, 255, 255, 64, 48), nullptr);
  // Repeating a request at the same size returns the stored picture without computing it again.
  ASSERT_NE(pictures.Picture(17, 50, 359, 100, 64, 48), nullptr);  // kept
  EXPECT_EQ(pictures.ComputeCount(), 2u);
  // A new width computes this picture anew and drops every other one, leaving only mode 0 held.
  ASSERT_NE(pictures.Picture(0, 0, 255, 255, 65, 48), nullptr);
  EXPECT_EQ(pictures.ComputeCount(), 3u);
  EXPECT_TRUE(pictures.Holds(0));
  for (const ColorMode other : {11u, 17u, 14u, 2u, 1u}) {
    EXPECT_FALSE(pictures.Holds(other)) << other;
  }
  EXPECT_EQ(pictures.Picture(9, 0, 359, 100, 65, 48), nullptr);  // no picture in this mode
}

TEST(ColorListTest, SizeTwoHas25ColumnsAnd14RowsAroundTheColour) {
  EXPECT_EQ(ColorListColumns(2), 25);
  EXPECT_EQ(ColorListRows(2), 14);
  EXPECT_EQ(ColorListColumns(1), 9);
  EXPECT_EQ(ColorListRows(1), 8);
  // The list holds 350 colours, 25 by 14, with the given colour at row 9, column 12.
  const ColorListEntries list = BuildColorList(0xFF0000, 16, 2);
  ASSERT_EQ(list.colours.size(), 350u);
  EXPECT_EQ(list.selected % 25, 12u);
  EXPECT_EQ(list.selected / 25, 9u);
  EXPECT_EQ(list.colours[list.selected], 0xFF0000u);
  // The middle of the RGB block is the colour too (red clamped at 255).
  EXPECT_EQ(list.colours[62], 0xFF0000u);
}

TEST(ColorListTest, Step128ClampsTheRgbBlock) {
  // Stepping 128 from 128 reaches 0 or 256, which clamps to 255. So in the first 125 entries, the
  // RGB block, only the centre keeps every channel away from the ends.
  const ColorListEntries list = BuildColorList(0x808080, 128, 2);
  int unclamped = 0;
  for (std::size_t i = 0; i < 125; ++i) {
    const std::uint32_t c = list.colours[i];
    const std::set<std::uint32_t> channels = {(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF};
    if (!channels.contains(0) && !channels.contains(255)) {
      ++unclamped;
    }
  }
  EXPECT_EQ(unclamped, 1);  // only the colour itself
}

TEST(ColorListTest, CellsAreFoundByTheirBoundaries) {
  // 25 cells over 100 pixels need 26 boundaries, with the second at 4.
  const std::vector<std::int32_t> bounds = CellBoundaries(100, 25);
  ASSERT_EQ(bounds.size(), 26u);
  EXPECT_EQ(bounds[1], 4);
  EXPECT_EQ(CellAt(bounds, 0), 0);
  EXPECT_EQ(CellAt(bounds, 4), 1);
  EXPECT_EQ(CellAt(bounds, 99), 24);
  // Past the last boundary, CellAt gives the last cell rather than one beyond it.
  EXPECT_EQ(CellAt(bounds, 500), 24);
  // No columns give no boundaries.
  EXPECT_TRUE(CellBoundaries(100, 0).empty());
  // User colours form 8 columns and 2 rows of 20-pixel cells in 160 by 40. (25, 20) is column 1 of
  // row 1, index 9, and the last pixel falls in index 15.
  EXPECT_EQ(UserColorAt(160, 40, 0, 0), 0);
  EXPECT_EQ(UserColorAt(160, 40, 159, 39), 15);
  EXPECT_EQ(UserColorAt(160, 40, 25, 20), 9);
}

}  // namespace
}  // namespace captrix
