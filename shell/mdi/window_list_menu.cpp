/*
 * Rebuilds the document list in a menu each time it is about to show, through the connection made
 * in the constructor. Fill removes the items it added before and appends one checkable item per
 * visible child, in creation order.
 */
#include "shell/mdi/window_list_menu.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include "shell/mdi/main_screen.h"

namespace captrix {

WindowListMenu::WindowListMenu(QMenu& menu, TMainScreen& screen)
    : QObject(&menu), menu_(menu), screen_(screen) {
  connect(&menu, &QMenu::aboutToShow, this, &WindowListMenu::Fill);
}

void WindowListMenu::Fill() {
  for (QAction* item : items_) {
    menu_.removeAction(item);
    item->deleteLater();  // one may be running its choice still
  }
  items_.clear();
  // The current child stays so while the menu has the keyboard.
  const QMdiSubWindow* current = screen_.currentSubWindow();
  int number = 0;
  for (QMdiSubWindow* child : screen_.subWindowList(QMdiArea::CreationOrder)) {
    if (child->isHidden() || child->widget() == nullptr) {
      continue;
    }
    if (items_.empty()) {
      // The separator comes only before the first listed child, so a menu with no documents gets
      // none.
      items_.push_back(menu_.addSeparator());
    }
    ++number;
    QString caption = child->widget()->windowTitle();
    // Doubled ampersands show as literal ones instead of marking a mnemonic.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString text = number <= 9 ? QStringLiteral("&%1 %2").arg(number).arg(caption)
                                     : QStringLiteral("%1 %2").arg(number).arg(caption);
    QAction* item = menu_.addAction(text);
    item->setCheckable(true);
    item->setChecked(child == current);
    // QPointer becomes null if the child is destroyed before the item is chosen, so a stale item
    // does nothing.
    connect(item, &QAction::triggered, this, [this, window = QPointer<QMdiSubWindow>(child)] {
      if (window != nullptr) {
        screen_.BringToFront(*window);
      }
    });
    items_.push_back(item);
  }
}

}  // namespace captrix
