#pragma once

#include <QPoint>

#include "shell/scrolling/e_scroll_window.h"

namespace captrix {

class TTreeRegionWindow;

// The scrolling host of one region canvas, the client of the region's
// frame. Besides scrolling a canvas larger than its client area it keeps a
// smaller canvas centred (at a negative offset too, when only one side is
// larger), scrolls a canvas point or rectangle into view, and hands the
// mouse events that land on its margin to the canvas in the canvas's own
// coordinates, so that a drag can start beside the region. The mouse wheel
// scrolls it, over the canvas as over the margin: up and down vertically,
// with Shift sideways, by the platform's lines a notch of line steps.
// User-interface thread only.
class TRScrollWindow : public TEScrollWindow {
 public:
  // Takes `canvas` into its viewport; the canvas keeps its own size.
  explicit TRScrollWindow(QWidget* parent, TTreeRegionWindow* canvas);

  // The region canvas, null once it is gone.
  TTreeRegionWindow* RegionCanvas() const;

  // Places the canvas: centred along each direction without a scroll
  // range, else at the scroll position.
  void CentreChild();
  // Makes canvas point (x, y) the centre of the visible area as far as the
  // canvas allows.
  void CentreOn(int x, int y);
  // Scrolls the canvas rectangle, grown by 8 pixels on every side, into view.
  void ScrollIntoView(int left, int top, int right, int bottom);

 protected:
  void PlaceCanvas() override;
  bool viewportEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ScrollByWheel(const QWheelEvent& event);

  // The part of a wheel's turn not yet a whole notch (fine-grained wheels
  // and touch pads send less a step).
  QPoint wheel_rest_;
  bool centring_ = false;
  bool forwarding_ = false;
};

}  // namespace captrix
