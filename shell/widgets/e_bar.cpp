/*
 * Wraps a ValueBar around a scroll bar and registers it as a dialog control under its id.
 */
#include "shell/widgets/e_bar.h"

#include "shell/dialog_base/control_notices.h"

namespace captrix {

TEBar::TEBar(QWidget* parent, int id, int buddy_id, std::int32_t value, std::int32_t a,
             std::int32_t b, Qt::Orientation orientation)
    : QScrollBar(orientation, parent), bar_(this, id, buddy_id, value, a, b) {
  RegisterControl(this, id);
}

void TEBar::showEvent(QShowEvent* event) {
  // Setup runs once, on the first show, not in the constructor.
  if (!set_up_) {
    set_up_ = true;
    bar_.Setup();
  }
  QScrollBar::showEvent(event);
}

}  // namespace captrix
