/*
 * Tests `PlanMotion`, which turns a region size, a 720 x 576 screen, the frame rate and the crawl
 * or roll settings into a motion plan. The plan holds the image size stepped to the board's sizes,
 * the window on screen, the per-frame speed, the pad on each side of the strip, the pause position
 * and the bank mode. Helpers `PauseTolerance`, `BankModeOf` and `AlignedOffset` are also checked.
 * Each case builds its input from `Crawl` or `Roll` and changes one setting, so the numbers can be
 * traced against the default three-second crawl.
 */
#include "board/commands/roll_crawl_plan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "board/devices/velmora_device.h"

namespace captrix {
namespace {

// Every other field keeps its `MotionInput` default, which the tests rely on as a three-second
// duration, a frame rate of 25 and no skips.
MotionInput Crawl(std::int32_t width, std::int32_t height) {
  MotionInput input;
  input.horizontal = true;
  input.region_width = width;
  input.region_height = height;
  input.screen_width = 720;
  input.screen_height = 576;
  return input;
}

MotionInput Roll(std::int32_t width, std::int32_t height) {
  MotionInput input = Crawl(width, height);
  input.horizontal = false;
  return input;
}

TEST(RollCrawlPlan, AThreeSecondCrawlAcrossTheWholeScreen) {
  // Speed is 720 / (25 x 3) = 9.6 pixels a frame, and the pixel rate is 9.6 x 25 = 240.
  const MotionPlan plan = PlanMotion(Crawl(720, 100));
  EXPECT_EQ(plan.image_width, 720);
  EXPECT_EQ(plan.image_height, 100);
  // Centred across: ((576 - 100) x 50 + 49) / 100 = 238.
  EXPECT_EQ(plan.window_top, 238);
  EXPECT_EQ(plan.window_bottom, 338);
  EXPECT_EQ(plan.window_left, 0);
  EXPECT_EQ(plan.window_right, 720);
  EXPECT_EQ(plan.view_length, 720);
  EXPECT_DOUBLE_EQ(plan.speed, 9.6);
  EXPECT_DOUBLE_EQ(plan.pixel_rate, 240.0);
  EXPECT_EQ(plan.tolerance, 9);
  // p0 = trunc(264 + 0.5) + 720 = 984; n = trunc(984 / 9.6 + 0.999) = 103;
  // pad = trunc(103 x 9.6 + 0.5) + 360 - 360 = 989.
  EXPECT_EQ(plan.pad, 989);
  // One pad on each side of the 720-pixel view: 2698.
  EXPECT_EQ(plan.strip_length, 2 * 989 + 720);
  EXPECT_EQ(plan.playback_rate, 25);
  EXPECT_EQ(plan.bank_mode, 0);
  EXPECT_EQ(plan.pause_position, -1);
}

TEST(RollCrawlPlan, DurationsAreClampedPerDirection) {
  struct Case {
    bool horizontal;
    double duration;
    double expected;
  };
  // Crawls clamp to 0.5..10 s and rolls to 0.25..10 s, and NaN gives the 3 s default; a 0.25 s
  // roll moves 576 / 6.25 = 92.16 pixels a frame.
  for (const Case& c : {Case{true, 0.3, 0.5}, Case{true, 20.0, 10.0}, Case{true, 3.0, 3.0},
                        Case{false, 0.1, 0.25}, Case{false, 0.3, 0.3}, Case{false, 20.0, 10.0},
                        Case{true, std::numeric_limits<double>::quiet_NaN(), 3.0}}) {
    MotionInput input = c.horizontal ? Crawl(720, 100) : Roll(720, 100);
    input.settings.duration = c.duration;
    const MotionPlan plan = PlanMotion(input);
    EXPECT_DOUBLE_EQ(plan.duration, c.expected) << c.horizontal << " " << c.duration;
    const double along = c.horizontal ? 720.0 : 576.0;
    EXPECT_DOUBLE_EQ(std::fabs(plan.speed), along / (25.0 * c.expected));
  }
}

TEST(RollCrawlPlan, ImageSizesFollowTheBoardsSteps) {
  struct Case {
    bool horizontal;
    std::int32_t width, height, image_width, image_height;
  };
  // For example, a crawl of 101 x 101 becomes an image of 100 x 102, and a roll 101 wide becomes
  // 104 wide.
  for (const Case& c : {Case{true, 723, 577, 720, 576}, Case{true, 101, 101, 100, 102},
                        Case{true, 400, 575, 400, 576}, Case{false, 718, 101, 720, 100},
                        Case{false, 101, 50, 104, 50}, Case{false, 800, 1001, 720, 1000}}) {
    const MotionPlan plan =
        PlanMotion(c.horizontal ? Crawl(c.width, c.height) : Roll(c.width, c.height));
    EXPECT_EQ(plan.image_width, c.image_width) << c.width << "x" << c.height;
    EXPECT_EQ(plan.image_height, c.image_height) << c.width << "x" << c.height;
  }
}

TEST(RollCrawlPlan, TheWindowAlongComesFromTheSkips) {
  struct Case {
    bool horizontal;
    std::int32_t skip1, skip2, start, length;
  };
  for (const Case& c :
       {Case{true, 0, 0, 0, 720}, Case{true, 50, 50, 352, 16},
        Case{true, 60, 39, 427, 16},  // ((100 - 99) x 720 + 50) / 100 = 7 -> 16
        Case{true, 10, 20, 72, 504}, Case{true, 0, 25, 0, 540}, Case{true, 25, 0, 180, 540},
        // (77 x 576 + 50) / 100 = 444, even: 444; ((132) x 3 + 11) / 23 = 17
        Case{false, 3, 20, 17, 444}}) {
    MotionInput input = c.horizontal ? Crawl(720, 100) : Roll(720, 100);
    input.settings.skip_start = c.skip1;
    input.settings.skip_end = c.skip2;
    const MotionPlan plan = PlanMotion(input);
    EXPECT_EQ(plan.view_length, c.length) << c.skip1 << "+" << c.skip2;
    EXPECT_EQ(c.horizontal ? plan.window_left : plan.window_top, c.start);
    EXPECT_EQ(c.horizontal ? plan.window_right : plan.window_bottom, c.start + c.length);
  }
}

TEST(RollCrawlPlan, AcrossPlacementKeepsInsideTheScreen) {
  struct Case {
    std::int32_t centre, top;
  };
  // The top is `centre` percent of the free 476 rows, and values above 100 are held at the bottom
  // edge.
  for (const Case& c : {Case{0, 0}, Case{100, 476}, Case{50, 238}, Case{150, 476}}) {
    MotionInput input = Crawl(720, 100);
    input.settings.centre = c.centre;
    EXPECT_EQ(PlanMotion(input).window_top, c.top) << c.centre;
  }
}

TEST(RollCrawlPlan, BankModesFromTheShowType) {
  // Show types 0 to 3 map to 3, 0, 1 and 2; other types give 0.
  const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 3}, {1, 0}, {2, 1},
                                                         {3, 2}, {4, 0}, {-1, 0}};
  for (const auto& [type, mode] : cases) {
    EXPECT_EQ(BankModeOf(type), mode) << type;
    MotionInput input = Crawl(720, 100);
    input.title_show_type = type;
    EXPECT_EQ(PlanMotion(input).bank_mode, mode);
  }
}

TEST(RollCrawlPlan, ToleranceIsTheRoundedNinetyPercentOfTheSpeed) {
  // The sign of the speed is ignored: -9.6 gives the same 9 as 9.6.
  const std::pair<double, std::int32_t> cases[] = {{9.6, 9}, {-9.6, 9}, {0.1, 0},    {1.0, 1},
                                                   {0.6, 1}, {0.5, 0},  {0.5561, 0}, {10.0, 9}};
  for (const auto& [speed, tolerance] : cases) {
    EXPECT_EQ(PauseTolerance(speed), tolerance) << speed;
  }
}

TEST(RollCrawlPlan, TheFrameRateFallsBackTo25) {
  // Zero, negative and non-finite rates all fall back to 25, so the speed stays 9.6.
  for (const double rate : {0.0, -5.0, std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()}) {
    MotionInput input = Crawl(720, 100);
    input.frame_rate = rate;
    const MotionPlan plan = PlanMotion(input);
    EXPECT_DOUBLE_EQ(plan.frame_rate, 25.0) << rate;
    EXPECT_DOUBLE_EQ(plan.speed, 9.6);
  }
  MotionInput input = Crawl(720, 100);
  input.frame_rate = 29.97;
  // A fractional rate is rounded for playback: 29.97 gives 30.
  EXPECT_EQ(PlanMotion(input).playback_rate, 30);
}

TEST(RollCrawlPlan, TypeOneReversesAndMirrorsThePausePosition) {
  MotionInput input = Crawl(720, 100);
  input.settings.pause = true;
  input.settings.pause_percent = 0;
  const MotionPlan forward = PlanMotion(input);
  // (0 + 49) / 100 + (989 - 720) + 360 = 629.
  EXPECT_EQ(forward.pause_position, 629);
  // Type 1 reverses the speed and mirrors the pause position to 2698 - 629 = 2069, keeping the
  // tolerance.
  input.settings.type = 1;
  const MotionPlan backward = PlanMotion(input);
  EXPECT_DOUBLE_EQ(backward.speed, -9.6);
  EXPECT_EQ(backward.pause_position, backward.strip_length - 629);
  EXPECT_EQ(backward.tolerance, 9);
}

TEST(RollCrawlPlan, RegionsOrScreensTooSmallGiveNoPlan) {
  // A region only 3 pixels wide, or a screen 10 wide, yields an image width of 0, which marks no
  // plan.
  EXPECT_EQ(PlanMotion(Crawl(3, 100)).image_width, 0);
  EXPECT_EQ(PlanMotion(Crawl(0, 100)).image_width, 0);
  MotionInput input = Crawl(720, 100);
  input.screen_width = 10;
  EXPECT_EQ(PlanMotion(input).image_width, 0);
}

TEST(RollCrawlPlan, PreviewAlignmentOfAWideRegion) {
  // End alignment shows the last 720 of 1000 pixels (offset 280), scroll alignment keeps the given
  // 130, and a region narrower than the screen gives 0.
  EXPECT_EQ(AlignedOffset(kAlignEnd, 1000, 720, 0), 280);
  EXPECT_EQ(AlignedOffset(kAlignAsScroll, 1000, 720, 130), 130);
  EXPECT_EQ(AlignedOffset(kAlignEnd, 640, 720, 0), 0);
}

}  // namespace
}  // namespace captrix
