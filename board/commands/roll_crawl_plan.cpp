/*
 * Computes the image size, screen window, strip padding, speed and pause point of a roll or crawl
 * from the region, the screen and the settings. PlanMotion works in "along" and "across" terms,
 * swapping width and height for a roll. It returns an all-zero plan when the inputs are too small.
 */
#include "board/commands/roll_crawl_plan.h"

#include <algorithm>
#include <cmath>

namespace captrix {
namespace {

std::int32_t Trunc(double value) {
  return static_cast<std::int32_t>(std::trunc(value));
}

// Rounds up to a multiple of step; for example, 101 with step 2 gives 102.
std::int32_t RoundUpTo(std::int32_t value, std::int32_t step) {
  return (value + step - 1) / step * step;
}

// Start and end of `length` within `screen`, `percent` of the free part
// before it; a window that would pass the end keeps to the screen's end.
void Place(std::int32_t screen, std::int32_t length, std::int32_t start, std::int32_t& out_start,
           std::int32_t& out_end) {
  out_start = start;
  out_end = start + length;
  // Pulls the window back from the screen's end so it keeps its length; for example, screen 576,
  // length 100 and start 500 give 476..576.
  if (out_end > screen) {
    out_end = screen;
    out_start = screen - length;
  }
}

}  // namespace

std::int32_t BankModeOf(std::int32_t title_show_type) {
  switch (title_show_type) {
    case 0:
      return 3;
    case 2:
      return 1;
    case 3:
      return 2;
    default:
      return 0;
  }
}

std::int32_t PauseTolerance(double speed) {
  return Trunc(std::fabs(speed) * 0.9 + 0.499);
}

MotionPlan PlanMotion(const MotionInput& input) {
  MotionPlan plan;
  const bool crawl = input.horizontal;
  const std::int32_t sw = input.screen_width;
  const std::int32_t sh = input.screen_height;
  const std::int32_t screen_along = crawl ? sw : sh;
  const std::int32_t screen_across = crawl ? sh : sw;
  if (input.region_width < 1 || input.region_height < 1 || screen_along < kMinimumViewLength ||
      screen_across < 1) {
    return plan;
  }

  // The image: cut to what the board takes along, at most the screen across.
  if (crawl) {
    // A crawl's image is cut down to a multiple of 4 wide, and its height is rounded up to even,
    // or set to the full screen height when the region is taller. A roll rounds the width up to 4
    // and cuts the height down to even. For example, a 1000 by 100 crawl on a 720 by 576 screen
    // stays 1000 by 100.
    plan.image_width = input.region_width / 4 * 4;
    plan.image_height = input.region_height > sh - 1 ? sh : RoundUpTo(input.region_height, 2);
  } else {
    plan.image_width = input.region_width > sw - 3 ? sw : RoundUpTo(input.region_width, 4);
    plan.image_height = input.region_height / 2 * 2;
  }
  const std::int32_t image_along = crawl ? plan.image_width : plan.image_height;
  const std::int32_t image_across = crawl ? plan.image_height : plan.image_width;
  if (image_along < 1) {
    return MotionPlan{};
  }

  const MotionSettings& settings = input.settings;
  std::int32_t across_start = 0;
  std::int32_t across_end = 0;
  const std::int32_t centre = std::clamp(settings.centre, 0, 100);
  // The +49 rounds the share of the free space; centre 50 with 576 across and a 100 image gives a
  // start of 238.
  Place(screen_across, image_across, ((screen_across - image_across) * centre + 49) / 100,
        across_start, across_end);

  // The window along the motion, between the two skipped parts.
  std::int32_t along_start = 0;
  std::int32_t along_end = screen_along;
  const std::int32_t skip1 = std::clamp(settings.skip_start, 0, 100);
  const std::int32_t skip2 = std::clamp(settings.skip_end, 0, 100);
  if (skip1 != 0 || skip2 != 0) {
    const std::int32_t s = skip1 + skip2;
    // Skips are percents of the screen. For example, skips 10 and 20 on 720 give length 504 and
    // start (216 x 10 + 15) / 30 = 72, so the window is 72..576. The length is kept between 16 and
    // the screen length.
    std::int32_t length = ((100 - s) * screen_along + 50) / 100;
    if (length < kMinimumViewLength) {
      length = kMinimumViewLength;
    } else {
      length = RoundUpTo(length, crawl ? 4 : 2);
    }
    length = std::min(length, screen_along);
    Place(screen_along, length, ((screen_along - length) * skip1 + s / 2) / s, along_start,
          along_end);
  }
  plan.view_length = along_end - along_start;
  if (crawl) {
    plan.window_left = along_start;
    plan.window_right = along_end;
    plan.window_top = across_start;
    plan.window_bottom = across_end;
  } else {
    plan.window_left = across_start;
    plan.window_right = across_end;
    plan.window_top = along_start;
    plan.window_bottom = along_end;
  }
  plan.bank_mode = BankModeOf(input.title_show_type);

  // Speed from the time a title takes to cross the whole screen.
  const double rate = input.frame_rate;
  plan.frame_rate = std::isfinite(rate) && rate > 0.0 ? rate : kFallbackFrameRate;
  plan.playback_rate = Trunc(plan.frame_rate + 0.499);
  // A non-finite duration falls back to 3 s. A crawl may not be faster than 0.5 s and a roll not
  // faster than 0.25 s, and neither may be slower than 10 s.
  const double duration = std::isfinite(settings.duration) ? settings.duration : 3.0;
  plan.duration = std::clamp(duration, crawl ? 0.5 : 0.25, 10.0);
  // Speed is in pixels a frame; for example, 720 / (25 x 3) = 9.6.
  double speed = screen_along / (plan.frame_rate * plan.duration);

  // Blank strip before and after the image: the title enters and leaves
  // the window whole, on a whole number of frames.
  const std::int32_t view = plan.view_length;
  // With view 720 and speed 9.6: p0 = 264 + 720 = 984, n = trunc(1124 / 9.6 + 0.999) = 118, and
  // pad = 1133 + 360 - 500 = 993. This gives a 2986-long strip for a 1000-long image.
  const std::int32_t p0 = Trunc(1.1 * plan.frame_rate * speed + 0.5) + view;
  const std::int32_t n = Trunc((image_along / 2 + p0 - view / 2) / speed + 0.999);
  plan.pad = Trunc(n * speed + 0.5) + view / 2 - image_along / 2;
  plan.strip_length = 2 * plan.pad + image_along;

  if (settings.type == 1) {
    speed = -speed;
  }
  plan.speed = speed;
  plan.pixel_rate = std::fabs(speed) * plan.frame_rate;
  plan.tolerance = PauseTolerance(speed);
  if (settings.pause) {
    const std::int32_t percent = std::clamp(settings.pause_percent, 0, 100);
    // The percent places the pause between the image entering and leaving the window. In the
    // example above, 50 percent gives 860 + 273 + 360 = 1493; for the reverse direction the
    // position is measured from the strip's other end.
    std::int32_t position =
        ((image_along + view) * percent + 49) / 100 + (plan.pad - view) + view / 2;
    if (speed <= 0.0) {
      position = plan.strip_length - position;
    }
    plan.pause_position = position;
  }
  return plan;
}

}  // namespace captrix
