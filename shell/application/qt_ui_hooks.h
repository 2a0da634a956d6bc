#pragma once

#include <QPointer>
#include <QStatusBar>

#include "platform/services/ui_hooks.h"

class QWidget;

namespace captrix {

// The handle of a widget as the engine and the document model pass it.
WindowHandle HandleOf(QWidget* widget);
// The widget of a handle (null for null).
QWidget* WidgetOf(WindowHandle handle);
// The window a message box or dialog asked for with `owner` belongs to:
// that one; for none the active window (ActiveOwner: never the help), else
// the program's main window shown. At start-up no window is active yet
// (the window manager has not given one the focus), and a box without a
// parent came up at a corner of the screen, partly off it.
QWidget* OwnerFor(WindowHandle owner);

// The user-interface hooks over Qt Widgets: modal message boxes on the
// active window, the system beep, the main window's status bar, the wait
// cursor and queued calls. User-interface thread only, except
// PostToUiThread, which any thread may call.
class QtUiHooks final : public UiHooks {
 public:
  // The status bar that shows the status text (null: none).
  void SetStatusBar(QStatusBar* status_bar);

  int ShowMessageBox(WindowHandle owner, std::string_view text, std::string_view caption,
                     unsigned style) override;
  void Beep(unsigned kind) override;
  void ShowStatusText(std::string_view text) override;
  void ShowWholeStatusText(std::string_view whole) override;
  void UpdateStatusBar() override;
  void SetWaitCursor(bool waiting) override;
  void PostToUiThread(std::function<void()> task) override;
  void SetWindowPosition(WindowHandle window, int x, int y, int width, int height,
                         unsigned flags) override;
  // Shift and Ctrl as the key event now handled carried them.
  bool IsKeyHeld(unsigned key) override;

 private:
  QPointer<QStatusBar> status_bar_;
  // The text last shown through ShowStatusText and the whole of it: the
  // status bar's tooltip while it shows that text.
  QString shown_text_;
  QString whole_text_;
  int wait_depth_ = 0;
};

}  // namespace captrix
