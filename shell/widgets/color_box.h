#pragma once

#include <QWidget>
#include <cstdint>

#include "shell/commands/posted_message.h"

namespace captrix {

// A colour swatch was pressed: the first parameter is its id, the second
// the swatch itself; the receiver reads the colour it shows.
inline constexpr int kWmColorBoxClicked = kWmUser + 98;

// A colour swatch of a dialog, bound to its id and to the colour word it
// shows (an engine colour with its transparency in the top byte), which
// its owner keeps. A transparent colour is shown over the transparency
// grid. A left press tells the dialog at once. User-interface thread only.
class TColorBox final : public QWidget {
 public:
  TColorBox(QWidget* parent, int id, const std::uint32_t* colour);

  int Id() const { return id_; }
  std::uint32_t Colour() const { return *colour_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int id_;
  const std::uint32_t* colour_;
};

}  // namespace captrix
