// The range arithmetic of the scrolling host and the scrolling control.
#include "shell/scrolling/scroll_ranges.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/case_name.h"

namespace captrix {
namespace {

// A client of 200 by 100 pixels with bars 15 pixels thick.
constexpr ScrollExtent kClient{200, 100};
constexpr int kBar = 15;

struct HostCase {
  const char* name;
  ScrollExtent canvas;
  ScrollRange expected;
};

void PrintTo(const HostCase& c, std::ostream* out) {
  *out << c.name;
}

class HostRangesTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostRangesTest, ShowOnlyTheBarsTheCanvasNeeds) {
  EXPECT_EQ(ComputeHostRanges(GetParam().canvas, kClient, kBar, kBar), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostRangesTest,
    ::testing::Values(HostCase{"ExactFitHasNoBars", {200, 100}, {0, 0}},
                      HostCase{"SmallerHasNoBars", {10, 10}, {0, 0}},
                      HostCase{"OnePixelWiderWhileTheHeightFitsBesideTheBar", {201, 85}, {1, 0}},
                      HostCase{"OnePixelWiderAndTooTallBesideTheBarNeedsBoth", {201, 86}, {16, 1}},
                      HostCase{"TallerWhileTheWidthFitsBesideTheBar", {185, 101}, {0, 1}},
                      HostCase{"TallerAndTooWideBesideTheBarNeedsBoth", {186, 101}, {1, 16}},
                      HostCase{"MuchLargerNeedsBoth", {1000, 800}, {815, 715}},
                      HostCase{"HugeCanvasStaysWithin32Bits", {2147483647, 10}, {2147483447, 0}}),
    testing::CaseNameField{});

TEST(ControlRangesTest, UnitsRoundUpAndFollowTheControlsOwnRule) {
  // 20 rows of 16 pixels in a client 100 high: 220 pixels over, 14 rows.
  EXPECT_EQ(ComputeControlRanges({10, 20}, 10, 16, kClient, kBar, kBar), (ScrollRange{0, 14}));
  // 21 columns of 10 pixels: 10 pixels over, one column; the rows fit
  // beside the bar.
  EXPECT_EQ(ComputeControlRanges({21, 5}, 10, 16, kClient, kBar, kBar), (ScrollRange{1, 0}));
  // 7 pixels over rounds up to a whole unit.
  EXPECT_EQ(ComputeControlRanges({207, 1}, 1, 10, kClient, kBar, kBar), (ScrollRange{7, 0}));
  EXPECT_EQ(ComputeControlRanges({1, 107}, 10, 1, kClient, kBar, kBar), (ScrollRange{0, 7}));
  // Both bars: the overhang counts the other bar.
  EXPECT_EQ(ComputeControlRanges({300, 300}, 1, 1, kClient, kBar, kBar), (ScrollRange{115, 215}));
  EXPECT_EQ(ComputeControlRanges({200, 100}, 1, 1, kClient, kBar, kBar), (ScrollRange{0, 0}));
}

TEST(ScrollPositionTest, ResizingKeepsTheRelativePlace) {
  EXPECT_EQ(ProportionalPosition(100, 800, 400), 200);
  EXPECT_EQ(ProportionalPosition(100, 300, 400), 75);
  EXPECT_EQ(ProportionalPosition(100, 800, 0), 100);
  EXPECT_EQ(ProportionalPosition(2000000000, 2000000000, 1), 2147483647);
}

TEST(ScrollPositionTest, ScrollingToARectangleMovesAsLittleAsPossible) {
  // Left of the view: to its left edge.
  EXPECT_EQ(PositionShowing(50, 10, 20, 100), 10);
  // Past the right edge: its right edge (included) ends the view.
  EXPECT_EQ(PositionShowing(50, 120, 160, 100), 61);
  // Already seen: stays.
  EXPECT_EQ(PositionShowing(50, 60, 149, 100), 50);
  EXPECT_EQ(PositionShowing(50, 60, 150, 100), 51);
}

TEST(AutoScrollTest, StepsTowardThePointerByItsDistance) {
  EXPECT_EQ(AutoScrollStep(50, 100, 8, 80), 0);
  EXPECT_EQ(AutoScrollStep(100, 100, 8, 80), 8);
  EXPECT_EQ(AutoScrollStep(-5, 100, 8, 80), -8);
  EXPECT_EQ(AutoScrollStep(129, 100, 8, 80), 24);
  EXPECT_EQ(AutoScrollStep(-300, 100, 8, 80), -80);
  EXPECT_EQ(AutoScrollStep(5000, 100, 1, 0), 1);
}

}  // namespace
}  // namespace captrix
