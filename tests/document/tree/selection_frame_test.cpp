/*
 * Tests hit-testing, hatch patterns and drawing for the selection frame around an object
 * rectangle. FrameHitTest maps a point to a handle, the frame band, the object body or nothing.
 * HatchPatternRow and HatchPatternForOrigin pick one of four patterns and its rows from the
 * drawing origin. DrawSelectionFrame draws edge lines or pattern fills plus eight inverted handles
 * through a recording painter, whose calls and pixels the tests compare; drawing twice must give
 * the first picture back, so a frame can be erased by drawing it again.
 */
#include "document/tree/selection_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/recording_frame_painter.h"

namespace captrix {
namespace {

using testing::RecordingFramePainter;

// The object of the tables: L 20, T 20, R 60, B 40; the middle column runs
// from mx = 36 to 44, the middle row from my = 26 to 34.
constexpr Rect kObject{20, 20, 60, 40};

// One table row: a point and the hit code FrameHitTest must return for it.
struct FrameHitCase {
  Point point;
  std::int32_t code;
};

TEST(SelectionFrameTest, HitCodesRunClockwiseAndTheBandEndsAtRPlusH) {
  // Handles are 8 wide around the object 20..60 by 20..40, so they span 12..20 and 60..68. The
  // band stops just short of R + h = 68: x 67 still hits the frame and x 68 hits nothing. At y 19
  // the top handle covers x 36 to 43, so 43 hits it and 44 is band.
  const FrameHitCase cases[] = {
      {{12, 12}, hit_code::kTopLeft},     {{36, 12}, hit_code::kTop},
      {{43, 19}, hit_code::kTop},         {{44, 12}, hit_code::kFrame},
      {{67, 12}, hit_code::kTopRight},    {{67, 30}, hit_code::kRight},
      {{67, 47}, hit_code::kBottomRight}, {{40, 47}, hit_code::kBottom},
      {{12, 47}, hit_code::kBottomLeft},  {{12, 30}, hit_code::kLeft},
      {{20, 19}, hit_code::kFrame},       {{67, 22}, hit_code::kFrame},  // R + h - 1
      {{68, 22}, hit_code::kNothing},                                    // R + h
      {{11, 30}, hit_code::kNothing},     {{30, 48}, hit_code::kNothing},
      {{40, 30}, hit_code::kObject},  // middle column and row inside: the body
      {{21, 30}, hit_code::kObject},      {{59, 39}, hit_code::kObject},
      {{60, 39}, hit_code::kFrame},
  };
  for (const FrameHitCase& c : cases) {
    EXPECT_EQ(FrameHitTest(kObject, c.point), c.code) << c.point.x << ", " << c.point.y;
  }
}

TEST(SelectionFrameTest, HatchPatternsAndTheirPhases) {
  // Each pattern is checked at rows 0, 1 and 14, and row 14 must repeat row 0.
  const std::uint16_t rows[4][2] = {
      {0x3333, 0xCCCC}, {0x6666, 0x9999}, {0xCCCC, 0x3333}, {0x9999, 0x6666}};
  for (std::int32_t k = 0; k < 4; ++k) {
    EXPECT_EQ(HatchPatternRow(k, 0), rows[k][0]) << k;
    EXPECT_EQ(HatchPatternRow(k, 1), rows[k][1]) << k;
    EXPECT_EQ(HatchPatternRow(k, 14), rows[k][0]) << k;
  }
  struct PhaseCase {
    Point origin;
    std::int32_t pattern;
  };
  // Both coordinates of the origin move the phase: from (0,0), one step in x gives 3 and one step
  // in y gives 2. (-1,0) lands on 1 like (3,0), so x repeats every 4.
  const PhaseCase phases[] = {{{0, 0}, 0}, {{1, 0}, 3}, {{0, 1}, 2}, {{3, 1}, 3},
                              {{2, 0}, 2}, {{3, 0}, 1}, {{5, 2}, 3}, {{-1, 0}, 1}};
  for (const PhaseCase& c : phases) {
    EXPECT_EQ(HatchPatternForOrigin(c.origin), c.pattern) << c.origin.x << ", " << c.origin.y;
  }
}

TEST(SelectionFrameTest, AThinFrameDrawsEightLinesAndEightHandles) {
  RecordingFramePainter painter(80, 60);
  // Thin edges lie one pixel outside on the left and top (x 19, y 19) and on the right and bottom
  // coordinates (x 60, y 40). They are broken at the middle column 36..44 and the middle row
  // 26..34, where handles sit, which makes eight segments.
  DrawSelectionFrame(painter, kObject, Rect{0, 0, 80, 60}, Point{}, frame_style::kThin);
  const std::vector<std::string> lines(painter.calls.begin(), painter.calls.begin() + 8);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"line 20 19 36 19", "line 20 40 36 40", "line 44 40 60 40",
                                      "line 44 19 60 19", "line 19 20 19 26", "line 60 20 60 26",
                                      "line 60 34 60 40", "line 19 34 19 40"}));
  // Handles are compared as a set, sorted by top and then left, since the painter's order is not
  // what is checked.
  std::vector<Rect> handles = painter.inverted;
  std::vector<Rect> expected{{12, 12, 20, 20}, {60, 12, 68, 20}, {12, 40, 20, 48},
                             {60, 40, 68, 48}, {36, 12, 44, 20}, {36, 40, 44, 48},
                             {12, 26, 20, 34}, {60, 26, 68, 34}};
  const auto order = [](const Rect& a, const Rect& b) {
    return std::tie(a.top, a.left) < std::tie(b.top, b.left);
  };
  std::sort(handles.begin(), handles.end(), order);
  std::sort(expected.begin(), expected.end(), order);
  EXPECT_EQ(handles, expected);
}

TEST(SelectionFrameTest, AHatchedFrameFillsTheBandsWithThePatternOfItsOrigin) {
  RecordingFramePainter painter(80, 60);
  // Origin (3,1) selects pattern 3, as in the phase table, and all eight band fills use it. The
  // first fill covers the top band from x 20 to the middle column at 36, rows 12 to 20.
  DrawSelectionFrame(painter, kObject, Rect{0, 0, 80, 60}, Point{3, 1}, frame_style::kHatched);
  EXPECT_EQ(painter.patterns, std::vector<std::int32_t>(8, 3));
  EXPECT_EQ(painter.calls.front(), "pattern 3 20 12 36 20");
  EXPECT_EQ(painter.inverted.size(), 8u);
}

TEST(SelectionFrameTest, DrawingTwiceGivesThePictureBack) {
  const Rect objects[] = {kObject, {30, 30, 34, 34}, {-4, 10, 70, 12}};
  // Style 7 names no known style; it too must change the pixels and give them back on the second
  // draw. The objects include a 4 x 4 one and one reaching past the clip at x -4.
  for (const std::int32_t style : {frame_style::kThin, frame_style::kHatched, 7}) {
    for (const Rect& object : objects) {
      RecordingFramePainter painter(80, 60);
      const std::vector<std::uint32_t> before = painter.pixels;
      DrawSelectionFrame(painter, object, Rect{0, 0, 80, 60}, Point{1, 0}, style);
      EXPECT_NE(painter.pixels, before);
      DrawSelectionFrame(painter, object, Rect{0, 0, 80, 60}, Point{1, 0}, style);
      EXPECT_EQ(painter.pixels, before) << style << " " << object.left;
    }
  }
}

TEST(SelectionFrameTest, NoStyleOrAFrameOutsideTheClipDrawsNothing) {
  RecordingFramePainter painter(80, 60);
  DrawSelectionFrame(painter, kObject, Rect{0, 0, 80, 60}, Point{}, frame_style::kNone);
  // The outer box ends at x 67, so a clip from 68 draws nothing, while a clip from 67 overlaps it
  // by one column.
  DrawSelectionFrame(painter, kObject, Rect{68, 0, 80, 60}, Point{}, frame_style::kThin);
  EXPECT_TRUE(painter.calls.empty());
  DrawSelectionFrame(painter, kObject, Rect{67, 0, 80, 60}, Point{}, frame_style::kThin);
  EXPECT_FALSE(painter.calls.empty()) << "the outer box reaches x 67";
}

}  // namespace
}  // namespace captrix
