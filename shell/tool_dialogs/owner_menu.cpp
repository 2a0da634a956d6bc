/*
 * Finds a menu-bar item by the integer command id stored in its QAction data. It turns that item
 * into another command, either by swapping in an existing action that carries the target id or by
 * rewriting the item in place.
 */
#include "shell/tool_dialogs/owner_menu.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace captrix {
namespace {

bool HasId(const QAction* action, int id) {
  // The isValid check keeps actions without data from matching id 0, which toInt would return for
  // them.
  return action->data().isValid() && action->data().toInt() == id;
}

// The menu holding the item of `id` and the item, searching `actions` and
// their sub-menus depth first.
std::pair<QWidget*, QAction*> FindItem(QWidget* owner, int id) {
  for (QAction* action : owner->actions()) {
    if (HasId(action, id)) {
      return {owner, action};
    }
    if (QMenu* menu = action->menu()) {
      if (const auto found = FindItem(menu, id); found.second != nullptr) {
        return found;
      }
    }
  }
  return {nullptr, nullptr};
}

}  // namespace

bool SwitchMenuItem(QMainWindow* main_window, int from_id, int to_id, const QString& text) {
  if (main_window == nullptr) {
    return false;
  }
  const auto [menu, item] = FindItem(main_window->menuBar(), from_id);
  if (item == nullptr) {
    return false;
  }
  QAction* replacement = nullptr;
  // All of the window's descendant actions are searched, not just its menus.
  for (QAction* action : main_window->findChildren<QAction*>()) {
    if (HasId(action, to_id)) {
      replacement = action;
      break;
    }
  }
  if (replacement == nullptr || replacement == item) {
    item->setData(to_id);
    item->setText(text);
    return true;
  }
  replacement->setText(text);
  // Inserted before the old item and the old item then taken out, so the replacement keeps the
  // item's position.
  menu->insertAction(item, replacement);
  menu->removeAction(item);
  return true;
}

}  // namespace captrix
