#pragma once

#include "engine/core/geometry.h"

namespace captrix {

// The least the help window is made, when it is made smaller to fit beside
// the window it explains: a page and its contents still readable.
inline constexpr int kHelpMinimumWidth = 480;
inline constexpr int kHelpMinimumHeight = 320;

// The help window's outer rectangle beside `explained` (the outer
// rectangle of the window it explains), on `screen` (the screen's available
// area). The help window keeps its size (`width` by `height`) where there is
// room, and is made smaller, down to the minimum, to fit a side that has
// less; it lies wholly on the screen, and on the side where it covers the
// least of `explained`: nothing where a side has room. Of the sides that
// cover as little, the first of right, left, below and above.
Rect PlaceHelpBeside(const Rect& explained, int width, int height, const Rect& screen);

}  // namespace captrix
