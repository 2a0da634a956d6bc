#pragma once

#include <atomic>
#include <cstdint>

#include "board/binders/vaskel_exports.h"

namespace captrix {

// What a roll or crawl hands the playback dialog and the pause callback.
// The library may call the callback on a thread of its own, so the paused
// flag is atomic; the dialog turns it into a pause on the user-interface
// thread.
struct PlaybackContext {
  VaskelHandle screen = 0;
  VaskelHandle region = 0;
  double pixel_rate = 0.0;           // pixels a second
  std::int32_t view_length = 0;      // of the window along the motion
  std::int32_t strip_length = 0;     // of the composed strip along the motion
  std::int32_t tolerance = 0;        // pixels around the pause position
  bool increasing = true;            // the region moves towards larger positions
  bool horizontal = true;            // a crawl; a roll otherwise
  std::int32_t pause_position = -1;  // in the strip; -1 for none
  std::atomic<bool> paused{false};
};

// Installed as the region's callback when the title is to pause: stops the
// region once its centre reaches the pause position (or when its position
// cannot be read) and removes itself.
void PauseAtPositionCallback(void* context);

}  // namespace captrix
