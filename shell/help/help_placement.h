#pragma once

#include "engine/core/geometry.h"

namespace captrix {

// The least the help window is made, when it is made smaller to fit beside
// the window it explains: a page and its contents still readable. (Its own
// minimum size may be more.)
inline constexpr int kHelpMinimumWidth = 480;
inline constexpr int kHelpMinimumHeight = 320;

// A width and a height in pixels.
struct HelpSize {
  int width = 0;
  int height = 0;
};

// The help window's outer rectangle beside `explained` (the outer
// rectangle of the window it explains), on `screen` (the screen's available
// area). The help window keeps its size (`wanted`) where there is room, and
// is made smaller, down to `least`, to fit a side that has less; it lies
// wholly on the screen, and on the side where it covers the least of
// `explained`: nothing where a side has room. Of the sides that cover as
// little, the first of right, left, below and above.
Rect PlaceHelpBeside(const Rect& explained, HelpSize wanted, HelpSize least, const Rect& screen);

}  // namespace captrix
