#pragma once

// What the tests of the tool windows' first places share: an 800 x 600
// screen with a maximised main window, and the windows' outer sizes.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"

namespace captrix::testing {

inline constexpr Rect kToolScreen{0, 0, 800, 600};
// A maximised main window's title bar and menu bar, and its menu titles.
inline constexpr Rect kMaximisedBars{0, 0, 800, 41};
inline constexpr Rect kMenuTitles{0, 19, 260, 38};

inline Rect Placed(const Point& at, std::int32_t width, std::int32_t height) {
  return Rect{at.x, at.y, at.x + width, at.y + height};
}

// Wholly on the screen, at least 1 pixel from each edge.
inline bool WhollyOn(const Rect& rect, const Rect& screen) {
  return rect.left > screen.left && rect.top > screen.top && rect.right < screen.right &&
         rect.bottom < screen.bottom;
}

// Outer sizes as one window manager frames the tool windows: colour,
// lighting, 4-point gradient, linear gradient, texture.
inline const std::vector<std::pair<std::int32_t, std::int32_t>> kToolSizes = {
    {435, 584}, {454, 212}, {362, 194}, {408, 259}, {573, 267}};

}  // namespace captrix::testing
