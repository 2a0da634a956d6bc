#pragma once

#include "engine/core/geometry.h"

namespace captrix {

// What fitting a region's frame to its region looks at, in pixels.
struct FrameFitInput {
  // The frame's rectangle in MDI client coordinates.
  Rect frame;
  // The scrolling host's client size plus the scroll bars it shows.
  int host_full_width = 0;
  int host_full_height = 0;
  // The canvas window: the region's view size plus its border on each side.
  int canvas_width = 0;
  int canvas_height = 0;
  // The MDI client's client size, without the scroll bars it shows.
  int client_width = 0;
  int client_height = 0;
  // The height of a horizontal scroll bar and the width of a vertical one.
  int hscroll_height = 0;
  int vscroll_width = 0;
};

// The frame rectangle (MDI client coordinates) that shows the whole canvas:
// the frame grows or shrinks by what the host lacks or has in excess, gains
// room for the scroll bars the MDI client's size forces on the host, is
// kept 2 pixels smaller than the MDI client (at least 4 by 4), and moves up
// and left as far as needed to stay inside it, never past (0, 0).
Rect FitFrameToRegion(const FrameFitInput& input);

// A zoom as the canvas takes it: a factor that magnifies or reduces.
struct ZoomChoice {
  int factor = 1;
  bool zoom_in = false;
  bool operator==(const ZoomChoice&) const = default;
};

// The zoom at which a region of the given size fits a client area of the
// given size: the ratio of the tighter side, rounded to a whole factor with
// a bias of 0.125 and held within 1..16, the canvas's zoom range. Sizes
// below 1 count as 1.
ZoomChoice ZoomToFitChoice(int client_width, int client_height, int region_width,
                           int region_height);

}  // namespace captrix
