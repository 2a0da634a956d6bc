#pragma once

#include <QDockWidget>

class QMainWindow;
class QToolBar;

namespace captrix {

// The window of a docking toolbar: a tool bar in a dock widget of the main
// window, so that it docks at any of the four edges or floats at a given
// place. Docked at the top or bottom it lies horizontally with a grip at
// its left; at the left or right, vertically. Floating, its caption has a
// close box, and closing there first records where it floated.
// User-interface thread only.
class ToolbarDock final : public QDockWidget {
 public:
  // A child of `frame`, titled `title`, not yet placed.
  ToolbarDock(const QString& title, QMainWindow* frame);

  QToolBar* Bar() const { return bar_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Features and orientation for where the bar now stands.
  void FollowPlace();

  QMainWindow* frame_;
  QToolBar* bar_;  // a child of this window
};

}  // namespace captrix
