/*
 * Derives the safe rectangles of a video screen from its pixel size.
 */
#include "shell/mdi/screen_geometry.h"

namespace captrix {

ScreenGeometry ComputeScreenGeometry(int width, int height) {
  ScreenGeometry geometry;
  // Adding half the divisor rounds: 720 wide gives (720 + 5) / 10 = 72, so title-safe spans 72 to
  // 648.
  const int title_left = (width + 5) / 10;
  const int title_top = (height + 5) / 10;
  geometry.title_safe = {title_left, title_top, width - title_left, height - title_top};
  const int action_left = (width + 10) / 20;
  const int action_top = (height + 10) / 20;
  geometry.action_safe = {action_left, action_top, width - action_left, height - action_top};
  geometry.screen = {0, 0, width, height};
  return geometry;
}

}  // namespace captrix
