#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>

namespace captrix::testing {

// The titles of the menus a menu bar shows, in order: a menu merged out
// stays in the bar, hidden.
inline QStringList VisibleMenuTitles(const QMenuBar& bar) {
  QStringList titles;
  for (const QAction* menu : bar.actions()) {
    if (menu->isVisible()) {
      titles << menu->text();
    }
  }
  return titles;
}

// The texts of a menu's items, separators as "-", submenus by title.
inline QStringList MenuItemTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  }
  return texts;
}

// The submenu of `menu` titled `title`; null when it has none.
inline const QMenu* SubmenuTitled(const QMenu& menu, const QString& title) {
  for (const QAction* action : menu.actions()) {
    if (action->menu() != nullptr && action->text() == title) {
      return action->menu();
    }
  }
  return nullptr;
}

}  // namespace captrix::testing
