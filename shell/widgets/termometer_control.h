#pragma once

#include <QWidget>
#include <cstdint>

namespace captrix {

// The filled width of a progress bar `right` pixels wide at `position` of
// `total`, to the nearest pixel; 0 for a total of 0 or less. The position
// is held within 0..total.
int ThermometerFill(int right, std::int32_t position, std::int32_t total);
// The percentage shown, rounded; 0 for a total of 0 or less.
int ThermometerPercent(std::int32_t position, std::int32_t total);

// The progress bar of the playback dialog: blue up to the position, light
// grey beyond, and the percentage centred over both. A total of 0 or less
// paints an empty bar with "0%". User-interface thread only.
class TTermometerControl final : public QWidget {
 public:
  TTermometerControl(QWidget* parent, int id);

  int Id() const { return id_; }
  std::int32_t Total() const { return total_; }
  std::int32_t Position() const { return position_; }
  void SetTotal(std::int32_t total);
  void SetPosition(std::int32_t position);
  // The text shown: the percentage followed by '%'.
  QString Text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int id_;
  std::int32_t total_ = 0;
  std::int32_t position_ = 0;
};

}  // namespace captrix
