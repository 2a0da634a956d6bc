#pragma once

#include <QMenu>
#include <memory>
#include <vector>

#include "shell/commands/command_menu.h"

namespace captrix {

class CommandRouter;
class TTreeObject;

// The context menu of an object node: its effect list, the clipboard,
// selection, size, alignment, order, grouping and properties.
const std::vector<CommandMenuItem>& ObjectNodeMenuItems();
// The context menu of a group node: the same without the effect list.
const std::vector<CommandMenuItem>& GroupNodeMenuItems();

// A new context menu for `node`, its picks dispatched through `router`:
// a group's or an object's; null for a text box (whose node has menus of
// its own) and any other node. User-interface thread only.
std::unique_ptr<QMenu> BuildNodePopupMenu(const TTreeObject& node, CommandRouter& router);

}  // namespace captrix
