#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>

namespace captrix {

// The filled width of a bar `client_width` wide at `position` of `range`:
// (client width x position + range / 2) / range; 0 for a range of 0.
std::int32_t ThermometerFill(std::int32_t client_width, std::int32_t position, std::int32_t range);
// The percentage drawn on it: (position x 100 + range / 2) / range; 0 for a
// range of 0.
std::int32_t ThermometerPercent(std::int32_t position, std::int32_t range);

// A progress bar: the done part in one colour, the rest in another, the
// percentage centred on top.
class TTermometerControl final : public QWidget {
 public:
  TTermometerControl(QWidget* parent, std::int32_t range);

  std::int32_t Range() const { return range_; }
  std::int32_t Position() const { return position_; }
  // Sets the position and repaints at once.
  void SetPosition(std::int32_t position);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::int32_t range_;
  std::int32_t position_ = 0;
  QColor done_colour_{0, 0, 160};
  QColor rest_colour_{Qt::white};
};

}  // namespace captrix
