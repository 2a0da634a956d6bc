/*
 * Tests the gradient colour functions and the point list that feeds the linear and radial ones.
 * TLinearGradientColorList keeps points sorted by position within 0..1, with flags for fixed and
 * selected points. It turns the points into a colour at one position, or into a table of evenly
 * spaced entries. The horizontal, vertical and radial gradients copy a list in SetColorList and
 * build such a table when a pass begins, and Evaluate reads from it during the pass.
 * TLFlatGradientImage instead mixes four corner colours over a reference rectangle. The last group
 * checks the record layouts, and checks that a damaged record throws kBadFormat and leaves the
 * target unchanged.
 */
#include "engine/color/gradient_images.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/field_io.h"
#include "tests/engine/effects/record_test_helpers.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

using testing::ErrorOf;
using testing::RecordOf;

using gradient_point::kFixed;
using gradient_point::kSelected;

constexpr EffectColor kHalfCyan = 0x00007FFF;  // blue and cyan mixed evenly
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Collects the positions of all points in list order, so moves and sorting can be checked.
std::vector<float> Positions(const TLinearGradientColorList& list) {
  std::vector<float> positions;
  for (const ColorPoint& point : list.GetPoints()) {
    positions.push_back(point.position);
  }
  return positions;
}

// Reads the four bytes at `offset` as one 32-bit field through FieldReader.
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return FieldReader(std::span(bytes).subspan(offset, 4)).U32();
}

// The writing counterpart, used to damage chosen fields of a good record.
void PutU32At(std::vector<std::uint8_t>& bytes, std::size_t offset, std::uint32_t value) {
  FieldWriter(std::span(bytes).subspan(offset, 4)).U32(value);
}

// The default mode 0x22 is the one the tiling test describes as not tiled; that test passes 0x55
// for a tiled pass.
PlacementRecord Placement(Rect reference, Rect drawn, std::int32_t mode = 0x22) {
  return PlacementRecord{reference, drawn, mode};
}

// --- Colour lists -----------------------------------------------------------

TEST(ColorListTest, ANewListHasThreeFixedPointsAndKeepsItsEnds) {
  TLinearGradientColorList list(1, 2, 3);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.GetPoints(),
            (std::vector<ColorPoint>{{1, 0.0f, kFixed}, {2, 0.5f, kFixed}, {3, 1.0f, kFixed}}));
  // Both ends are refused as kBadIndex, while the middle point can be removed.
  EXPECT_EQ(ErrorOf([&] { list.RemovePoint(0); }), Errors::kBadIndex);
  EXPECT_EQ(ErrorOf([&] { list.RemovePoint(2); }), Errors::kBadIndex);
  list.RemovePoint(1);
  EXPECT_EQ(list.Count(), 2);
  // After the middle point is gone, index 1 is the last point and so is also an end.
  EXPECT_EQ(ErrorOf([&] { list.RemovePoint(1); }), Errors::kBadIndex) << "only ends are left";

  // With two points left, -1 and 2 both lie outside, and every accessor refuses them the same way.
  for (const std::int32_t index : {-1, 2}) {
    EXPECT_EQ(ErrorOf([&] { list.GetPointColor(index); }), Errors::kBadIndex);
    EXPECT_EQ(ErrorOf([&] { list.SetPointColor(index, 0); }), Errors::kBadIndex);
    EXPECT_EQ(ErrorOf([&] { list.GetPointPosition(index); }), Errors::kBadIndex);
    EXPECT_EQ(ErrorOf([&] { list.SetPointFlags(index, 0); }), Errors::kBadIndex);
    EXPECT_EQ(ErrorOf([&] { list.SavePointColor(index); }), Errors::kBadIndex);
  }
}

TEST(ColorListTest, AddedPointsGoAfterEveryPointAtOrBelowThem) {
  TLinearGradientColorList list(1, 2, 3);
  // AddPoint returns the new index: the list 1, 2, 3 sits at 0, 0.5 and 1, so a point at 0.5 lands
  // after index 1, at 2.
  EXPECT_EQ(list.AddPoint(10, 0.5f, 0), 2) << "after the point at 0.5";
  // The list is now 1, 2, 10, 3, so at 1.0 the new point follows 3, at index 4.
  EXPECT_EQ(list.AddPoint(11, 1.0f, 0), 4) << "at 1.0 the new point becomes the last";
  EXPECT_EQ(list.AddPoint(12, 0.0f, 0), 1);
  // The list is now 1, 12, 2, 10, 3, 11 with two points at 0.0, so 0.25 goes at index 2. That
  // shifts 10 to index 4 and 11 to index 6.
  EXPECT_EQ(list.AddPoint(13, 0.25f, 6), 2);
  EXPECT_EQ(list.GetPointColor(4), 10u);
  EXPECT_EQ(list.GetPointColor(6), 11u);
  EXPECT_EQ(list.GetPointFlags(2), 6u) << "flags stored as given";
  // GetPoint strips the selection bit from the stored 6, which then reads as 4.
  EXPECT_EQ(list.GetPoint(2).flags, 4u) << "handed out without the selection";
  // Positions outside 0..1 and NaN are refused, and the count of 7 confirms that none was added.
  for (const float bad : {-0.01f, 1.01f, kNaN}) {
    EXPECT_EQ(ErrorOf([&] { list.AddPoint(0, bad, 0); }), Errors::kBadParameter) << bad;
  }
  EXPECT_EQ(list.Count(), 7);
}

TEST(ColorListTest, MovingAPointRescalesTheFreePointsBetweenItsFixedNeighbours) {
  TLinearGradientColorList list(1, 2, 3);
  list.SetPointFlags(1, 0);  // the middle point is free
  list.AddPoint(4, 0.2f, 0);
  list.AddPoint(5, 0.8f, 0);
  // 0 F, 0.2, 0.5 (moved), 0.8, 1 F
  list.MovePoint(2, 0.7f);
  std::vector<float> positions = Positions(list);
  ASSERT_EQ(positions.size(), 5u);
  // Point 2 moves from 0.5 to 0.7 between fixed points at 0 and 1, and each free point keeps its
  // fraction of its side. 0.2 scales by 0.7 / 0.5 to 0.28. 0.8 lies 0.4 of the way back from 1
  // over a half, so it ends 0.4 × 0.3 below 1, at 0.88.
  EXPECT_FLOAT_EQ(positions[1], 0.2f / 0.5f * 0.7f);
  EXPECT_FLOAT_EQ(positions[2], 0.7f);
  EXPECT_FLOAT_EQ(positions[3], 1.0f - (0.2f / 0.5f) * 0.3f);

  list.MovePoint(2, 1.5f);  // beyond the next fixed point: stops at it
  positions = Positions(list);
  EXPECT_FLOAT_EQ(positions[2], 1.0f);
  // The free point after the moved one is pressed onto the fixed end as well, while the free point
  // before it stays below.
  EXPECT_FLOAT_EQ(positions[3], 1.0f);
  EXPECT_LT(positions[1], positions[2]);

  list.MovePoint(2, -1.0f);
  positions = Positions(list);
  // Moved below 0, point 2 stops at the first fixed point and squeezes the free point before it to
  // 0; the positions stay in order.
  EXPECT_EQ(positions[1], 0.0f);
  EXPECT_EQ(positions[2], 0.0f);
  for (std::size_t i = 1; i < positions.size(); ++i) {
    EXPECT_LE(positions[i - 1], positions[i]);
  }

  // Indexes 0 and 4 are the fixed ends, which cannot be moved.
  EXPECT_EQ(ErrorOf([&] { list.MovePoint(0, 0.5f); }), Errors::kBadIndex);
  EXPECT_EQ(ErrorOf([&] { list.MovePoint(4, 0.5f); }), Errors::kBadIndex);
  EXPECT_EQ(ErrorOf([&] { list.MovePoint(2, kNaN); }), Errors::kBadParameter);
  // With the last point made free, point 2 has no fixed neighbour on the right to scale against.
  list.SetPointFlags(4, 0);
  EXPECT_EQ(ErrorOf([&] { list.MovePoint(2, 0.5f); }), Errors::kBadIndex)
      << "no fixed point after it";
}

TEST(ColorListTest, SelectionSavesAndRestoresColours) {
  TLinearGradientColorList list(1, 2, 3);
  // Points 0 and 1 become selected; 0xFF is cut down to the three flag bits, 7.
  list.SetPointFlags(0, kFixed | kSelected);
  list.SetPointFlags(1, 0xFF);
  EXPECT_EQ(list.GetPointFlags(1), 7u);
  list.SetPointColor(0, 10);
  list.SetPointColor(1, 20);
  list.SetPointColor(2, 30);
  // The saved colours start as the ones given to the constructor. Restoring brings back 1 and 2
  // for the selected points and leaves the unselected 30.
  list.RestoreSelectedColors();
  EXPECT_EQ(list.GetPointColor(0), 1u);
  EXPECT_EQ(list.GetPointColor(1), 2u);
  EXPECT_EQ(list.GetPointColor(2), 30u);
  list.SetPointColor(0, 40);
  // Only selected points are saved, so point 0 now keeps 40.
  list.SaveSelectedColors();
  list.SetPointColor(0, 50);
  list.RestoreSelectedColors();
  EXPECT_EQ(list.GetPointColor(0), 40u);
  // SavePointColor saves one point whatever its flags, as the restore at the end shows.
  list.SavePointColor(2);
  list.ClearSelection();
  EXPECT_EQ(list.GetPointFlags(0), kFixed);
  // ClearSelection removes only the selection bit, so 7 becomes 5.
  EXPECT_EQ(list.GetPointFlags(1), 5u);
  list.SetPointColor(2, 60);
  list.SetPointFlags(2, kSelected);
  list.RestoreSelectedColors();
  EXPECT_EQ(list.GetPointColor(2), 30u);
}

TEST(ColorListTest, ListsAreEqualByColoursAndPositions) {
  const TLinearGradientColorList a(1, 2, 3);
  TLinearGradientColorList b(1, 2, 3);
  b.SetPointFlags(1, 0);
  EXPECT_TRUE(a == b) << "flags do not count";
  b.SetPointColor(1, 9);
  EXPECT_FALSE(a == b);
  // Two empty lists are never equal, not even to each other.
  EXPECT_FALSE(TLinearGradientColorList() == TLinearGradientColorList());
  EXPECT_FALSE(a == TLinearGradientColorList());

  // A null source gives an empty list, while an empty source throws kBadParameter.
  EXPECT_EQ(TLinearGradientColorList(nullptr).Count(), 0);
  const TLinearGradientColorList copy(&a);
  EXPECT_TRUE(copy == a);
  const TLinearGradientColorList empty;
  EXPECT_EQ(ErrorOf([&] { TLinearGradientColorList failed(&empty); }), Errors::kBadParameter);
}

TEST(ColorListTest, AReplacementListIsCheckedWholeBeforeItReplaces) {
  TLinearGradientColorList list(1, 2, 3);
  const std::vector<ColorPoint> too_few = {{7, 0.0f, kFixed}};
  // Fewer than two points is kBadIndex, and a position outside 0..1 or NaN is kBadParameter; all
  // of this is checked before anything is replaced.
  EXPECT_EQ(ErrorOf([&] { list.SetPoints(too_few); }), Errors::kBadIndex);
  const std::vector<ColorPoint> outside = {{7, 0.0f, kFixed}, {8, 0.5f, 0}, {9, 1.5f, kFixed}};
  EXPECT_EQ(ErrorOf([&] { list.SetPoints(outside); }), Errors::kBadParameter);
  const std::vector<ColorPoint> not_a_number = {{7, 0.0f, kFixed}, {9, kNaN, kFixed}};
  EXPECT_EQ(ErrorOf([&] { list.SetPoints(not_a_number); }), Errors::kBadParameter);
  EXPECT_TRUE(list == TLinearGradientColorList(1, 2, 3)) << "nothing replaced";

  const std::vector<ColorPoint> unsorted = {
      {7, 1.0f, kFixed}, {8, 0.5f, 0}, {9, 0.0f, kFixed}, {10, 0.5f, 0}};
  // The points are sorted by position, and the two at 0.5 keep the order they were given in.
  list.SetPoints(unsorted);
  EXPECT_EQ(
      list.GetPoints(),
      (std::vector<ColorPoint>{{9, 0.0f, kFixed}, {8, 0.5f, 0}, {10, 0.5f, 0}, {7, 1.0f, kFixed}}));
}

TEST(ColorListTest, ColoursBetweenPointsMixEachByte) {
  TLinearGradientColorList list(0x80000000, 0x00FF00FF, 0x000000FF);
  EXPECT_EQ(list.ColorAt(0.0f), 0x80000000u);
  EXPECT_EQ(list.ColorAt(0.5f), 0x00FF00FFu);
  // (c0 (p1 - t) + c1 (t - p0)) / (p1 - p0), truncated: 0.25 is half way.
  EXPECT_EQ(list.ColorAt(0.25f), 0x407F007Fu);
  // Between 0.5 and 1.0 only the third byte changes, from 0xFF to 0, so half way gives 0x7F and
  // the colour 0x007F00FF.
  EXPECT_EQ(list.ColorAt(0.75f), 0x007F00FFu);
  for (const float bad : {-0.01f, 1.01f, kNaN}) {
    EXPECT_EQ(ErrorOf([&] { list.ColorAt(bad); }), Errors::kBadParameter) << bad;
  }
  const std::vector<ColorPoint> inner = {{1, 0.2f, kFixed}, {2, 0.6f, kFixed}};
  // With points only at 0.2 and 0.6, ColorAt refuses anything outside that range instead of
  // clamping.
  list.SetPoints(inner);
  EXPECT_EQ(ErrorOf([&] { list.ColorAt(0.1f); }), Errors::kBadParameter) << "before the first";
  EXPECT_EQ(ErrorOf([&] { list.ColorAt(0.7f); }), Errors::kBadParameter) << "after the last";
}

TEST(ColorListTest, TablesNeverHoldTheColourOfTheEnd) {
  const TLinearGradientColorList list(kBlue, kCyan, kBlue);
  std::vector<EffectColor> table(5);
  // Entry i of a table of count 4 lies at position i / 4, so entries 0 to 3 sit at 0, 0.25, 0.5
  // and 0.75. Entry 4, at 1.0, repeats entry 3 instead of taking the end colour, blue.
  list.FillColorTable(table, 4);
  EXPECT_EQ(table, (std::vector<EffectColor>{kBlue, kHalfCyan, kCyan, kHalfCyan, kHalfCyan}));
  std::vector<EffectColor> part(2);
  // The third argument is the first entry to fill, so the two slots get entries 3 and 4.
  list.FillColorTable(part, 4, 3);
  EXPECT_EQ(part, (std::vector<EffectColor>{kHalfCyan, kHalfCyan}));

  // An empty table, a count of 0 and an offset that runs past entry `count` are all kBadParameter:
  // offset 1 with 5 slots would reach entry 5 of count 4.
  EXPECT_EQ(ErrorOf([&] { list.FillColorTable({}, 4); }), Errors::kBadParameter);
  EXPECT_EQ(ErrorOf([&] { list.FillColorTable(table, 0); }), Errors::kBadParameter);
  EXPECT_EQ(ErrorOf([&] { list.FillColorTable(table, 4, 1); }), Errors::kBadParameter);
  EXPECT_EQ(ErrorOf([&] { TLinearGradientColorList().FillColorTable(table, 4); }),
            Errors::kBadIndex)
      << "fewer than 2 points";
  TLinearGradientColorList short_list(1, 2, 3);
  short_list.SetPoints(std::vector<ColorPoint>{{1, 0.0f, kFixed}, {2, 0.3f, kFixed}});
  EXPECT_EQ(ErrorOf([&] { short_list.FillColorTable(table, 4); }), Errors::kBadIndex)
      << "the last point lies below what the table needs";
  std::vector<EffectColor> small(2);
  // With count 1 only position 0 is needed, and the list reaches it, so entry 0 is colour 1 and
  // entry 1 repeats it.
  short_list.FillColorTable(small, 1);
  EXPECT_EQ(small, (std::vector<EffectColor>{1, 1}));
  // Offset 1 with two slots would reach entry 2 of count 1.
  EXPECT_EQ(ErrorOf([&] { short_list.FillColorTable(small, 1, 1); }), Errors::kBadParameter);

  // A point added at 0.0 makes the first segment no length: the table
  // starts with the first point's colour.
  TLinearGradientColorList doubled(kBlue, kCyan, kBlue);
  // The red point goes after blue at 0.0, which gives blue, red, cyan, blue.
  doubled.AddPoint(0x00FF0000, 0.0f, 0);
  std::vector<EffectColor> start(2);
  doubled.FillColorTable(start, 1);
  EXPECT_EQ(start[0], kBlue);
}

// Positions below a first point that lies above 0.0 take its colour; they
// are not mixed from beyond the list.
TEST(ColorListTest, TablesStartWithTheFirstColourBelowTheFirstPoint) {
  TLinearGradientColorList list;
  list.SetPoints(std::vector<ColorPoint>{{kBlue, 0.5f, kFixed}, {kCyan, 1.0f, kFixed}});
  std::vector<EffectColor> table(5);
  // With count 4, positions 0, 0.25 and 0.5 all get blue; 0.75 mixes blue and cyan evenly, and the
  // last entry repeats it.
  list.FillColorTable(table, 4);
  EXPECT_EQ(table, (std::vector<EffectColor>{kBlue, kBlue, kBlue, kHalfCyan, kHalfCyan}));

  TLHorizontalGradient gradient(kBlue, kCyan, kBlue);
  // The gradient draws the same table across a reference 4 pixels wide: blue at x = 0, the even
  // mix at x = 3.
  gradient.SetColorList(&list);
  gradient.BeginRender(Placement({0, 0, 4, 1}, {0, 0, 4, 1}));
  EXPECT_EQ(gradient.Evaluate(0, 0), kBlue);
  EXPECT_EQ(gradient.Evaluate(3, 0), kHalfCyan);
}

// --- The 4-point gradient ---------------------------------------------------

TEST(FlatGradientTest, CornersMixByEighthsOfTheReference) {
  // Black, blue, green and red corners over a 4 by 4 reference.
  TLFlatGradientImage image({0x00000000, 0x000000FF, 0x0000FF00, 0x00FF0000});
  // u and v run across the reference in 256ths, x × 256 / 4, so each pixel of this 4-wide
  // reference moves 64.
  image.BeginRender(Placement({0, 0, 4, 4}, {0, 0, 4, 4}));
  EXPECT_EQ(image.Evaluate(0, 0), 0x00000000u);
  // u = 64, v = 128: left edge green 127, right edge blue and red 127.
  EXPECT_EQ(image.Evaluate(1, 2), 0x001F5F1Fu);
  // At (3, 0), u is 192 and v is 0. On the top edge that gives 255 × 192 / 256 = 191 of blue,
  // 0xBF.
  EXPECT_EQ(image.Evaluate(3, 0), 0x000000BFu);
  EXPECT_EQ(image.Evaluate(9, 0), image.Evaluate(3, 0)) << "beyond the drawn area: its edge";
  EXPECT_EQ(image.Evaluate(-4, 3), image.Evaluate(0, 3));
}

TEST(FlatGradientTest, TilesRepeatToTheLeftAsToTheRight) {
  TLFlatGradientImage image({0x00000000, 0x000000FF, 0x0000FF00, 0x00FF0000});
  image.BeginRender(Placement({10, 0, 14, 4}, {0, 0, 24, 4}, 0x55));
  for (std::int32_t x = 0; x < 20; ++x) {
    // In the tiled pass the colours repeat every 4 pixels across the whole drawn area, left of the
    // reference as well.
    EXPECT_EQ(image.Evaluate(x, 1), image.Evaluate(x + 4, 1)) << x;
  }
  // x = 0 lies 10 to the left of the reference: (-10 mod 4) = 2, u = 128.
  EXPECT_EQ(image.Evaluate(0, 0), 0x0000007Fu);
  // x = 10 is the reference's left edge, where u is 0 and the black corner shows.
  EXPECT_EQ(image.Evaluate(10, 0), 0x00000000u);

  // Not tiled, the drawn area is cut to the reference and takes its edges.
  image.BeginRender(Placement({10, 0, 14, 4}, {0, 0, 24, 4}, 0x22));
  EXPECT_EQ(image.Evaluate(0, 0), image.Evaluate(10, 0));
  // x = 23 takes the colour of x = 13, the last column of the reference.
  EXPECT_EQ(image.Evaluate(23, 0), image.Evaluate(13, 0));

  // A reference wider than 2^23 pixels keeps u within 0..255.
  image.BeginRender(Placement({INT_MIN, 0, INT_MAX, 4}, {0, 0, 8, 4}, 0x55));
  // x = 0 lies about half way across a reference running from INT_MIN to INT_MAX, so u is about
  // 128 and blue is half on.
  EXPECT_EQ(image.Evaluate(0, 0), 0x0000007Fu);
  image.BeginRender(Placement({5, 5, 5, 5}, {0, 0, 8, 8}, 0x55));
  EXPECT_EQ(image.Evaluate(3, 3), 0x00000000u) << "an empty reference counts 1 wide and high";
}

// --- Linear gradients -------------------------------------------------------

TEST(AxisGradientTest, TheGradientSpansTheReferenceOnceWithoutTiling) {
  TLHorizontalGradient horizontal(kBlue, kCyan, kBlue);
  EXPECT_EQ(horizontal.Evaluate(0, 0), kNoColor) << "no pass yet";
  horizontal.BeginRender(Placement({0, 0, 4, 1}, {0, 0, 4, 1}, 0x55));
  const std::vector<EffectColor> expected = {kBlue, kHalfCyan, kCyan, kHalfCyan};
  for (std::int32_t x = 0; x < 4; ++x) {
    // y = 99 shows that the horizontal gradient ignores y.
    EXPECT_EQ(horizontal.Evaluate(x, 99), expected[static_cast<std::size_t>(x)]) << x;
  }
  // Left of the reference takes the first entry and right of it the last, which is the even mix
  // and not the end blue.
  EXPECT_EQ(horizontal.Evaluate(-3, 0), kBlue);
  EXPECT_EQ(horizontal.Evaluate(10, 0), kHalfCyan);

  // The reference starting 2 pixels into the drawn area.
  horizontal.BeginRender(Placement({2, 0, 6, 1}, {0, 0, 4, 1}));
  // x = 0 and 1 lie left of the reference and take blue; x = 3 is its second column, the even mix.
  EXPECT_EQ(horizontal.Evaluate(0, 0), kBlue);
  EXPECT_EQ(horizontal.Evaluate(3, 0), kHalfCyan);

  TLVerticalGradient vertical(kBlue, kCyan, kBlue);
  vertical.BeginRender(Placement({0, 0, 1, 4}, {0, 0, 1, 4}));
  for (std::int32_t y = 0; y < 4; ++y) {
    // The vertical gradient reads y the same way and ignores x.
    EXPECT_EQ(vertical.Evaluate(99, y), expected[static_cast<std::size_t>(y)]) << y;
  }
}

TEST(AxisGradientTest, ANarrowReferenceGivesTheStartColourEverywhere) {
  TLHorizontalGradient gradient(kCyan, kBlue, kBlue);
  // Widths of 1, 0 and -10 all paint the start colour at every x.
  for (const Rect reference : {Rect{3, 0, 4, 1}, Rect{3, 0, 3, 1}, Rect{3, 0, -7, 1}}) {
    gradient.BeginRender(Placement(reference, {0, 0, 8, 1}));
    for (std::int32_t x = 0; x < 8; ++x) {
      EXPECT_EQ(gradient.Evaluate(x, 0), kCyan) << x;
    }
  }
}

TEST(AxisGradientTest, AHugeReferenceBuildsOnlyWhatThePassReaches) {
  TLHorizontalGradient gradient(kBlue, kCyan, kBlue);
  // The reference is 2^31 wide and x = 0..3 sit at its middle, position 0.5, where the list has
  // cyan.
  gradient.BeginRender(Placement({-(1 << 30), 0, 1 << 30, 1}, {0, 0, 4, 1}));
  for (std::int32_t x = 0; x < 4; ++x) {
    EXPECT_EQ(gradient.Evaluate(x, 0), kCyan) << "the middle of a 2^31 wide gradient";
  }
  // From INT_MIN to INT_MAX, x = 0 again sits near the middle.
  gradient.BeginRender(Placement({INT_MIN, 0, INT_MAX, 1}, {0, 0, 4, 1}));
  EXPECT_EQ(gradient.Evaluate(0, 0), kCyan);
}

TEST(AxisGradientTest, AListThatEndsEarlyIsReportedAndPaintsZeroWords) {
  testing::RecordingUiHooks ui;
  TLHorizontalGradient gradient(kBlue, kCyan, kBlue);
  TLinearGradientColorList list(kBlue, kCyan, kBlue);
  list.SetPoints(std::vector<ColorPoint>{{kBlue, 0.0f, kFixed}, {kCyan, 0.3f, kFixed}});
  gradient.SetColorList(&list);
  // With points at 0 and 0.3 and a reference 10 wide, the list does not reach the positions the
  // table needs. BeginRender reports this through the UI hooks instead of throwing.
  gradient.BeginRender(Placement({0, 0, 10, 1}, {0, 0, 10, 1}));
  ASSERT_EQ(ui.message_boxes.size(), 1u);
  EXPECT_EQ(ui.message_boxes[0].text, "Bad number 0 (index out of array)");
  // After that report the table holds zero words.
  EXPECT_EQ(gradient.Evaluate(0, 0), 0u);
  EXPECT_EQ(gradient.Evaluate(9, 0), 0u);

  // Every repaint builds the table again: the list is reported once.
  gradient.BeginRender(Placement({0, 0, 10, 1}, {0, 0, 10, 1}));
  // Neither the repeat nor the wider pass adds a message.
  gradient.BeginRender(Placement({0, 0, 20, 1}, {0, 0, 20, 1}));
  EXPECT_EQ(ui.message_boxes.size(), 1u);
  EXPECT_EQ(gradient.Evaluate(9, 0), 0u);
  // Another list that ends early is reported in its turn.
  list.SetPoints(std::vector<ColorPoint>{{kBlue, 0.0f, kFixed}, {kCyan, 0.6f, kFixed}});
  // Setting a list again, here one that ends at 0.6, makes it reportable once more.
  gradient.SetColorList(&list);
  gradient.BeginRender(Placement({0, 0, 10, 1}, {0, 0, 10, 1}));
  gradient.BeginRender(Placement({0, 0, 10, 1}, {0, 0, 10, 1}));
  EXPECT_EQ(ui.message_boxes.size(), 2u);

  TLRadialGradient radial(kBlue, kCyan, kBlue, 640);
  radial.SetColorList(&list);
  for (int pass = 0; pass < 3; ++pass) {
    // The radial gradient with the list ending at 0.6 is reported once across its three passes,
    // the third message in all.
    radial.BeginRender(PlacementRecord{});
    radial.EndRender();
  }
  EXPECT_EQ(ui.message_boxes.size(), 3u);
}

TEST(AxisGradientTest, ListsAreReplacedByCopies) {
  TLVerticalGradient gradient(kBlue, kCyan, kBlue);
  TLinearGradientColorList list(1, 2, 3);
  gradient.SetColorList(&list);
  // SetColorList copied the list, so changing the original does not reach the gradient.
  list.SetPointColor(0, 9);
  EXPECT_EQ(gradient.ColorList().GetPointColor(0), 1u);
  // A null list leaves the current one in place; an empty list throws kBadIndex and also leaves
  // it.
  gradient.SetColorList(nullptr);
  EXPECT_EQ(gradient.ColorList().GetPointColor(0), 1u);
  const TLinearGradientColorList empty;
  EXPECT_EQ(ErrorOf([&] { gradient.SetColorList(&empty); }), Errors::kBadIndex);
  EXPECT_EQ(gradient.ColorList().Count(), 3);

  const auto horizontal = MakeColorFunction<TLHorizontalGradient>(1, 2, 3);
  EXPECT_FALSE(horizontal->IsEqual(&gradient)) << "another class, the same list";
  // The clone keeps both the class and the list.
  const ColorFunctionRef clone = gradient.Clone();
  EXPECT_TRUE(clone->IsA(classes::TLVerticalGradient));
  EXPECT_TRUE(clone->IsEqual(&gradient));
}

// --- The radial gradient ----------------------------------------------------

TEST(RadialGradientTest, ARadiusOfTwoPixelsBuildsTwoWords) {
  // Distances count 32 per pixel, so the radius 64 is two pixels, and the table's words lie 32
  // apart: word 0 at position 0, word 1 at 0.5.
  TLRadialGradient radial(kBlue, kCyan, kBlue, 64);
  radial.BeginRender(PlacementRecord{});
  // Evaluate mixes neighbouring words: 16 lies half way from word 0 to word 1.
  EXPECT_EQ(radial.Evaluate(0), kBlue);
  // Negative distances clamp to the first word, and distances past the table clamp to its last.
  EXPECT_EQ(radial.Evaluate(-10), kBlue);
  EXPECT_EQ(radial.Evaluate(16), kHalfCyan) << "the even mix of the 0.0 and 0.5 colours";
  EXPECT_EQ(radial.Evaluate(32), kCyan);
  EXPECT_EQ(radial.Evaluate(48), kCyan) << "word 2 repeats the 0.5 colour";
  EXPECT_EQ(radial.Evaluate(5000), kCyan);
  radial.EndRender();
  EXPECT_EQ(radial.Evaluate(16), kNoColor) << "the table goes with the pass";
}

TEST(RadialGradientTest, RadiiAreKeptAsGivenAndRenderedFromTwo) {
  // The constructor keeps radii within 2..3200, so 0 becomes 2 and 5000 becomes 3200.
  EXPECT_EQ(TLRadialGradient(1, 2, 3, 0).GetWidth(), 2);
  EXPECT_EQ(TLRadialGradient(1, 2, 3, 5000).GetWidth(), 3200);
  TLRadialGradient radial(kBlue, kCyan, kBlue, 640);
  // SetWidth stores 9000 unchecked; only the copy below applies the range again.
  radial.SetWidth(9000);
  EXPECT_EQ(radial.GetWidth(), 9000);
  EXPECT_EQ(TLRadialGradient(radial).GetWidth(), 3200) << "copies keep 2..3200";

  // Small, zero and negative radii still render, each giving blue at distances 0 and 100.
  for (const std::int32_t radius : {1, 0, -70, INT_MIN}) {
    radial.SetWidth(radius);
    radial.BeginRender(PlacementRecord{});
    EXPECT_EQ(radial.Evaluate(0), kBlue) << radius;
    EXPECT_EQ(radial.Evaluate(100), kBlue) << radius;
    radial.EndRender();
  }
  radial.SetWidth(INT_MAX);  // 2^26 pixels
  radial.BeginRender(PlacementRecord{});
  EXPECT_EQ(radial.Evaluate(0), kBlue);
  EXPECT_EQ(radial.Evaluate(1 << 20), kBlue) << "a 32768-pixel step of a 2^26-pixel gradient";
  radial.EndRender();
}

// A band far wider than any table a pass builds: the colours at the
// distances asked for are those of the whole gradient, up to its end.
TEST(RadialGradientTest, AVeryWideBandKeepsItsColoursAtEveryDistance) {
  TLinearGradientColorList list;
  list.SetPoints(std::vector<ColorPoint>{{kBlue, 0.0f, kFixed}, {kCyan, 1.0f, kFixed}});
  TLRadialGradient radial(kBlue, kCyan, kBlue, 640);
  radial.SetColorList(&list);
  constexpr std::int32_t kRadius = 1 << 30;  // 2^25 pixels
  // One word per 32 units: 2^30 / 32 = 2^25 words.
  constexpr std::int64_t kWords = kRadius >> 5;
  radial.SetWidth(kRadius);
  radial.BeginRender(PlacementRecord{});
  // Each chosen word is compared with the single entry that FillColorTable gives for that index of
  // the full 2^25-entry table. The far end is included, and index 5 comes last, after it.
  for (const std::int64_t i : {std::int64_t{0}, std::int64_t{1000}, kWords / 2, kWords - 2000,
                               kWords - 1, std::int64_t{5}}) {
    std::vector<EffectColor> expected(1);
    list.FillColorTable(expected, kWords, i);
    EXPECT_EQ(radial.Evaluate(static_cast<std::int32_t>(i * 32)), expected[0]) << i;
  }
  // The last word lies near the cyan end, so it cannot still be the start colour.
  EXPECT_NE(radial.Evaluate(kRadius - 32), kBlue);
  radial.EndRender();
}

// --- Records ----------------------------------------------------------------

TEST(GradientRecordTest, LayoutsHoldTheCornersOrTheCountedPoints) {
  const TLFlatGradientImage flat({1, 2, 3, 4});
  // The four corners are four bytes each, low byte first.
  std::vector<std::uint8_t> bytes = RecordOf(flat);
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0}));

  TLHorizontalGradient horizontal(5, 6, 7);
  TLinearGradientColorList list(5, 6, 7);
  list.SetPointFlags(1, kSelected | gradient_point::kPending);
  horizontal.SetColorList(&list);
  // The linear record is a count followed by 12 bytes per point (colour, position, flags), so
  // three points give 4 + 36 = 40.
  bytes = RecordOf(horizontal);
  ASSERT_EQ(bytes.size(), 40u);
  EXPECT_EQ(horizontal.ParamSize(), 40u);
  EXPECT_EQ(U32At(bytes, 0), 3u);
  EXPECT_EQ(U32At(bytes, 4), 5u);
  // The first point has colour 5 at offset 4, position 0.0 at 8 and its flags at 12.
  EXPECT_EQ(U32At(bytes, 8), 0u);
  EXPECT_EQ(U32At(bytes, 12), kFixed);
  EXPECT_EQ(U32At(bytes, 20), 0x3F000000u) << "0.5";
  EXPECT_EQ(U32At(bytes, 24), gradient_point::kPending) << "the selection is never stored";
  EXPECT_EQ(U32At(bytes, 32), 0x3F800000u) << "1.0";

  const TLRadialGradient radial(5, 6, 7, 900);
  bytes = RecordOf(radial);
  ASSERT_EQ(bytes.size(), 44u);
  // The radial record puts the radius first and then the same point list: 4 + 40 = 44 bytes.
  EXPECT_EQ(U32At(bytes, 0), 900u);
  EXPECT_EQ(U32At(bytes, 4), 3u);
}

TEST(GradientRecordTest, RecordsRoundTrip) {
  TLinearGradientColorList list(0x10203040, 0x50607080, 0x90A0B0C0);
  // The added point at 0.75 makes four points, so lists longer than the default three are covered.
  list.AddPoint(0x01020304, 0.75f, 0);
  const auto check = [](const TLColorFunction& written, TLColorFunction& target) {
    const std::vector<std::uint8_t> bytes = RecordOf(written);
    // GetParams must produce exactly the bytes of the full record.
    std::vector<std::uint8_t> params(written.ParamSize());
    written.GetParams(params);
    EXPECT_EQ(params, bytes);
    // Reading into a target made with other values must make it equal to the original and make it
    // write the same bytes back.
    target.ReadFullRecord(bytes);
    EXPECT_TRUE(target.IsEqual(&written));
    EXPECT_EQ(RecordOf(target), bytes);
  };
  TLFlatGradientImage flat({1, 2, 3, 4});
  TLFlatGradientImage flat_target({0, 0, 0, 0});
  check(flat, flat_target);
  TLHorizontalGradient horizontal(1, 2, 3);
  horizontal.SetColorList(&list);
  TLHorizontalGradient horizontal_target(0, 0, 0);
  check(horizontal, horizontal_target);
  TLVerticalGradient vertical(1, 2, 3);
  vertical.SetColorList(&list);
  TLVerticalGradient vertical_target(0, 0, 0);
  check(vertical, vertical_target);
  TLRadialGradient radial(1, 2, 3, 100);
  radial.SetColorList(&list);
  // A negative radius is written and read back as it is, without the 2..3200 range.
  radial.SetWidth(-7);
  TLRadialGradient radial_target(0, 0, 0, 640);
  check(radial, radial_target);
  EXPECT_EQ(radial_target.GetWidth(), -7) << "the radius as stored";
}

TEST(GradientRecordTest, BadPointListsAreBadRecordsAndChangeNothing) {
  TLRadialGradient radial(kBlue, kCyan, kBlue, 640);
  // In this record the radius is at 0, the count at 4, and 12-byte points start at 8, so the
  // second point's position is at 24 and the third's at 36.
  const std::vector<std::uint8_t> good = RecordOf(radial);
  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
  };
  const Case cases[] = {
      {"cut short", [](std::vector<std::uint8_t>& b) { b.resize(b.size() - 1); }},
      {"no count", [](std::vector<std::uint8_t>& b) { b.resize(6); }},
      {"a count beyond the bytes", [](std::vector<std::uint8_t>& b) { PutU32At(b, 4, 4); }},
      {"a huge count", [](std::vector<std::uint8_t>& b) { PutU32At(b, 4, 0xFFFFFFFF); }},
      {"one point",
       [](std::vector<std::uint8_t>& b) {
         // A count of 1 with exactly one point's bytes: the length matches, but there are too few
         // points.
         PutU32At(b, 4, 1);
         b.resize(8 + 12);
       }},
      {"no points",
       [](std::vector<std::uint8_t>& b) {
         // A count of 0 with no point bytes.
         PutU32At(b, 4, 0);
         b.resize(8);
       }},
      {"a position beyond 1", [](std::vector<std::uint8_t>& b) { PutU32At(b, 36, 0x3FC00000); }},
      {"a position not a number",
       [](std::vector<std::uint8_t>& b) { PutU32At(b, 24, 0x7FC00000); }},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    // The radius is damaged too, so the comparison below also catches a read that took the radius
    // before rejecting the points.
    PutU32At(bytes, 0, 123);  // another radius, which must not be taken either
    c.damage(bytes);
    TLRadialGradient target(1, 2, 3, 900);
    const std::vector<std::uint8_t> before = RecordOf(target);
    EXPECT_EQ(ErrorOf([&] { target.ReadFullRecord(bytes); }), Errors::kBadFormat) << c.what;
    EXPECT_EQ(ErrorOf([&] { target.SetParams(bytes); }), Errors::kBadFormat) << c.what;
    EXPECT_EQ(RecordOf(target), before) << c.what;

    TLHorizontalGradient linear(1, 2, 3);
    // The horizontal record is the radial one without its radius, so dropping four bytes gives a
    // linear gradient the same damage.
    EXPECT_EQ(ErrorOf([&] { linear.ReadFullRecord(std::span(bytes).subspan(4)); }),
              Errors::kBadFormat)
        << c.what;
    // The linear gradient keeps its own list after the failed read.
    EXPECT_TRUE(linear.ColorList() == TLinearGradientColorList(1, 2, 3)) << c.what;
  }
  TLFlatGradientImage flat({1, 2, 3, 4});
  // Fifteen bytes are one short of the four corners, and the corners stay as they were.
  EXPECT_EQ(ErrorOf([&] { flat.SetParams(std::span(good).first(15)); }), Errors::kBadFormat);
  EXPECT_EQ(flat.GetCornerColors(), (TLFlatGradientImage::Corners{1, 2, 3, 4}));
}

}  // namespace
}  // namespace captrix
