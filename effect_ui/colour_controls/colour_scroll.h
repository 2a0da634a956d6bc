#pragma once

#include <QWidget>
#include <cstdint>

#include "effect_ui/colour_models/colour_models.h"

namespace captrix {

// The colour slider: one component of a colour mode from 0 to its maximum
// over two fixed components, painted in stretches of equal colour, with an
// inverted thumb band. A press or drag moves the thumb and tells the
// dialog when the value changed; the dialog reads Value(). Vertical
// sliders have their maximum at the top. User-interface thread only.
class TColorScroll final : public QWidget {
 public:
  TColorScroll(QWidget* parent, int id, bool horizontal);

  int Id() const { return id_; }
  ColorMode Mode() const { return mode_; }
  std::int32_t Maximum() const { return maximum_; }
  std::int32_t Value() const { return value_; }
  std::int32_t Thumb() const { return thumb_; }

  void SetMode(ColorMode mode, std::int32_t maximum);
  // The value shown and the two fixed components; moves the thumb.
  void SetValues(std::int32_t value, std::int32_t x, std::int32_t y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The pixels along the slider less one.
  std::int32_t Last() const;
  void MoveThumb();
  void Track(const QPoint& at);

  int id_;
  bool horizontal_;
  ColorMode mode_ = static_cast<ColorMode>(-1);  // paints black until set
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
  std::int32_t value_ = 0;
  std::int32_t maximum_ = 0;
  std::int32_t thumb_ = 0;
  bool dragging_ = false;
};

}  // namespace captrix
