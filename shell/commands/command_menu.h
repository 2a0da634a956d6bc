#pragma once

#include <QMenu>
#include <memory>
#include <utility>
#include <vector>

namespace captrix {

class CommandRouter;

// An item of a context menu: a command with its text ('&' marks the
// mnemonic; none: the command catalogue's, ContextMenuText), a separator
// (id 0 and no items) or a submenu (its items).
struct CommandMenuItem {
  CommandMenuItem() = default;
  // A command by its id alone stands for its catalogue text.
  CommandMenuItem(int command, const char* menu_text = nullptr,
                  std::vector<CommandMenuItem> submenu = {})
      : id(command), text(menu_text), items(std::move(submenu)) {}

  int id = 0;
  const char* text = nullptr;
  std::vector<CommandMenuItem> items;
};

// A context menu of commands: as it shows, each item is greyed and checked
// as the enablers along `router`'s chain say; a pick is dispatched through
// `router`, which must outlive the menu. User-interface thread only.
std::unique_ptr<QMenu> BuildCommandMenu(const std::vector<CommandMenuItem>& items,
                                        CommandRouter& router);

}  // namespace captrix
