#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class QWindow;

namespace captrix {

// The focus a closed window had, on its way from the help to the window
// that takes over. The window manager hands a closed window's focus to a
// window of its choosing (often the help, focused last), and may do so
// after the program's own hand-over has landed: until the person next
// presses a key or a button in the program, the focus that reaches the
// help goes on to the window that took over. A press in the help itself
// gives it the focus, and so does one on its title bar or border, which
// only the window manager sees: the focus that reaches the help with the
// pointer there stays. User-interface thread only.
class FocusHandOver final : public QObject {
 public:
  explicit FocusHandOver(QWidget& help);

  // Hands the focus to `to`, and to it again whenever it reaches the help
  // while the hand-over lasts.
  void Start(QWidget& to);
  void Stop();

  // As the focus moves to `focused`: true where it reached the help during
  // the hand-over and was passed on.
  bool PassOn(const QWindow* focused);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& help_;
  QPointer<QWidget> to_;
};

}  // namespace captrix
