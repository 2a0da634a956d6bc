#pragma once

#include <cstdint>

namespace captrix {

// What a roll or crawl needs of the older board's settings, for the
// direction played: a crawl's or a roll's fields.
struct MotionSettings {
  double duration = 3.0;        // seconds a title takes to cross the screen
  std::int32_t type = 0;        // 1 plays against the usual direction
  std::int32_t centre = 50;     // percent of the free screen across
  std::int32_t skip_start = 0;  // percent of the screen left free along, before
  std::int32_t skip_end = 0;    // and after the window
  bool pause = false;
  std::int32_t pause_percent = 50;
};

struct MotionInput {
  bool horizontal = true;  // a crawl; a roll otherwise
  std::int32_t region_width = 0;
  std::int32_t region_height = 0;
  std::int32_t screen_width = 0;  // the playback screen's right and bottom
  std::int32_t screen_height = 0;
  double frame_rate = 25.0;  // as the library answers it
  std::int32_t title_show_type = 1;
  MotionSettings settings;
};

// Everything the roll and crawl command hands the playback library.
struct MotionPlan {
  std::int32_t image_width = 0;  // of the rendered region image
  std::int32_t image_height = 0;
  std::int32_t window_left = 0;  // the window on the screen
  std::int32_t window_top = 0;
  std::int32_t window_right = 0;
  std::int32_t window_bottom = 0;
  std::int32_t view_length = 0;  // of the window along the motion
  std::int32_t bank_mode = 0;
  double frame_rate = 25.0;          // usable: finite and above 0
  std::int32_t playback_rate = 25;   // the rate the playback is prepared with
  double duration = 3.0;             // clamped; the caller saves it back
  double speed = 0.0;                // pixels a frame, signed by the direction
  std::int32_t pad = 0;              // blank length before and after the image
  std::int32_t strip_length = 0;     // 2 x pad + image length along
  std::int32_t tolerance = 0;        // of the pause position, in pixels
  double pixel_rate = 0.0;           // pixels a second
  std::int32_t pause_position = -1;  // along the strip; -1 for none

  std::int32_t ImageAlong(bool horizontal) const { return horizontal ? image_width : image_height; }
};

// The frame rate used when the library answers none that is usable.
inline constexpr double kFallbackFrameRate = 25.0;
// The narrowest window along the motion.
inline constexpr std::int32_t kMinimumViewLength = 16;

// The bank mode of the playback screen for the settings page's code
// (0 gives 3, 1 gives 0, 2 gives 1, 3 gives 2, any other value 0).
std::int32_t BankModeOf(std::int32_t title_show_type);

// trunc(|speed| x 0.9 + 0.499).
std::int32_t PauseTolerance(double speed);

// The whole arithmetic of a roll or crawl. The screen must be at least
// 16 long along the motion and the region at least 1 by 1 (the caller
// checks; otherwise the plan is empty: image 0 by 0).
MotionPlan PlanMotion(const MotionInput& input);

}  // namespace captrix
