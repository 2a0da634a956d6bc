#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMargins>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "shell/help/help_placement.h"
#include "shell/help/help_window.h"
#include "shell/support/qt_rect.h"
#include "shell/support/window_frame.h"
#include "shell/support/window_owners.h"

// Where the program puts the help window: beside the window it explains,
// clear of the windows a person works with.

namespace captrix {
namespace {

// How often the window, once shown, is placed again when the window
// manager has put it partly off the screen: enough for its frame to
// settle, never a loop against it.
constexpr int kPlaceChecks = 3;

// The dialogs shown that `explained` belongs to, the nearest first: its
// owner's and theirs in turn, or the modal dialog a tool window serves as
// its transient window.
std::vector<const QWidget*> OwnersOf(const QWidget& explained) {
  std::vector<const QWidget*> owners;
  for (const QWidget* owner = OwnerOf(explained);
       owner != nullptr && qobject_cast<const QDialog*>(owner) != nullptr && owner->isVisible() &&
       std::find(owners.begin(), owners.end(), owner) == owners.end();
       owner = OwnerOf(*owner)) {
    owners.push_back(owner);
  }
  return owners;
}

// A widget's rectangle on the screen.
Rect GlobalRectOf(const QWidget& widget) {
  return RectOf(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
}

// What a person works with in `window`: its title bar and every button and
// field shown, or, of a main window, its title bar, menu bar and toolbars.
void AddControlsOf(const QWidget& window, std::vector<Rect>& controls) {
  const QRect outer = OuterRectOf(window);
  const int client_top = window.mapToGlobal(QPoint(0, 0)).y();
  if (client_top > outer.top()) {
    controls.push_back(
        RectOf(QRect(outer.left(), outer.top(), outer.width(), client_top - outer.top())));
  }
  const auto add_shown = [&](const QWidget* widget) {
    if (widget != nullptr && widget->isVisible()) {
      controls.push_back(GlobalRectOf(*widget));
    }
  };
  if (const auto* main = qobject_cast<const QMainWindow*>(&window)) {
    add_shown(main->menuWidget());
    for (const QToolBar* bar : main->findChildren<const QToolBar*>()) {
      add_shown(bar);
    }
    return;
  }
  for (const QWidget* child : window.findChildren<const QWidget*>()) {
    if (qobject_cast<const QAbstractButton*>(child) != nullptr ||
        qobject_cast<const QLineEdit*>(child) != nullptr ||
        qobject_cast<const QAbstractSpinBox*>(child) != nullptr ||
        qobject_cast<const QComboBox*>(child) != nullptr ||
        qobject_cast<const QAbstractItemView*>(child) != nullptr ||
        (qobject_cast<const QAbstractSlider*>(child) != nullptr &&
         qobject_cast<const QScrollBar*>(child) == nullptr)) {
      add_shown(child);
    }
  }
}

}  // namespace

void HelpWindow::Present(const QWidget* explained) {
  if (isMinimized()) {
    showNormal();
  }
  KeepPersonsSize();
  // A window of the help's own (a pop-up of it) is explained as the help
  // is: the help cannot stay above a window it owns.
  if (explained != nullptr && IsOwnedBy(*explained, *this)) {
    explained = this;
  }
  // Placed before its native window is made, which then appears where it
  // was placed.
  if (explained != nullptr && explained != this) {
    explained_ = explained;
    PlaceBeside(*explained);
    // Above the explained window, the main window too: a click into it
    // would otherwise hide the help behind it.
    BeTransientFor(explained->window());
  } else {
    BeTransientFor(ModalDialog());
  }
  KeepAboveTheModalDialog();
  place_checks_ = kPlaceChecks;
  show();
  TellTheWindowManagerItsOwner();
  raise();
  activateWindow();
}

void HelpWindow::PlaceBeside(const QWidget& explained) {
  const QScreen* screen = explained.screen();
  if (screen == nullptr) {
    return;
  }
  const QMargins frame = FrameMarginsOf(*this);
  HoldLeastSize(frame);
  HelpPlacement placement;
  placement.explained = RectOf(StandingRectOf(explained));
  // The main window's work area may be covered, its menu bar and toolbars
  // not.
  if (const auto* main = qobject_cast<const QMainWindow*>(&explained);
      main != nullptr && main->centralWidget() != nullptr) {
    const QWidget* work = main->centralWidget();
    placement.open = RectOf(QRect(work->mapToGlobal(QPoint(0, 0)), work->size()));
    // The regions' windows there are worked in beside the help; one
    // maximised fills the work area, which then has no room beside it.
    if (const auto* area = qobject_cast<const QMdiArea*>(work)) {
      for (const QMdiSubWindow* sub : area->subWindowList()) {
        if (sub->isVisible() && !sub->isMinimized() && !sub->isMaximized()) {
          placement.in_use.push_back(GlobalRectOf(*sub));
        }
      }
    }
  }
  // The dialogs it belongs to, and then the tool windows shown, are kept
  // clear too.
  const std::vector<const QWidget*> owners = OwnersOf(explained);
  for (const QWidget* owner : owners) {
    placement.owners.push_back(RectOf(StandingRectOf(*owner)));
  }
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowType() == Qt::Tool && window->isVisible() && !window->isMinimized() &&
        window != this && window != &explained &&
        std::find(owners.begin(), owners.end(), window) == owners.end()) {
      placement.tools.push_back(RectOf(StandingRectOf(*window)));
    }
  }
  // What a person works with there, and the main window's menus and
  // toolbars, covered the fewest where the help must cover something.
  AddControlsOf(*explained.window(), placement.controls.explained);
  for (const QWidget* owner : owners) {
    AddControlsOf(*owner, placement.controls.owners);
  }
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window != this && window->isVisible() && !window->isMinimized() &&
        window != explained.window() &&
        std::find(owners.begin(), owners.end(), window) == owners.end() &&
        (window->windowType() == Qt::Tool || qobject_cast<const QMainWindow*>(window) != nullptr)) {
      AddControlsOf(*window, placement.controls.others);
    }
  }
  const QSize wanted = wanted_size_.grownBy(frame);
  placement.wanted = {wanted.width(), wanted.height()};
  placement.screen = RectOf(screen->availableGeometry());
  // Never less than the window can be made in the arrangement its width
  // gives it: Qt would make it more, past the screen's edge.
  const auto least_for = [&](int width) {
    ArrangeFor(width - frame.left() - frame.right());
    if (layout() != nullptr) {
      layout()->activate();
    }
    const QSize own = minimumSizeHint().expandedTo(minimumSize()).grownBy(frame);
    return HelpSize{std::max(own.width(), kHelpMinimumWidth),
                    std::max(own.height(), kHelpMinimumHeight)};
  };
  placement.least = least_for(kHelpMinimumWidth);
  Rect place = PlaceHelp(placement);
  const auto holds = [](const Rect& rect, HelpSize least) {
    return rect.Width() >= least.width && rect.Height() >= least.height;
  };
  if (const HelpSize least = least_for(place.Width()); !holds(place, least)) {
    // The tabs beside the page need more room than the room found: folded,
    // the page among the tabs, the window holds less and still fits there.
    HelpPlacement folded = placement;
    const int folded_width = kHelpSideBySideWidth - 1 + frame.left() + frame.right();
    folded.wanted.width = std::min(folded.wanted.width, folded_width);
    folded.least = least_for(std::min(place.Width(), folded_width));
    if (const Rect folded_place = PlaceHelp(folded); holds(folded_place, folded.least)) {
      place = folded_place;
    } else {
      placement.least = least;
      place = PlaceHelp(placement);
    }
    ArrangeFor(place.Width() - frame.left() - frame.right());
  }
  {
    const QScopedValueRollback placing(placing_, true);
    SetOuterRect(*this, ToQRect(place));
  }
  placed_rect_ = ToQRect(place);
  placed_size_ = size();
  placed_unframed_ = !IsFramed(*this);
}

void HelpWindow::HoldLeastSize(const QMargins& frame) {
  setMinimumSize(QSize(kHelpMinimumWidth, kHelpMinimumHeight).shrunkBy(frame));
}

void HelpWindow::KeepPersonsSize() {
  // Read when asked for, not as sizes came: the window system may report a
  // size it had before the program's last one.
  if (size() == placed_size_ ||
      (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
    return;
  }
  wanted_size_ = size();
  placed_size_ = size();
  WriteSetting(kHelpWindowWidth, static_cast<std::uint32_t>(wanted_size_.width()));
  WriteSetting(kHelpWindowHeight, static_cast<std::uint32_t>(wanted_size_.height()));
}

void HelpWindow::hideEvent(QHideEvent* event) {
  // Closed by the person: its size is read while it is still the one
  // shown.
  KeepPersonsSize();
  hand_over_.Stop();
  QMainWindow::hideEvent(event);
}

}  // namespace captrix
