#include "shell/support/window_owners.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "shell/support/window_frame.h"
#include "shell/support/window_place_x11.h"

namespace captrix {
namespace {

constexpr char kOwnsNoWindows[] = "captrixOwnsNoWindows";

bool OwnsNoWindows(const QWidget& window) {
  return window.property(kOwnsNoWindows).toBool();
}

// The steps a walk up the owners takes at most: one per top-level window,
// so that it ends even where a loop was made behind the program's back.
qsizetype MostOwners() {
  return QApplication::topLevelWidgets().size() + 1;
}

}  // namespace

QWidget* TopLevelOf(const QWindow* window) {
  if (window == nullptr) {
    return nullptr;
  }
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->windowHandle() == window) {
      return widget;
    }
  }
  return nullptr;
}

QWidget* OwnerOf(const QWidget& window) {
  if (const QWindow* handle = window.windowHandle();
      handle != nullptr && handle->transientParent() != nullptr) {
    return TopLevelOf(handle->transientParent());
  }
  QWidget* parent = window.window()->parentWidget();
  return parent != nullptr ? parent->window() : nullptr;
}

bool IsOwnedBy(const QWidget& window, const QWidget& owner) {
  const QWidget* step = window.window();
  for (qsizetype steps = MostOwners(); step != nullptr && steps > 0; --steps) {
    if (step == owner.window()) {
      return true;
    }
    step = OwnerOf(*step);
  }
  return false;
}

QWidget* OwnerWithoutLoop(const QWidget& window, QWidget* wanted) {
  return wanted != nullptr && !IsOwnedBy(*wanted, window) ? wanted : nullptr;
}

void RaiseWithOwnedWindows(QWidget& owner) {
  owner.raise();
  if (IsFramed(owner)) {
    return;
  }
  std::vector<QWindow*> owned;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != &owner && window->isVisible() && window->windowHandle() != nullptr &&
        IsOwnedBy(*window, owner)) {
      owned.push_back(window->windowHandle());
    }
  }
  for (QWindow* window : StackedBottomToTop(owned)) {
    window->raise();
  }
}

void OwnNoWindows(QWidget& window) {
  window.setProperty(kOwnsNoWindows, true);
}

QWidget* ActiveOwner() {
  QWidget* owner = QApplication::activeWindow();
  // The last window up the owners that owns none is passed over, and so is
  // every window it owns.
  QWidget* step = owner;
  for (qsizetype steps = MostOwners(); step != nullptr && steps > 0; --steps) {
    QWidget* next = OwnerOf(*step);
    if (OwnsNoWindows(*step)) {
      owner = next;
    }
    step = next;
  }
  return owner != nullptr && owner->isVisible() ? owner : nullptr;
}

}  // namespace captrix
