/*
 * A QWidget showing the user colours as a grid of cells, which selects an entry on a press and
 * notifies the dialog on a double click. The selection is an index into UserColorTable, so reads
 * and stores go straight to that shared table. Cell edges come from the boundary functions for the
 * current width and height, and UserColorAt maps a click back to an index.
 */
#include "effect_ui/colour_controls/user_colours.h"

#include <QMouseEvent>
#include <QPainter>

#include "effect_ui/colour_controls/colour_list_geometry.h"
#include "effect_ui/colour_controls/control_painting.h"
#include "effect_ui/colour_controls/user_colour_table.h"
#include "shell/dialog_base/control_notices.h"
#include "shell/widgets/color_box.h"

namespace captrix {

TUserColors::TUserColors(QWidget* parent, int id) : QWidget(parent), id_(id) {
  RegisterControl(this, id);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

std::uint32_t TUserColors::SelectedColor() const {
  return UserColorTable()[selected_];
}

void TUserColors::StoreSelected(std::uint32_t colour) {
  UserColorTable()[selected_] = colour;
  update();
}

void TUserColors::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const std::vector<std::int32_t> columns = UserColorColumnBoundaries(width());
  const std::vector<std::int32_t> rows = UserColorRowBoundaries(height());
  const auto& table = UserColorTable();
  for (std::int32_t row = 0; row < kUserColorRows; ++row) {
    for (std::int32_t column = 0; column < kUserColorColumns; ++column) {
      const auto index = static_cast<std::size_t>(row * kUserColorColumns + column);
      // Each cell runs from its boundary to one pixel before the next. This needs each boundary
      // list to hold one entry more than its count of cells.
      const QRect cell(
          QPoint(columns[static_cast<std::size_t>(column)], rows[static_cast<std::size_t>(row)]),
          QPoint(columns[static_cast<std::size_t>(column) + 1] - 1,
                 rows[static_cast<std::size_t>(row) + 1] - 1));
      PaintColorOverGrid(painter, cell, table[index]);
      painter.setPen(index == selected_ ? Qt::white : Qt::black);
      painter.setBrush(Qt::NoBrush);
      // The frame is shrunk by one pixel so that it lies entirely inside the cell.
      painter.drawRect(cell.adjusted(0, 0, -1, -1));
    }
  }
}

void TUserColors::Select(const QPoint& at) {
  // The selection takes UserColorAt's index as it stands, and the repaint shows the new white
  // frame at once.
  selected_ = static_cast<std::size_t>(UserColorAt(width(), height(), at.x(), at.y()));
  repaint();
}

void TUserColors::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    Select(event->position().toPoint());
  }
}

void TUserColors::mouseDoubleClickEvent(QMouseEvent* event) {
  // Not a second press: a double click is what tells the dialog.
  if (event->button() != Qt::LeftButton) {
    return;
  }
  // A double click arrives after its first press has already selected, and selecting here again
  // keeps the notice tied to the clicked cell.
  Select(event->position().toPoint());
  NotifyPicked(this, id_);
}

}  // namespace captrix
