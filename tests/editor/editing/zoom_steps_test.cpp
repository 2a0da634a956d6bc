/*
 * Checks the canvas zoom arithmetic. A RegionZoom is a factor with a direction (in or out), and
 * stepping passes through 1 to change direction: out 2, then 1, then in 2. Zooming in stops at 16.
 */
#include "editor/canvas/zoom_steps.h"

#include <gtest/gtest.h>

namespace captrix {
namespace {

RegionZoom Z(std::int32_t factor, bool zoom_in) {
  return RegionZoom{factor, zoom_in};
}

// Factor 16 zoomed in is the limit, so stepping in again returns the same zoom.
TEST(ZoomStepIn, FromOneToTwoReducedToOneToOneToTwoToOne) {
  const RegionZoom one_to_one = ZoomStepIn(Z(2, false));
  EXPECT_EQ(one_to_one, Z(1, false));
  EXPECT_EQ(ZoomStepIn(one_to_one), Z(2, true));
  EXPECT_EQ(ZoomStepIn(Z(3, true)), Z(4, true));
  EXPECT_EQ(ZoomStepIn(Z(16, true)), Z(16, true));
}

TEST(ZoomStepOut, MirrorsZoomIn) {
  EXPECT_EQ(ZoomStepOut(Z(2, true)), Z(1, true));
  EXPECT_EQ(ZoomStepOut(Z(1, true)), Z(2, false));
  EXPECT_EQ(ZoomStepOut(Z(3, false)), Z(4, false));
}

// Halving rounds up, so 5 becomes 3; doubling 12 would give 24 and is held at 16.
TEST(ZoomByTwo, DoublesOrHalvesRoundingUp) {
  EXPECT_EQ(ZoomInByTwo(Z(1, false)), Z(2, true));
  EXPECT_EQ(ZoomInByTwo(Z(3, true)), Z(6, true));
  EXPECT_EQ(ZoomInByTwo(Z(5, false)), Z(3, false));
  EXPECT_EQ(ZoomInByTwo(Z(12, true)), Z(16, true));
  EXPECT_EQ(ZoomOutByTwo(Z(1, false)), Z(2, false));
  EXPECT_EQ(ZoomOutByTwo(Z(5, true)), Z(3, true));
}

// 400 / 100 = 4 and 300 / 50 = 6, so the factor is the smaller one, 4; 5 by 5 is held at 16; a
// side of 4 or less counts as a click and gives no factor.
TEST(ZoomFactorForRect, FitsTheRectangleAndTakesAClickAsNone) {
  EXPECT_EQ(ZoomFactorForRect(100, 50, 400, 300), 4);
  EXPECT_EQ(ZoomFactorForRect(5, 5, 400, 300), 16);
  EXPECT_EQ(ZoomFactorForRect(1000, 1000, 400, 300), 1);
  EXPECT_FALSE(ZoomFactorForRect(4, 50, 400, 300));
  EXPECT_FALSE(ZoomFactorForRect(50, 4, 400, 300));
}

TEST(ZoomCursorMode, TheLimitGivesModeTen) {
  EXPECT_EQ(ZoomCursorMode(Z(16, true), false), kZoomLimitCursor);
  EXPECT_EQ(ZoomCursorMode(Z(16, true), true), kZoomOutCursor);
  EXPECT_EQ(ZoomCursorMode(Z(16, false), true), kZoomLimitCursor);
  EXPECT_EQ(ZoomCursorMode(Z(2, true), false), kZoomInCursor);
  EXPECT_EQ(ToggleZoomCursor(kZoomInCursor, Z(2, true)), kZoomOutCursor);
  EXPECT_EQ(ToggleZoomCursor(kZoomOutCursor, Z(16, true)), kZoomLimitCursor);
  EXPECT_EQ(ToggleZoomCursor(kZoomLimitCursor, Z(16, true)), kZoomOutCursor);
  EXPECT_EQ(ToggleZoomCursor(kZoomLimitCursor, Z(16, false)), kZoomInCursor);
}

}  // namespace
}  // namespace captrix
