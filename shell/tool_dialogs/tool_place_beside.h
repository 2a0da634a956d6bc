#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/geometry.h"

namespace captrix {

// Where a tool window opens for a dialog it serves (an effect's dialog).
// `width` x `height` is the tool window's outer size; the result is its
// outer top-left corner, wholly on `screen` and at least kToolScreenMargin
// pixels from each edge.
//
// The places tried: first those beside the dialog (PlacesBeside: on its
// right, left, below or above, level with it or pushed to an end of the
// screen), then those against every edge of the screen, the dialog, its
// row of buttons, `spared` and `keep_clear` (PlacesAgainstEdges), where the
// free room may lie away from the dialog.
//
// Of those, the one chosen covers, compared in this order, the least
//   1. of the dialog's row of buttons (ButtonRowOf) together with the first
//      group of `spared` (the box that opened the tool window);
//   2. of each later group of `spared` but the last in turn (the main
//      window's menu titles);
//   3. of the dialog, which the tool window serves;
//   4. of the last group of `spared`, where there is more than one (the
//      buttons of the windows that own the dialog);
//   5. of each group of `keep_clear` in turn (the windows that own the
//      dialog, the main window's menus, the other windows).
// Among places alike in all of that, the nearest the dialog wins; then a
// place beside the dialog before one elsewhere; beside it, one level with
// it before one pushed to an end of the screen, and right, left, below,
// above in that order; elsewhere, the first in PlacesAgainstEdges' order.
Point ToolPlaceBeside(std::int32_t width, std::int32_t height, const Rect& dialog,
                      const Rect& screen, std::span<const std::vector<Rect>> keep_clear,
                      std::span<const std::vector<Rect>> spared = {});

}  // namespace captrix
