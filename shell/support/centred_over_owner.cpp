#include "shell/support/centred_over_owner.h"

#include <QEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

#include "shell/support/window_place_x11.h"

namespace captrix {

CentredOverOwner::CentredOverOwner(QWidget& dialog)
    : dialog_(dialog),
      owner_(dialog.parentWidget() != nullptr ? dialog.parentWidget()->window() : nullptr) {
  if (owner_ != nullptr) {
    owner_->installEventFilter(this);
  }
}

void CentredOverOwner::Shown() {
  Centre();
}

void CentredOverOwner::Event(const QEvent& event) {
  if (event.type() == QEvent::Resize) {
    TakeSize(static_cast<const QResizeEvent&>(event).size(), event.spontaneous());
  }
  if (moved_by_person_) {
    return;
  }
  if (framing_.JustFramed(dialog_, event)) {
    // Placed with another window's frame standing in for its own.
    Centre();
  } else if (event.type() == QEvent::Move && event.spontaneous()) {
    // Qt may take in a place reported for an earlier request, or one the
    // window had before it was placed, and would ask for it again with the
    // next size: unless the person moved it, the dialog is placed again.
    moved_by_person_ = IsFramed(dialog_) && MovedElsewhere();
    if (!moved_by_person_) {
      Centre();
    }
  } else if (event.type() == QEvent::Resize && !event.spontaneous() && dialog_.isVisible()) {
    // A message box sizes itself again once shown. (The window system's
    // reports of sizes asked for earlier are no new size.)
    Centre();
  }
}

bool CentredOverOwner::MovedElsewhere() {
  // Where the dialog's client area is now, from the X server where there
  // is one: Qt's place may for a moment be one reported for an earlier
  // request. Else the outer place Qt has.
  const QWindow* handle = dialog_.windowHandle();
  const std::optional<QPoint> client =
      handle != nullptr ? ClientPlaceOnScreen(*handle) : std::nullopt;
  const bool by_client = client.has_value();
  const QPoint now = by_client ? *client : OuterRectOf(dialog_).topLeft();
  // The window system takes the places asked for in order, late.
  const auto found = std::find_if(asked_.begin(), asked_.end(), [&](const AskedPlace& asked) {
    return (by_client ? asked.client : asked.outer) == now;
  });
  if (found == asked_.end()) {
    return true;
  }
  asked_.erase(asked_.begin(), found);
  return false;
}

void CentredOverOwner::TakeSize(QSize size, bool reported) {
  if (!reported) {
    if (sizes_given_.empty() || sizes_given_.back() != size) {
      sizes_given_.push_back(size);
    }
    return;
  }
  // The window system reports the sizes given in order, late; a size never
  // given is the person's (or the window manager's), and is the dialog's
  // own from now on.
  const auto found = std::find(sizes_given_.begin(), sizes_given_.end(), size);
  if (found == sizes_given_.end()) {
    sizes_given_.assign(1, size);
  } else {
    sizes_given_.erase(sizes_given_.begin(), found);
  }
}

bool CentredOverOwner::eventFilter(QObject* watched, QEvent* event) {
  if (watched == owner_ && dialog_.isVisible() && !moved_by_person_) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::WindowStateChange:
        Centre();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

void CentredOverOwner::Centre() {
  const bool over_owner = owner_ != nullptr && owner_->isVisible();
  const QScreen* screen = over_owner ? owner_->screen() : dialog_.screen();
  if (screen == nullptr) {
    return;
  }
  // Centred for the size the dialog was last given: Qt's copy may for a
  // while be a size reported late for an earlier request (a message box
  // lays itself out again once shown, through sizes it does not keep), and
  // the dialog centred for that would stay off centre once the report of
  // its own size came, as that report does not move it. The size is asked
  // again with the place.
  const QSize own = sizes_given_.empty() ? dialog_.size() : sizes_given_.back();
  const QRect area = screen->availableGeometry();
  const QRect over = over_owner ? OuterRectOf(*owner_) : area;
  const QSize size = own.grownBy(FrameMarginsOf(dialog_));
  // Within the screen, the top-left corner first: a dialog higher or wider
  // than the screen keeps its title bar on it.
  const int x = std::max(area.left(), std::min(over.left() + (over.width() - size.width()) / 2,
                                               area.left() + area.width() - size.width()));
  const int y = std::max(area.top(), std::min(over.top() + (over.height() - size.height()) / 2,
                                              area.top() + area.height() - size.height()));
  const QPoint place(x, y);
  MoveOuterToAsShown(dialog_, place, own);
  // The client area goes where the frame the window has or is expected to
  // get leaves it.
  const QMargins frame = FrameMarginsOf(dialog_);
  const AskedPlace asked{place, place + QPoint(frame.left(), frame.top())};
  if (asked_.empty() || asked_.back().outer != asked.outer ||
      asked_.back().client != asked.client) {
    asked_.push_back(asked);
  }
}

}  // namespace captrix
