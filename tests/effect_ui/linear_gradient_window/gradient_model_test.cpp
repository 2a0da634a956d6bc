/*
 * Checks the pure parts behind the linear gradient window: where the bar, the two marker rows and
 * the stems lie in a control, how positions map to columns and back, and what a point hits. It
 * also checks when a drag starts, which flags a drop row gives and how far a point may move. Most
 * cases lay out the same 320 by 150 control and a four-point list, then compare each row of a
 * table against the function under test. The half-height case reads and raises one value shared
 * across calls, so its expectations start from whatever value it finds first. The status cases
 * check the text shown for a point and its colour drawn over a clear pixel.
 */
#include <gtest/gtest.h>

#include "effect_ui/linear_gradient_window/gradient_drag.h"
#include "effect_ui/linear_gradient_window/gradient_geometry.h"
#include "effect_ui/linear_gradient_window/gradient_status.h"

namespace captrix {
namespace {

namespace flag = gradient_point;

// A control 320 by 150 with h = 24: the bar (10, 12)-(310, 60), 300 wide;
// free markers from y 69, fixed ones from y 93.
GradientGeometry Layout() {
  return GradientGeometry(Rect{0, 0, 320, 150}, 24);
}

// The default three fixed points and a free one at 0.25 (column 84).
TLinearGradientColorList FourPoints() {
  // The list starts with three fixed points, at positions 0, 0.5 and 1, which the hit tests below
  // find at columns 9, 159 and 309.
  TLinearGradientColorList list(0xFF, 0xFFFF, 0xFF);
  // The new point at 0.25 sorts to index 1, so the middle fixed point becomes index 2 and the end
  // point index 3; flag 0 leaves it free.
  list.AddPoint(0x00FF0000, 0.25f, 0);
  return list;
}

TEST(GradientGeometryTest, TheBarAndTheRowsFollowTheClientAndTheHalfHeight) {
  const GradientGeometry geometry = Layout();
  // The marker of 0.25 spans columns 79 to 91 around column 84 and 12 rows from the free row's
  // top; the stem of 0.5 is two columns wide, from the row under the bar's bottom down to the
  // fixed row's top.
  EXPECT_EQ(geometry.Bar(), (Rect{10, 12, 310, 60}));
  EXPECT_EQ(geometry.MarkerTop(false), 69);
  EXPECT_EQ(geometry.MarkerTop(true), 93);
  EXPECT_EQ(geometry.SeparatorY(), 84);
  EXPECT_EQ(geometry.MarkerRect(0.25f, false), (Rect{79, 69, 91, 81}));
  EXPECT_EQ(geometry.StemRect(0.5f, true), (Rect{159, 61, 161, 93}));
}

// Column is 10 + trunc(position x 300) - 1: 0.333 gives 99.9, truncated to 99, so 108; 0.004 gives
// 1.2, truncated to 1, so 10.
TEST(GradientGeometryTest, ColumnsAreTheBarLeftPlusTheTruncatedOffsetLessOne) {
  const GradientGeometry geometry = Layout();
  const struct {
    float position;
    std::int32_t column;
  } rows[] = {{0.0f, 9}, {0.5f, 159}, {1.0f, 309}, {0.333f, 108}, {0.9999f, 308}, {0.004f, 10}};
  for (const auto& row : rows) {
    EXPECT_EQ(geometry.Column(row.position), row.column) << row.position;
  }
  // PositionOf is the inverse without the minus one, (x - 10) / 300, and it does not clamp: column
  // 9 gives -1/300.
  EXPECT_FLOAT_EQ(geometry.PositionOf(160), 0.5f);
  EXPECT_FLOAT_EQ(geometry.PositionOf(10), 0.0f);
  EXPECT_LT(geometry.PositionOf(9), 0.0f);
}

TEST(GradientGeometryTest, TheHalfHeightIsSharedRaisedAndNeverLowered) {
  // The half height is shared across calls and tests, so the case starts from whatever value it
  // reads, which is never below 24.
  const std::int32_t first = GradientHalfHeight();
  EXPECT_GE(first, 24);
  EXPECT_EQ(RaiseGradientHalfHeight(100), first);  // (100 - 24) / 4 = 19
  // (4 first + 64 - 24) / 4 = first + 10.
  const std::int32_t raised = first + 10;
  // The extra 3 is lost to integer division, so 4 first + 67 raises the value by exactly 10.
  EXPECT_EQ(RaiseGradientHalfHeight(4 * first + 64 + 3), raised);
  // 124 derives (124 - 24) / 4 = 25, which is below the raised value of at least 34, so nothing
  // changes.
  EXPECT_EQ(RaiseGradientHalfHeight(124), raised);
  EXPECT_EQ(GradientHalfHeight(), raised);
}

TEST(GradientGeometryTest, HitsOfTheBarTheMarkersAndTheStems) {
  const GradientGeometry geometry = Layout();
  const TLinearGradientColorList list = FourPoints();
  const struct {
    Point at;
    GradientHit hit;
    std::int32_t index;
  } rows[] = {
      {{100, 30}, GradientHit::kBar, -1},
      {{10, 12}, GradientHit::kBar, -1},
      {{100, 11}, GradientHit::kNothing, -1},   // above the bar
      {{100, 109}, GradientHit::kNothing, -1},  // below both rows
      // The free point at column 84: marker 79 <= x < 91 below its top.
      {{79, 75}, GradientHit::kInnerMarker, 1},
      {{90, 70}, GradientHit::kInnerMarker, 1},
      {{78, 75}, GradientHit::kNothing, -1},
      {{91, 75}, GradientHit::kNothing, -1},
      {{84, 81}, GradientHit::kNothing, -1},  // just below the marker
      // Its stem, the column and the next, down to the marker top.
      {{84, 69}, GradientHit::kInnerStem, 1},
      {{85, 62}, GradientHit::kInnerStem, 1},
      {{86, 62}, GradientHit::kNothing, -1},
      {{83, 62}, GradientHit::kNothing, -1},
      // The fixed middle point at column 159.
      {{159, 100}, GradientHit::kInnerMarker, 2},
      {{160, 70}, GradientHit::kInnerStem, 2},
      // The end points, in the lower row.
      {{9, 100}, GradientHit::kEndMarker, 0},
      {{10, 62}, GradientHit::kEndStem, 0},
      {{309, 100}, GradientHit::kEndMarker, 3},
      {{310, 62}, GradientHit::kEndStem, 3},
  };
  for (const auto& row : rows) {
    const GradientHitResult result = geometry.HitTest(&list, row.at);
    EXPECT_EQ(result.hit, row.hit) << row.at.x << "," << row.at.y;
    if (row.index >= 0) {
      EXPECT_EQ(result.index, row.index) << row.at.x << "," << row.at.y;
      EXPECT_EQ(result.point, list.GetPoint(row.index));
    }
  }
  // With no list only the bar can be hit; a point on the free point's marker gives nothing.
  EXPECT_EQ(geometry.HitTest(nullptr, Point{84, 75}).hit, GradientHit::kNothing);
  EXPECT_EQ(geometry.HitTest(nullptr, Point{84, 30}).hit, GradientHit::kBar);
}

TEST(GradientGeometryTest, TheNearestPointWinsAndTheEarlierOnATie) {
  const TLinearGradientColorList list(0xFF, 0xFFFF, 0xFF);
  // The three fixed points sit at 0, 0.5 and 1: 0.25 is equally near 0 and 0.5 and goes to index
  // 0, 0.75 goes to 1, and positions outside 0 to 1 go to the nearer end.
  const struct {
    float position;
    std::int32_t index;
  } rows[] = {{-0.1f, 0}, {0.0f, 0},  {0.2f, 0}, {0.25f, 0}, {0.26f, 1},
              {0.74f, 1}, {0.75f, 1}, {0.8f, 2}, {1.0f, 2},  {1.2f, 2}};
  for (const auto& row : rows) {
    EXPECT_EQ(GradientGeometry::NearestPoint(list, row.position), row.index) << row.position;
  }
  // An empty list has no nearest point and gives -1.
  EXPECT_EQ(GradientGeometry::NearestPoint(TLinearGradientColorList(), 0.5f), -1);
}

TEST(GradientDragTest, PlacingStartsAfterTwoPixelsDownMovingAfterOneEitherWay) {
  const Point click{100, 30};
  // From a click at (100, 30): placing needs 3 pixels up or down (32 fails, 33 and 27 pass), and
  // 20 pixels sideways do not count; moving passes at 2 pixels in x or y but not at 1 in both;
  // kNone never passes.
  const struct {
    GradientDragState state;
    Point at;
    bool passed;
  } rows[] = {
      {GradientDragState::kPlacing, {100, 32}, false},
      {GradientDragState::kPlacing, {100, 33}, true},
      {GradientDragState::kPlacing, {100, 27}, true},
      {GradientDragState::kPlacing, {120, 30}, false},
      {GradientDragState::kMoving, {101, 31}, false},
      {GradientDragState::kMoving, {102, 30}, true},
      {GradientDragState::kMoving, {100, 28}, true},
      {GradientDragState::kNone, {150, 90}, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(gradient_drag::PassedThreshold(row.state, click, row.at), row.passed)
        << static_cast<int>(row.state) << " " << row.at.x << "," << row.at.y;
  }
}

TEST(GradientDragTest, TheRowDecidesPendingFreeOrFixedAndTheLineBetweenKeepsIt) {
  const GradientGeometry geometry = Layout();  // bar bottom 60, h 24
  const std::uint32_t pending = flag::kPending;
  const std::uint32_t fixed = flag::kFixed;
  const std::uint32_t selected = flag::kSelected;
  // Traced: at 58 and 59 the flags become pending with fixed cleared; at 60 to 82 fixed and
  // pending are both cleared while selected stays; at 83 and 84 the flags come back unchanged;
  // from 85 down fixed is set and pending cleared, keeping selected.
  const struct {
    std::uint32_t flags;
    std::int32_t y;
    std::uint32_t expected;
  } rows[] = {
      {0, 59, pending},
      {fixed, 58, pending},
      {pending, 60, 0},
      {fixed | selected, 82, selected},
      {pending, 83, pending},  // the line between the rows
      {0, 84, 0},
      {fixed, 85, fixed},
      {0, 86, fixed},
      {pending | selected, 106, fixed | selected},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(gradient_drag::FlagsForRow(geometry, row.flags, row.y), row.expected)
        << row.flags << " at " << row.y;
  }
}

TEST(GradientDragTest, LimitsOfPlacingAndOfMovingByMarkerOrStem) {
  const GradientGeometry geometry = Layout();
  // The row limits run from the bar's left to its right and from y 58 to 106, the span the row
  // table above covers.
  EXPECT_EQ(gradient_drag::RowLimits(geometry), (GradientDragLimits{10, 58, 310, 106}));
  const GradientDragLimits by_marker = gradient_drag::MovingLimits(
      geometry, 0.0f, 0.5f, GradientHit::kInnerMarker, 0.25f, false, Point{84, 75});
  // Dragged by its marker between neighbours at 0 and 0.5, the point may go from column 11 to 159,
  // the next point's column, over the full height of the rows.
  EXPECT_EQ(by_marker, (GradientDragLimits{11, 58, 159, 106}));
  const GradientDragLimits by_stem = gradient_drag::MovingLimits(
      geometry, 0.0f, 0.5f, GradientHit::kInnerStem, 0.25f, false, Point{84, 64});
  // Dragged by the stem, the top limit 69 lies below the bottom limit 64, and the clamps below
  // resolve every y to 69.
  EXPECT_EQ(by_stem, (GradientDragLimits{11, 69, 159, 64}));
  // A stem keeps its point in its row: every y goes to the marker top.
  EXPECT_EQ(by_stem.Clamp(Point{5, 100}), (Point{11, 69}));
  EXPECT_EQ(by_stem.Clamp(Point{500, 20}), (Point{159, 69}));
  // A point within the marker limits is returned as it is.
  EXPECT_EQ(by_marker.Clamp(Point{100, 90}), (Point{100, 90}));

  const TLinearGradientColorList list = FourPoints();
  // The free point at index 1 lies between fixed points 0 and 2; the first and last points have no
  // fixed neighbour further out and give -1.
  EXPECT_EQ(gradient_drag::PreviousFixed(list, 1), 0);
  EXPECT_EQ(gradient_drag::NextFixed(list, 1), 2);
  EXPECT_EQ(gradient_drag::PreviousFixed(list, 0), -1);
  EXPECT_EQ(gradient_drag::NextFixed(list, 3), -1);
}

// Position is truncated to a whole percent (0.999 shows 99); colours read as 0xAARRGGBB, and the
// top byte counts as transparency, so A shows 100 % at 0x00, 0 % at 0xFF and 50 % at 0x80.
TEST(GradientStatusTest, PositionAndColourWithTheirPercentSigns) {
  const struct {
    float position;
    EffectColor colour;
    const char* text;
  } rows[] = {
      {0.5f, 0x0000FFFF, "Position:50%    R:0  G:255  B:255  A:100%"},
      {0.999f, 0xFF102030, "Position:99%    R:16  G:32  B:48  A:0%"},
      {0.0f, 0x80FF0000, "Position:0%    R:255  G:0  B:0  A:50%"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(GradientStatusText(row.position, row.colour), row.text);
  }
}

TEST(GradientStatusTest, AColourOverAClearPixel) {
  // In every row the top byte passes unchanged, while each colour byte is scaled down by how
  // opaque the colour is.
  const struct {
    EffectColor colour;
    EffectColor over_clear;
  } rows[] = {
      {0x00FF8000, 0x00FE7F00},  // opaque: k = 256, 255 x 65536 x 255 >> 24 = 254
      {0xFFFFFFFF, 0xFF000000},  // clear: nothing shows
      {0x80FF0000, 0x807E0000},  // half: k = 127
  };
  for (const auto& row : rows) {
    EXPECT_EQ(OverClearPixel(row.colour), row.over_clear) << std::hex << row.colour;
  }
}

}  // namespace
}  // namespace captrix
