#pragma once

#include <QAbstractScrollArea>
#include <QPointer>

namespace captrix {

// Whether a scrolling host keeps its canvas at its full client size or
// lets the canvas keep a size of its own.
enum class CanvasSizing { kFullClient, kOwnSize };

// A scrolling host of one child window, the canvas: it sizes the canvas to
// its full client area (the area without scroll bars) or leaves the size to
// the canvas, and scrolls the canvas inside itself by whole pixels with
// line steps of 8. Its bars follow its own range rule (ComputeHostRanges),
// not Qt's, and a change of the canvas size keeps the view at the same
// relative place. User-interface thread only.
class TEScrollWindow : public QAbstractScrollArea {
 public:
  // Takes `canvas` (may be null) into its viewport.
  explicit TEScrollWindow(QWidget* parent, QWidget* canvas = nullptr,
                          CanvasSizing sizing = CanvasSizing::kFullClient);
  ~TEScrollWindow() override;

  QWidget* Canvas() const { return canvas_; }
  // Replaces the canvas (null: none) and its sizing.
  void SetCanvas(QWidget* canvas, CanvasSizing sizing);

  // The client size without the scroll bars that are shown.
  QSize GetFullClientSize() const;
  // Scrolls just enough that the canvas rectangle from (left, top) to
  // (right, bottom), both included, comes into view.
  void ScrollToRect(int left, int top, int right, int bottom);
  // The scroll position in canvas pixels.
  QPoint ScrollPosition() const;

  // Computes the ranges from the canvas size, keeping the position in
  // proportion; skipped while sizing or before the host is set up.
  void UpdateScrollRange();

 protected:
  // Places the canvas at the scroll position; a host may place it
  // otherwise (centred, for one).
  virtual void PlaceCanvas();

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetupWindow();

  QPointer<QWidget> canvas_;
  CanvasSizing sizing_;
  int extent_width_ = 1;
  int extent_height_ = 1;
  bool set_up_ = false;
  // Set until the host is set up, and while it sizes or computes ranges
  // (showing a bar resizes the client again).
  bool busy_ = true;
};

// The offset of a scrolled window's contents: minus its scroll position in
// pixels; (0, 0) for a widget that does not scroll.
QPoint GetWindowScrollOffset(const QWidget* window);

}  // namespace captrix
