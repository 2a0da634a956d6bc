#include "shell/tool_dialogs/tool_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>
#include <utility>
#include <vector>

#include "shell/support/menu_titles.h"
#include "shell/support/qt_rect.h"
#include "shell/support/window_frame.h"
#include "shell/support/window_owners.h"
#include "shell/tool_dialogs/first_tool_place.h"
#include "shell/tool_dialogs/owner_menu.h"
#include "shell/tool_dialogs/show_commands.h"
#include "shell/tool_dialogs/std_tool_dialog.h"
#include "shell/tool_dialogs/tool_dialog_state.h"
#include "shell/tool_dialogs/tool_place_beside.h"
#include "shell/tool_dialogs/tool_window_partners.h"

namespace captrix {

TToolDialog::TToolDialog(QWidget* parent, int resource_id, const ToolDialogSettings* settings,
                         std::uint32_t flags)
    : TEDialog(parent, resource_id), flags_(flags) {
  setAttribute(Qt::WA_DeleteOnClose);
  // A small title bar with Close and Minimize; no sizing, no maximising.
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  if ((flags_ & kTdPersistent) != 0 && settings != nullptr) {
    settings_ = settings;
  } else {
    flags_ &= ~kTdPersistent;
  }
  if ((flags_ & kTdPersistent) == 0) {
    flags_ = (flags_ & ~kTdIconic) | kTdVisible;
    return;
  }
  // The persistent ones are the program's tool windows.
  AddPartnerToolWindow(*this);
  if (ReadSetting(settings_->iconic) == 0) {
    flags_ &= ~kTdIconic;
  } else {
    flags_ |= kTdIconic;
  }
  if (ReadSetting(settings_->visible) != 0) {
    flags_ |= kTdVisible;
  } else {
    flags_ &= ~kTdVisible;
  }
}

TToolDialog::~TToolDialog() {
  RemovePartnerToolWindow(*this);
}

template <typename Change>
void TToolDialog::ChangeWindow(Change change) {
  const bool was_changing = changing_window_;
  changing_window_ = true;
  change();
  changing_window_ = was_changing;
}

void TToolDialog::SetupWindow() {
  if (layout() != nullptr) {
    layout()->setSizeConstraint(QLayout::SetFixedSize);
  } else {
    setFixedSize(size());
  }
  if ((flags_ & kTdPersistent) == 0 || settings_ == nullptr) {
    return;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screen_size = screen != nullptr ? screen->geometry().size() : QSize();
  // Made without a place, the window is made at its first place.
  const QPoint creation = testAttribute(Qt::WA_Moved) ? pos() : FirstPlace();
  const std::int32_t y = IsSettingStored(settings_->y_pos)
                             ? ReadSignedSetting(settings_->y_pos)
                             : DefaultToolPosition(creation.y(), screen_size.height());
  const std::int32_t x = IsSettingStored(settings_->x_pos)
                             ? ReadSignedSetting(settings_->x_pos)
                             : DefaultToolPosition(creation.x(), screen_size.width());
  // The stored place is the window's outer top-left corner.
  ChangeWindow([this, x, y] { MoveOuterTo(*this, QPoint(x, y)); });
  placed_ = true;
  UpdateOwnerMenu();
}

QPoint TToolDialog::FirstPlace() {
  const QScreen* on = this->screen();
  if (on == nullptr) {
    return pos();
  }
  SettleSize(*this);
  const QSize outer = OuterRectOf(*this).size();
  const Point place = FirstToolPlace(outer.width(), outer.height(), RectOf(on->availableGeometry()),
                                     FirstPlaceKeepClear());
  return QPoint(place.x, place.y);
}

std::vector<std::vector<Rect>> TToolDialog::FirstPlaceKeepClear() const {
  std::vector<Rect> menu_titles;
  std::vector<Rect> bars;
  // The tool windows are owned by the main window.
  const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  const auto* main_window = qobject_cast<const QMainWindow*>(owner);
  if (main_window != nullptr && main_window->isVisible()) {
    const QRect outer = OuterRectOf(*main_window);
    int bottom = main_window->mapToGlobal(QPoint(0, 0)).y();  // below the title bar
    if (const auto* menu_bar = qobject_cast<const QMenuBar*>(main_window->menuWidget());
        menu_bar != nullptr && menu_bar->isVisible()) {
      bottom = menu_bar->mapToGlobal(QPoint(0, menu_bar->height())).y();
    }
    menu_titles = MenuTitlesOf(*main_window);
    bars.push_back(Rect{outer.left(), outer.top(), outer.left() + outer.width(), bottom});
  }
  // Every other window shown, and the tool windows placed before, which
  // come back where they are when shown.
  std::vector<Rect> windows;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == this || other == owner || other->windowType() == Qt::Popup ||
        other->windowType() == Qt::ToolTip) {
      continue;
    }
    const auto* tool = dynamic_cast<const TToolDialog*>(other);
    if (other->isVisible() || (tool != nullptr && tool->placed_)) {
      windows.push_back(RectOf(OuterRectOf(*other)));
    }
  }
  return {menu_titles, bars, windows};
}

std::vector<const QWidget*> TToolDialog::DialogsServedThrough(const QWidget& served) const {
  std::vector<const QWidget*> dialogs;
  const auto add = [this, &served, &dialogs](const QWidget* window) {
    if (window == nullptr || window == this || window == &served ||
        qobject_cast<const QDialog*>(window) == nullptr || !window->isVisible() ||
        std::find(dialogs.begin(), dialogs.end(), window) != dialogs.end()) {
      return false;
    }
    dialogs.push_back(window);
    return true;
  };
  // The dialogs a tool window's clients are in (the effect's dialog linked
  // to the 4-Point Gradient window), then the owners of each in turn.
  if (const auto* tool = dynamic_cast<const TStdToolDialog*>(&served)) {
    for (const QWidget* client : tool->Clients()) {
      add(client->window());
    }
  }
  for (std::size_t next = 0; next <= dialogs.size(); ++next) {
    const QWidget& from = next == 0 ? served : *dialogs[next - 1];
    const QWidget* owner = OwnerOf(from);
    while (add(owner)) {
      owner = OwnerOf(*owner);
    }
  }
  return dialogs;
}

void TToolDialog::PlaceBesideDialogOf(const QWidget* client) {
  // The window served: an effect's dialog, or a tool window (one whose
  // client is an effect's dialog).
  const QWidget* served = client != nullptr ? client->window() : nullptr;
  if (served == nullptr || served == this || !served->isVisible() ||
      qobject_cast<const QDialog*>(served) == nullptr) {
    return;
  }
  const QScreen* on = served->screen();
  if (on == nullptr) {
    return;
  }
  const std::vector<const QWidget*> owners = DialogsServedThrough(*served);
  SettleSize(*this);
  const QRect outer = OuterRectOf(*this);
  const Rect dialog = RectOf(OuterRectOf(*served));
  // Where it stands it stays, unless it covers what it serves or a dialog
  // that one belongs to (and their buttons, the Effects List's OK).
  const bool covers = Overlaps(RectOf(outer), dialog) ||
                      std::any_of(owners.begin(), owners.end(), [&outer](const QWidget* owner) {
                        return Overlaps(RectOf(outer), RectOf(OuterRectOf(*owner)));
                      });
  if (!covers) {
    return;
  }
  // Never over the box that opened it (the one clicked, under the
  // pointer), nor the main window's menu titles, nor the buttons of the
  // dialogs it belongs to (the Effects List), where a place spares them;
  // then clear of the dialog, of those dialogs and of what a first place
  // keeps clear of.
  const auto global_rect = [](const QWidget& widget) {
    return RectOf(QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()));
  };
  std::vector<std::vector<Rect>> first_keep_clear = FirstPlaceKeepClear();
  std::vector<std::vector<Rect>> spared(3);
  spared[1] = std::move(first_keep_clear.front());
  if (const QWidget* box = QApplication::widgetAt(QCursor::pos());
      box != nullptr && box != served && box->window() == served) {
    spared.front().push_back(global_rect(*box));
  }
  std::vector<std::vector<Rect>> keep_clear(1);
  for (const QWidget* owner : owners) {
    keep_clear.front().push_back(RectOf(OuterRectOf(*owner)));
    for (const QAbstractButton* button : owner->findChildren<const QAbstractButton*>()) {
      if (button->isVisible()) {
        spared.back().push_back(global_rect(*button));
      }
    }
  }
  for (auto group = first_keep_clear.begin() + 1; group != first_keep_clear.end(); ++group) {
    keep_clear.push_back(std::move(*group));
  }
  const Point place = ToolPlaceBeside(outer.width(), outer.height(), dialog,
                                      RectOf(on->availableGeometry()), keep_clear, spared);
  ChangeWindow([this, place] { MoveOuterTo(*this, QPoint(place.x, place.y)); });
  placed_ = true;
}

void TToolDialog::ShowWindow(int show_command) {
  Create();
  TrackShowCommand(show_command);
  ChangeWindow([this, show_command] {
    switch (show_command) {
      case kSwHide:
        hide();
        break;
      case kSwShowNormal:
      case kSwShowDefault:
        showNormal();
        raise();
        activateWindow();
        break;
      case kSwShow:
        show();
        raise();
        activateWindow();
        break;
      case kSwShowNoActivate:
      case kSwShowNa:
        setAttribute(Qt::WA_ShowWithoutActivating);
        if (show_command == kSwShowNoActivate) {
          showNormal();
        } else {
          show();
        }
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
      case kSwShowMinimized:
      case kSwMinimize:
      case kSwShowMinNoActive:
        showMinimized();
        break;
      case kSwMaximize:
        showMaximized();
        break;
      case kSwRestore:
        showNormal();
        break;
      default:
        break;
    }
  });
}

void TToolDialog::ShowByFlags(int flags) {
  ShowWindow((flags & kShowActivated) != 0 ? kSwShowNormal : kSwShowMinimized);
}

void TToolDialog::TrackShowCommand(int show_command) {
  switch (ShowEffectOf(show_command)) {
    case ShowEffect::kShow:
      SetOwnerMenuForm(false);
      flags_ = FlagsAfterShowCommand(flags_, show_command);
      NormalizePlacement();
      break;
    case ShowEffect::kMinimize:
      flags_ = FlagsAfterShowCommand(flags_, show_command);
      NormalizePlacement();
      SetOwnerMenuForm(true);
      break;
    case ShowEffect::kHide:
      SetOwnerMenuForm(true);
      flags_ = FlagsAfterShowCommand(flags_, show_command);
      break;
    case ShowEffect::kNone:
      break;
  }
}

void TToolDialog::SysCommand(int sys_command) {
  if (!EvSysCommand(sys_command)) {
    return;
  }
  switch (sys_command) {
    case kScMinimize:
      ChangeWindow([this] { showMinimized(); });
      break;
    case kScRestore:
      ChangeWindow([this] { showNormal(); });
      break;
    case kScClose:
      close();
      break;
    default:
      break;
  }
}

bool TToolDialog::EvSysCommand(int sys_command) {
  switch (sys_command) {
    case kScMinimize:
      SetOwnerMenuForm(true);
      flags_ = FlagsAfterSysCommand(flags_, sys_command);
      NormalizePlacement();
      return true;
    case kScRestore:
      SetOwnerMenuForm(false);
      flags_ = FlagsAfterSysCommand(flags_, sys_command);
      NormalizePlacement();
      return true;
    case kScClose:
      if ((flags_ & kTdCloseHides) != 0) {
        ShowWindow(kSwHide);
        return false;
      }
      return true;
    default:
      return true;
  }
}

bool TToolDialog::NormalizePlacement() {
  const QScreen* on = screen();
  if (on == nullptr) {
    return false;
  }
  // The whole window, title bar included, is kept on the screen.
  const QRect outer = OuterRectOf(*this);
  const Rect normal = captrix::NormalizePlacement(
      RectOf(outer), Rect{0, 0, outer.width(), outer.height()}, RectOf(on->availableGeometry()));
  if (normal.left != outer.left() || normal.top != outer.top()) {
    ChangeWindow([this, &normal] { MoveOuterTo(*this, QPoint(normal.left, normal.top)); });
  }
  return true;
}

void TToolDialog::SaveSettings() {
  if ((flags_ & kTdPersistent) == 0 || settings_ == nullptr) {
    return;
  }
  if ((flags_ & kTdIconic) != 0) {
    NormalizePlacement();
  }
  const QPoint at = OuterRectOf(*this).topLeft();
  WriteSignedSetting(settings_->x_pos, at.x());
  WriteSignedSetting(settings_->y_pos, at.y());
  WriteSetting(settings_->iconic, (flags_ & kTdIconic) != 0 ? 1u : 0u);
  WriteSetting(settings_->visible, (flags_ & kTdVisible) != 0 ? 1u : 0u);
}

void TToolDialog::UpdateMenuItemText() {
  SetOwnerMenuForm((flags_ & kTdVisible) == 0);
}

void TToolDialog::SetOwnerMenuForm(bool show_form) {
  if ((flags_ & kTdOwnerMenu) == 0) {
    return;
  }
  // The tool windows are owned by the main window.
  auto* main_window =
      qobject_cast<QMainWindow*>(parentWidget() != nullptr ? parentWidget()->window() : nullptr);
  if (show_form) {
    SwitchMenuItem(main_window, GetHideMenuId(), GetShowMenuId(), GetShowMenuText());
  } else {
    SwitchMenuItem(main_window, GetShowMenuId(), GetHideMenuId(), GetHideMenuText());
  }
}

void TToolDialog::Destroy(int /*result*/) {
  if (destroyed_) {
    return;
  }
  destroyed_ = true;
  SetOwnerMenuForm(true);
  SaveSettings();
  flags_ &= ~kTdVisible;
}

void TToolDialog::done(int result) {
  Destroy(result);
  QDialog::done(result);
}

void TToolDialog::closeEvent(QCloseEvent* event) {
  // A close from the title bar is its Close command first; any other close
  // ends the window. QDialog's own handling (a rejection) is not wanted.
  if (!destroyed_ && event->spontaneous() && !EvSysCommand(kScClose)) {
    event->ignore();
    return;
  }
  Destroy(result());
  event->accept();
}

bool TToolDialog::event(QEvent* event) {
  // Placed before the window manager framed it, the window is held on the
  // screen again with its own frame once it shows (a window framed while
  // still hidden, once it is shown).
  if (isVisible() && !isMinimized() && framing_.JustFramed(*this, *event)) {
    NormalizePlacement();
  }
  return TEDialog::event(event);
}

void TToolDialog::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && !ChangingWindow()) {
    if (isMinimized() && (flags_ & kTdIconic) == 0) {
      EvSysCommand(kScMinimize);
    } else if (!isMinimized() && (flags_ & kTdIconic) != 0 && isVisible()) {
      EvSysCommand(kScRestore);
    }
  }
  TEDialog::changeEvent(event);
}

void TToolDialog::showEvent(QShowEvent* event) {
  TEDialog::showEvent(event);
  FollowPartnerHost(*this);
  if (!event->spontaneous() && !ChangingWindow()) {
    TrackShowCommand(isMinimized() ? kSwShowMinimized : kSwShow);
  }
}

void TToolDialog::hideEvent(QHideEvent* event) {
  if (!event->spontaneous() && !ChangingWindow()) {
    TrackShowCommand(kSwHide);
  }
  TEDialog::hideEvent(event);
}

}  // namespace captrix
