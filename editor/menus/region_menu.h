#pragma once

#include <vector>

#include "shell/commands/command_menu.h"

namespace captrix {

// The region window's own context menu, shown where no selected item lies
// under the pointer: the creation tools, the object commands, the zoom and
// the region's background, size, repaint and clipboard image.
const std::vector<CommandMenuItem>& RegionWindowMenuItems();

}  // namespace captrix
