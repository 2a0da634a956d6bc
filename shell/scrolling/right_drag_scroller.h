#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

class QAbstractScrollArea;

namespace captrix {

// Scrolls a scroll area toward the pointer while the right button is held
// outside its client area: it grabs the mouse of the area's viewport and
// steps on a timer until it is stopped. The owner feeds it the pointer
// positions and stops it when the button is released. User-interface
// thread only.
class RightDragScroller final : public QObject {
 public:
  explicit RightDragScroller(QAbstractScrollArea* area);
  ~RightDragScroller() override;

  bool Active() const { return timer_.isActive(); }
  // Starts at viewport point `pointer`.
  void Start(QPoint pointer);
  // The pointer moved to viewport point `pointer`.
  void Track(QPoint pointer) { pointer_ = pointer; }
  void Stop();

  // One step toward the pointer (what the timer runs).
  void Step();

 private:
  QAbstractScrollArea* area_;
  QTimer timer_;
  QPoint pointer_;
};

}  // namespace captrix
