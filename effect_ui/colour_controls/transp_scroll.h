#pragma once

#include <QWidget>
#include <cstdint>

namespace captrix {

// The transparency slider: the current colour from clear (the start) to
// opaque over the transparency grid, with an inverted thumb band. A press
// or drag sets the transparency by whole percents of opacity and tells the
// dialog when it changed; the dialog reads T(). User-interface thread
// only.
class TTranspScroll final : public QWidget {
 public:
  TTranspScroll(QWidget* parent, int id, std::uint32_t colour, bool horizontal);

  int Id() const { return id_; }
  // The transparency, 0 opaque to 255 clear.
  std::uint32_t T() const { return t_; }
  std::int32_t Thumb() const { return thumb_; }
  std::uint32_t Colour() const { return colour_; }

  // Takes `colour` and its transparency; moves the thumb.
  void SetColor(std::uint32_t colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The pixels along the slider less one.
  std::int32_t Length() const;
  void MoveThumb();
  void Track(const QPoint& at);

  int id_;
  bool horizontal_;
  std::uint32_t colour_;
  std::uint32_t t_;
  std::int32_t thumb_ = 0;
  bool dragging_ = false;
};

}  // namespace captrix
