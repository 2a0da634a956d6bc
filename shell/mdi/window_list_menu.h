#pragma once

#include <QObject>
#include <vector>

class QAction;
class QMenu;

namespace captrix {

class TMainScreen;

// The open documents listed at the end of a menu (the Windows menu), as
// the platform's MDI window menu lists them: after a separator, numbered
// "&1" to "&9" and on (without a mnemonic past 9), each by its caption,
// the current one checked. Choosing one brings its window forward,
// restored when minimised. The list is made anew each time the menu
// opens; a batch run's hidden windows are not in it.
class WindowListMenu final : public QObject {
 public:
  // A child of `menu`; `screen` outlives it.
  WindowListMenu(QMenu& menu, TMainScreen& screen);

 private:
  void Fill();

  QMenu& menu_;
  TMainScreen& screen_;
  std::vector<QAction*> items_;  // the separator and the documents' items, owned by the menu
};

}  // namespace captrix
