#pragma once

#include <optional>

#include "engine/core/geometry.h"

class QMdiSubWindow;
class QWidget;

namespace captrix {

// Where a document window's MDI child stands, as the document file readers
// ask through FrameHost: a place asked for before the MDI client framed the
// window is kept until the window is first shown in its child.
// User-interface thread only.
class MdiChildPlacement {
 public:
  explicit MdiChildPlacement(QWidget& document) : document_(document) {}

  // The MDI child around the document window, null before there is one.
  QMdiSubWindow* Frame() const;
  bool IsMaximized() const;
  // The child's rectangle in the MDI client (right = x + width); none
  // without a child.
  std::optional<Rect> FrameRect() const;

  // Moves and sizes the child; an empty rectangle (a file written without
  // a frame) leaves the MDI client's place.
  void MoveFrame(const Rect& rect);
  void Show();
  // Closes the child once the current event is done.
  void CloseLater();
  // The child is made and not shown yet, and it will show normal: a place
  // asked for before is taken now.
  void Framed();
  // The document window is shown: a place asked for before is taken now,
  // unless the child is maximised.
  void Shown();

 private:
  QWidget& document_;
  std::optional<Rect> pending_rect_;
};

}  // namespace captrix
