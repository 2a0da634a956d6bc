#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/geometry.h"

namespace captrix {

// Where a tool window whose outer rectangle is `width` x `height` opens
// for a dialog `dialog` it serves (an effect's dialog): wholly on `screen`
// and at least 1 pixel from each edge (kToolScreenMargin),
// beside the dialog where the screen has room, else in the free room
// elsewhere. Of the places tried (beside it, on its right, left, below or
// above, level with it or pushed to an end of the screen; then against
// every edge of the screen, the dialog, its row of buttons, `spared` and
// `keep_clear`) the one that covers the least of the dialog's row of
// buttons (ButtonRowOf) with the first group of `spared` (the box that
// opened it), then of each later group of `spared`
// in turn (the owners' buttons), then of the dialog, then of each group of
// `keep_clear` in turn (the windows that own the dialog, the main window's
// menus, the other windows), then the nearest the dialog, beside it before
// elsewhere. Returns the outer top-left corner.
Point ToolPlaceBeside(std::int32_t width, std::int32_t height, const Rect& dialog,
                      const Rect& screen, std::span<const std::vector<Rect>> keep_clear,
                      std::span<const std::vector<Rect>> spared = {});

}  // namespace captrix
