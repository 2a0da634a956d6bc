#pragma once

#include <QMenu>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "shell/commands/command_menu.h"

namespace captrix {

class CommandRouter;
class TTreeObject;
class TTreePageObject;

// The context menu of an object node: its effect list, the clipboard,
// selection, size, alignment, order, grouping and properties.
const std::vector<CommandMenuItem>& ObjectNodeMenuItems();
// The context menu of a group node: the same without the effect list.
const std::vector<CommandMenuItem>& GroupNodeMenuItems();

// The text editing menu of a text box: font, paragraph and effect list,
// the object's commands as a submenu, the text commands, import and the
// exports.
const std::vector<CommandMenuItem>& TextEditingMenuItems();

// A new context menu for a click at `point` (region pixels) on a text box
// node: the text editing menu over its text box, else the object's menu
// without the effect list (the items of a group's menu).
std::unique_ptr<QMenu> BuildTextBoxPopupMenu(const TTreePageObject& node, Point point,
                                             CommandRouter& router);

// A new context menu for `node`, its picks dispatched through `router`:
// a group's or an object's; null for a text box (whose node has menus of
// its own) and any other node. User-interface thread only.
std::unique_ptr<QMenu> BuildNodePopupMenu(const TTreeObject& node, CommandRouter& router);

}  // namespace captrix
