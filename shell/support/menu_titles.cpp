/*
 * Finds where a shown main window's visible menu-bar titles sit on the screen, asking the menu bar
 * for each action's geometry.
 */
#include "shell/support/menu_titles.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

#include "shell/support/qt_rect.h"

namespace captrix {

std::vector<Rect> MenuTitlesOf(const QWidget& window) {
  std::vector<Rect> titles;
  const auto* main_window = qobject_cast<const QMainWindow*>(&window);
  if (main_window == nullptr || !main_window->isVisible()) {
    return titles;
  }
  const auto* menu_bar = qobject_cast<const QMenuBar*>(main_window->menuWidget());
  if (menu_bar == nullptr || !menu_bar->isVisible()) {
    return titles;
  }
  for (QAction* title : menu_bar->actions()) {
    if (title->isVisible()) {
      // The geometry is in the menu bar's own coordinates. A title at (10, 0), 40×20, in a bar
      // whose top-left is at (100, 50) on the screen becomes Rect{110, 50, 150, 70}, with right
      // and bottom outside.
      const QRect shown = menu_bar->actionGeometry(title);
      titles.push_back(RectOf(QRect(menu_bar->mapToGlobal(shown.topLeft()), shown.size())));
    }
  }
  return titles;
}

}  // namespace captrix
