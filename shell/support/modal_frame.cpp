#include "shell/support/modal_frame.h"

#include <QDialog>
#include <QLayout>

namespace captrix {

void FixModalFrame(QDialog& dialog) {
  if ((dialog.windowFlags() & Qt::WindowMinMaxButtonsHint) != 0) {
    // Changing the flags recreates a native window: done only when needed.
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
  }
  // Some dialogs build their layout only when their size is first asked
  // for (the input box): asked here, so that its layout is the one fixed.
  (void)dialog.sizeHint();
  if (QLayout* layout = dialog.layout()) {
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return;
  }
  if (!dialog.testAttribute(Qt::WA_Resized)) {
    dialog.adjustSize();
  }
  dialog.setFixedSize(dialog.size());
}

}  // namespace captrix
