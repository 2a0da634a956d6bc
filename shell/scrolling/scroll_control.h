#pragma once

#include <QAbstractScrollArea>

namespace captrix {

class RightDragScroller;

// A scrolling control of a dialog or window whose content is a virtual
// extent in scroll units that a subclass paints on the viewport. Its
// ranges follow its own rule (ComputeControlRanges) and round parts of a
// unit up; with auto-scroll on, holding the right button outside it
// scrolls toward the pointer. User-interface thread only.
class TScrollControl : public QAbstractScrollArea {
 public:
  // A control of a dialog, bound to control `id`; the content is
  // `content_width` by `content_height` units of `unit_x` by `unit_y`
  // pixels.
  TScrollControl(QWidget* parent, int id, int content_width, int content_height, int unit_x,
                 int unit_y);
  // A control made at run time at `geometry`.
  TScrollControl(QWidget* parent, int id, const QRect& geometry, int content_width,
                 int content_height, int unit_x, int unit_y);
  ~TScrollControl() override;

  int Id() const { return id_; }
  int ContentWidth() const { return content_width_; }
  int ContentHeight() const { return content_height_; }

  // A new content extent: the ranges are recomputed and the control
  // repainted when it changed.
  void SetExtent(int width, int height);
  // A viewport point or rectangle in content pixels.
  QPoint PointByScroll(QPoint point) const;
  QRect OffsetRectByScroll(const QRect& rect) const;
  // The scroll position in pixels.
  QPoint ScrollOffset() const;
  // The client size without the scroll bars that are shown.
  QSize GetFullClientSize() const;

  bool AutoScroll() const { return auto_scroll_; }
  void SetAutoScroll(bool on) { auto_scroll_ = on; }

  virtual void UpdateScrollRange();

 protected:
  // The control's size changed.
  virtual void EvSize();
  // The right button went down: with auto-scroll on, scrolls toward the
  // pointer while the button is held.
  void EvRButtonDown(QMouseEvent* event);

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  int id_;
  int content_width_;
  int content_height_;
  int unit_x_;
  int unit_y_;
  bool auto_scroll_ = true;
  // Set until the control is set up, and while it computes its ranges.
  bool busy_ = true;
  bool set_up_ = false;
  RightDragScroller* scroller_;  // a child of this control
};

}  // namespace captrix
