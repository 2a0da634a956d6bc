#pragma once

#include <QObject>

class QLabel;
class QStatusBar;

namespace captrix {

// The status bar's indicators of Caps Lock, Num Lock and overtype. The
// lock keys are read from the keyboard's lights where the window system
// tells them (X11); elsewhere they follow the presses of the two keys seen
// by the program, starting off. Overtype flips with each Insert pressed
// alone, as the status bar of the window library keeps it. They are read
// again at every key and whenever the program's window becomes active.
// User-interface thread only.
class KeyIndicators final : public QObject {
 public:
  // Adds the three indicators to `bar`, and watches the application.
  explicit KeyIndicators(QStatusBar& bar);
  ~KeyIndicators() override;
  KeyIndicators(const KeyIndicators&) = delete;
  KeyIndicators& operator=(const KeyIndicators&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Reads the lock keys from the window system, when it tells them.
  void ReadLockKeys();
  void Show();

  QLabel* caps_label_;  // children of the status bar
  QLabel* num_label_;
  QLabel* overtype_label_;
  bool caps_lock_ = false;
  bool num_lock_ = false;
  bool overtype_ = false;
};

}  // namespace captrix
