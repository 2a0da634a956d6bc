#pragma once

#include <vector>

#include "shell/commands/command_menu.h"

namespace captrix {

class ClipCollectionWindow;
class CommandTable;

// The context menus of a styles collection window: on a style (109) and on
// the background (110), both ending with the view items.
std::vector<CommandMenuItem> CollectionStyleMenuItems();
std::vector<CommandMenuItem> CollectionBackgroundMenuItems();

// Puts the commands of `window` with their enablers into `commands`: the
// edits of the selected style, applying it to the active region, adding,
// deleting and sorting styles, the view modes and a style's undo.
// User-interface thread only.
void InstallCollectionCommands(ClipCollectionWindow& window, CommandTable& commands);

}  // namespace captrix
