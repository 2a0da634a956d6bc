#pragma once

#include <QColor>
#include <QWidget>
#include <cstdint>

#include "shell/commands/posted_message.h"

class QPainter;

namespace captrix {

// `colour` (an engine colour word) of transparency t over `ground`, each
// channel ((255 - t) c + t g + 128) / 255.
QColor ColorOverGround(std::uint32_t colour, std::uint32_t ground);

// Fills `area` with `colour`: plainly when it is opaque, else over the
// transparency grid tiled from the painter's origin, or over the first
// grid colour alone when the grid's cell size is 0. The cell at the origin
// shows the second grid colour unless `first_at_origin`.
void PaintColorOverGrid(QPainter& painter, const QRect& area, std::uint32_t colour,
                        bool first_at_origin = false);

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
