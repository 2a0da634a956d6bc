#pragma once

#include <QWidget>
#include <cstdint>

#include "effect_ui/colour_controls/colour_table_geometry.h"

namespace captrix {

// The two-dimensional colour box: the picture of its mode (the second and
// third components across and upwards, the first held at a fixed value)
// with a cross at the chosen values. A press or drag moves the cross and
// tells the dialog when the values changed; the dialog reads X() and Y().
// The pictures come from the shared store, computed once per mode and
// size. User-interface thread only.
class TColorTable final : public QWidget {
 public:
  TColorTable(QWidget* parent, int id);
  // Frees the shared pictures, as a box going away does.
  ~TColorTable() override;

  int Id() const { return id_; }
  ColorMode Mode() const { return mode_; }
  std::int32_t XMaximum() const { return x_maximum_; }
  std::int32_t YMaximum() const { return y_maximum_; }
  std::int32_t Fixed() const { return fixed_; }
  std::int32_t X() const { return x_; }
  std::int32_t Y() const { return y_; }
  QPoint Cursor() const { return cursor_; }

  // The picture's mode, maxima and fixed first component; repaints.
  void SetPicture(ColorMode mode, std::int32_t x_maximum, std::int32_t y_maximum,
                  std::int32_t fixed);
  // Puts the cross at the values (`x`, `y`).
  void SetXY(std::int32_t x, std::int32_t y);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void Track(const QPoint& at);

  int id_;
  ColorMode mode_ = static_cast<ColorMode>(-1);  // no picture until set
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
  std::int32_t fixed_ = 0;
  std::int32_t x_maximum_ = 0;
  std::int32_t y_maximum_ = 0;
  QPoint cursor_{-100, -100};
  bool dragging_ = false;
};

}  // namespace captrix
