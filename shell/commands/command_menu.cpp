/*
 * Builds a context-menu tree from CommandMenuItem lists. Each command item's action holds its id
 * and dispatches that id through the router. Every menu level refreshes its own actions' enabled
 * and checked states when it is about to show.
 */
#include "shell/commands/command_menu.h"

#include <QAction>

#include "shell/commands/command_actions.h"
#include "shell/commands/command_catalogue.h"
#include "shell/commands/command_router.h"
#include "shell/support/qt_text.h"

namespace captrix {
namespace {

void AddItems(QMenu& menu, const std::vector<CommandMenuItem>& items, CommandRouter& router) {
  for (const CommandMenuItem& item : items) {
    // Items are tested in this order, so an entry with sub-items is a submenu whatever its id.
    if (!item.items.empty()) {
      QMenu* submenu = menu.addMenu(QString::fromLatin1(item.text));  // owned by `menu`
      AddItems(*submenu, item.items, router);
    } else if (item.id == 0) {
      menu.addSeparator();
    } else {
      const QString text = item.text != nullptr ? QString::fromLatin1(item.text)
                                                 : ToQString(ContextMenuText(item.id));
      QAction* action = menu.addAction(text);  // owned by `menu`
      action->setData(item.id);
      const int id = item.id;
      QObject::connect(action, &QAction::triggered, &menu, [&router, id] { router.Dispatch(id); });
    }
  }
  // This is connected once per level, so each submenu refreshes as it opens. Separators and
  // submenu entries have no command and are skipped.
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, &router] {
    for (QAction* action : menu.actions()) {
      if (action->isSeparator() || action->menu() != nullptr) {
        continue;
      }
      ShowState(*action, router.StateOf(action->data().toInt()));
    }
  });
}

}  // namespace

std::unique_ptr<QMenu> BuildCommandMenu(const std::vector<CommandMenuItem>& items,
                                        CommandRouter& router) {
  auto menu = std::make_unique<QMenu>();
  AddItems(*menu, items, router);
  return menu;
}

}  // namespace captrix
