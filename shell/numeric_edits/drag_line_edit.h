#pragma once

#include <QLineEdit>
#include <functional>

namespace captrix {

// The text field inside a numeric edit. It passes right-button presses,
// moves and releases to its edit (which drags digits with them) instead of
// opening a context menu, and knows where its text starts.
// User-interface thread only.
class DragLineEdit final : public QLineEdit {
 public:
  struct Handlers {
    std::function<void(QPoint)> right_pressed;
    // True when the move was taken by a drag.
    std::function<bool(QPoint)> moved;
    std::function<void()> right_released;
  };

  DragLineEdit(QWidget* parent, Handlers handlers);

  // The x of the left edge of the first character, in this widget.
  int TextLeft() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  Handlers handlers_;
};

}  // namespace captrix
