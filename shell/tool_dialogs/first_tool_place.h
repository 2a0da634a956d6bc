#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/geometry.h"

namespace captrix {

// Where a tool window whose outer rectangle is `width` x `height` first
// opens when its section holds no place: wholly on `screen`, at least 1
// pixel from each edge (kToolScreenMargin), clear of the
// rectangles of `keep_clear`. Of the places clear of all of them the one
// nearest the screen's right edge, then its top. Where none is, the place
// that covers the least of the first group of rectangles, then of the
// next, and so on: the main window's menu titles, then its title and menu
// bars, then the other windows. Returns the outer top-left corner.
Point FirstToolPlace(std::int32_t width, std::int32_t height, const Rect& screen,
                     std::span<const std::vector<Rect>> keep_clear);

}  // namespace captrix
