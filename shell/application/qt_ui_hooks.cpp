/*
 * Maps the engine's message-box style bits, window-position flags and key codes onto Qt Widgets. A
 * message box gets its parent from OwnerFor, its icon and buttons from the style bits, and its
 * placement from CentredMessageBox; the button pressed is turned back into the engine's id. Status
 * text keeps the shown text and its whole text, and the whole text is the status bar's tooltip
 * only while the bar shows that same text. The wait cursor is counted, so nested requests need
 * matching releases.
 */
#include "shell/application/qt_ui_hooks.h"

#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <QWidget>

#include "shell/frame/main_frame.h"
#include "shell/support/centred_over_owner.h"
#include "shell/support/modal_frame.h"
#include "shell/support/qt_text.h"
#include "shell/support/window_owners.h"

namespace captrix {
namespace {

// Only the icon bits count; any other value gives a box with no icon.
QMessageBox::Icon IconOf(unsigned style) {
  switch (style & mb::kIconMask) {
    case mb::kIconError:
      return QMessageBox::Critical;
    case mb::kIconQuestion:
      return QMessageBox::Question;
    case mb::kIconExclamation:
      return QMessageBox::Warning;
    case mb::kIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

struct ButtonChoice {
  QMessageBox::StandardButton button;
  int id;
};

// The order matters: with two or more buttons, the last one is the answer for a box closed without
// a button (Cancel for kYesNoCancel, No for kYesNo). An unknown button set gives OK alone.
std::vector<ButtonChoice> ButtonsOf(unsigned style) {
  switch (style & mb::kButtonsMask) {
    case mb::kOkCancel:
      return {{QMessageBox::Ok, mb::kIdOk}, {QMessageBox::Cancel, mb::kIdCancel}};
    case mb::kAbortRetryIgnore:
      return {{QMessageBox::Abort, mb::kIdAbort},
              {QMessageBox::Retry, mb::kIdRetry},
              {QMessageBox::Ignore, mb::kIdIgnore}};
    case mb::kYesNoCancel:
      return {{QMessageBox::Yes, mb::kIdYes},
              {QMessageBox::No, mb::kIdNo},
              {QMessageBox::Cancel, mb::kIdCancel}};
    case mb::kYesNo:
      return {{QMessageBox::Yes, mb::kIdYes}, {QMessageBox::No, mb::kIdNo}};
    case mb::kRetryCancel:
      return {{QMessageBox::Retry, mb::kIdRetry}, {QMessageBox::Cancel, mb::kIdCancel}};
    default:
      return {{QMessageBox::Ok, mb::kIdOk}};
  }
}

}  // namespace

// A handle is the widget's address, and WidgetOf casts it back; neither checks that the widget
// still exists.
WindowHandle HandleOf(QWidget* widget) {
  return reinterpret_cast<WindowHandle>(widget);
}

QWidget* WidgetOf(WindowHandle handle) {
  return reinterpret_cast<QWidget*>(handle);
}

// Falls back from the given owner to the active owner, then to the first visible top-level window
// whose object name is the main window's class name. Null when none matches, so the box has no
// parent.
QWidget* OwnerFor(WindowHandle owner) {
  if (owner != nullptr) {
    return WidgetOf(owner);
  }
  if (QWidget* active = ActiveOwner(); active != nullptr) {
    return active;
  }
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->objectName() == QLatin1String(kMainWindowClassName)) {
      return window;
    }
  }
  return nullptr;
}

namespace {

// A message box centred over its owner, wholly on the screen. Qt's own
// placement works out where the frame should go but puts the client area
// there, so a box it held against the screen's top edge (taller than the
// room above and below the middle of its owner) came with its title bar
// above the screen; nor did it follow an owner still taking its place.
class CentredMessageBox final : public QMessageBox {
 public:
  CentredMessageBox(Icon icon, const QString& caption, const QString& text, QWidget* parent)
      : QMessageBox(icon, caption, text, QMessageBox::NoButton, parent) {}

 protected:
  // The centring helper sees every event before the box handles it.
  bool event(QEvent* event) override {
    centring_.Event(*event);
    return QMessageBox::event(event);
  }
  // The helper is told only after the base class has handled the show.
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    centring_.Shown();
  }

 private:
  CentredOverOwner centring_{*this};
};

}  // namespace

int QtUiHooks::ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                              unsigned style) {
  QWidget* parent = OwnerFor(owner);
  CentredMessageBox box(IconOf(style), ToQString(caption), ToQString(text), parent);
  const std::vector<ButtonChoice> buttons = ButtonsOf(style);
  // All the buttons go into one flag set, because setStandardButtons replaces any earlier set.
  QMessageBox::StandardButtons all;
  for (const ButtonChoice& choice : buttons) {
    all |= choice.button;
  }
  box.setStandardButtons(all);
  // If no button carries the style's default id, Qt's own default button stays.
  const int default_id = mb::DefaultButton(style);
  for (const ButtonChoice& choice : buttons) {
    if (choice.id == default_id) {
      box.setDefaultButton(choice.button);
    }
  }
  // The frame of every modal dialog of the program, whatever the box
  // would have by itself.
  FixModalFrame(box);
  const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const ButtonChoice& choice : buttons) {
    if (choice.button == pressed) {
      return choice.id;
    }
  }
  // Closed without a button: the box's escape answer.
  return buttons.size() > 1 ? buttons.back().id : mb::kIdOk;
}

void QtUiHooks::Beep(unsigned) {
  QApplication::beep();
}

void QtUiHooks::SetStatusBar(QStatusBar* status_bar) {
  status_bar_ = status_bar;
  if (status_bar != nullptr) {
    // A message of the status bar's own (a menu item's tip) has no whole
    // text of ours.
    QObject::connect(status_bar, &QStatusBar::messageChanged, status_bar,
                     [this, status_bar](const QString& message) {
                       status_bar->setToolTip(message == shown_text_ ? whole_text_ : QString());
                     });
  }
}

void QtUiHooks::ShowStatusText(std::string_view text) {
  shown_text_ = ToQString(text);
  // Clears the previous whole text so that it never becomes the tooltip for the new message.
  whole_text_.clear();
  if (status_bar_) {
    status_bar_->setToolTip(QString());
    status_bar_->showMessage(shown_text_);
  }
}

void QtUiHooks::ShowWholeStatusText(std::string_view whole) {
  whole_text_ = ToQString(whole);
  // Once the bar shows another message, the whole text is kept but not used as the tooltip.
  if (status_bar_ && status_bar_->currentMessage() == shown_text_) {
    status_bar_->setToolTip(whole_text_);
  }
}

void QtUiHooks::UpdateStatusBar() {
  if (status_bar_) {
    status_bar_->repaint();
  }
}

void QtUiHooks::SetWaitCursor(bool waiting) {
  if (waiting) {
    // Only the first of any nested true calls sets the cursor. For true, true, false the wait
    // cursor stays; the next false restores it. A false at depth 0 is ignored.
    if (wait_depth_++ == 0) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    }
  } else if (wait_depth_ > 0 && --wait_depth_ == 0) {
    QApplication::restoreOverrideCursor();
  }
}

void QtUiHooks::PostToUiThread(std::function<void()> task) {
  // The task is queued on the application object, so it runs in the event loop of the
  // user-interface thread.
  QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
}

void QtUiHooks::SetWindowPosition(WindowHandle window, int x, int y, int width, int height,
                                  unsigned flags) {
  QWidget* widget = WidgetOf(window);
  if (widget == nullptr) {
    return;
  }
  // Each flag skips one step. For example, kNoSize|kNoZOrder only moves and activates the window.
  if ((flags & swp::kNoMove) == 0) {
    widget->move(x, y);
  }
  if ((flags & swp::kNoSize) == 0) {
    widget->resize(width, height);
  }
  if ((flags & swp::kNoZOrder) == 0) {
    widget->raise();
  }
  if ((flags & swp::kNoActivate) == 0) {
    widget->activateWindow();
  }
}

bool QtUiHooks::IsKeyHeld(unsigned key) {
  const Qt::KeyboardModifiers held = QApplication::keyboardModifiers();
  switch (key) {
    case vk::kShift:
      return held.testFlag(Qt::ShiftModifier);
    case vk::kControl:
      return held.testFlag(Qt::ControlModifier);
    // Keys other than Shift and Ctrl always answer false.
    default:
      return false;
  }
}

}  // namespace captrix
