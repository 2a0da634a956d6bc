/*
 * Paints and handles a column of state icons lined up with a tree box's rows. Everything comes
 * from the linked box: its manager, row height, first row and rows per page. The list therefore
 * shows nothing until SetTreeBox is called, and it relies on the box to repaint it when the box
 * scrolls or changes. Each column is one state bit. GetState fills a common mask and a mixed mask,
 * and the column's bit in them picks the icon and the tooltip. A click toggles the bit through the
 * manager, by the node's absolute visible index.
 */
#include "editor/objtree/status_list.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "document/tree/tree_manager.h"
#include "editor/objtree/tree_box.h"
#include "editor/objtree/tree_icons.h"
#include "engine/support/resource_strings.h"

namespace captrix {

TStatusList::TStatusList(QWidget* parent, int id, int columns)
    : QWidget(parent), id_(id), columns_(columns) {
  // paintEvent fills the whole rect itself, so Qt need not erase the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TTreeManager* TStatusList::Manager() const {
  return box_ != nullptr ? box_->Manager() : nullptr;
}

std::int32_t TStatusList::RowHeight() const {
  // Falls back to 18 pixels when no box is linked.
  return box_ != nullptr ? box_->RowHeight() : 18;
}

Rect TStatusList::CellRect(std::int32_t row, std::int32_t column) const {
  const std::int32_t height = RowHeight();
  // Each cell is 20 pixels wide. For example, row 2, column 1 with 18-pixel rows gives {23, 39,
  // 43, 57}.
  return Rect{kCellWidth * column + kMargin, row * height + kMargin, kCellWidth * column + 23,
              (row + 1) * height + kMargin};
}

void TStatusList::InvalidateRow(std::int32_t row) {
  const std::int32_t height = RowHeight();
  // Spans the full width because any column of the row may have changed.
  update(QRect(0, row * height + kMargin, width(), height));
}

std::optional<TStatusList::Cell> TStatusList::CellAt(QPoint point) const {
  TTreeManager* manager = Manager();
  if (manager == nullptr || manager->Root() == nullptr || point.x() < 0 || point.y() < 0) {
    return std::nullopt;
  }
  Cell cell;
  // Rows line up with the tree box's.
  cell.row = box_->Geometry().RowAt(point.y());
  // For example, x = 45 gives (45 - 3) / 20 = 2. For x from 0 to 2, the division truncates toward
  // zero to column 0.
  cell.column = (point.x() - kMargin) / kCellWidth;
  // A row equal to RowsPerPage is still accepted, matching paintEvent, which draws rows 0 through
  // RowsPerPage inclusive (the partly shown last row).
  if (cell.row > box_->RowsPerPage() || cell.column >= columns_) {
    return std::nullopt;
  }
  // Null past the end of the tree; callers check for that.
  cell.node = manager->VisibleAt(box_->FirstRow() + cell.row);
  return cell;
}

std::optional<TStatusList::Tip> TStatusList::TipAt(QPoint point) const {
  const std::optional<Cell> cell = CellAt(point);
  if (!cell || cell->node == nullptr || !Manager()->ShowsState(cell->node)) {
    return std::nullopt;
  }
  std::uint32_t common = 0;
  std::uint32_t mixed = 0;
  Manager()->GetState(cell->node, common, mixed);
  // The tip depends only on whether the column's bit is set in either mask.
  const std::uint32_t bit = 1u << cell->column;
  return Tip{StateTipId(cell->column, ((common | mixed) & bit) != 0),
             CellRect(cell->row, cell->column)};
}

int TStatusList::IconOf(TTreeObject& node, int column) const {
  std::uint32_t common = 0;
  std::uint32_t mixed = 0;
  Manager()->GetState(&node, common, mixed);
  // StateLookOf turns the column's bit in the two masks into the set, mixed or clear look.
  return StateIconId(column, StateLookOf(1u << column, common, mixed));
}

void TStatusList::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Base));
  TTreeManager* manager = Manager();
  if (manager == nullptr) {
    return;
  }
  const std::int32_t height = RowHeight();
  const std::int32_t rows = box_->RowsPerPage();
  TTreeObject* node = manager->VisibleAt(box_->FirstRow());
  // Walks the visible nodes from the box's first row, for at most RowsPerPage + 1 rows. A node
  // that shows no state leaves its row blank but still uses it.
  for (std::int32_t row = 0; row <= rows && node != nullptr;
       ++row, node = manager->NextVisible(node)) {
    if (!manager->ShowsState(node)) {
      continue;
    }
    for (int column = 0; column < columns_; ++column) {
      const std::int32_t x = kCellWidth * column + kMargin;
      // Centres the 16-pixel icon; with 18-pixel rows, y = row * 18 + 1 + 3.
      const std::int32_t y = row * height + (height - 16) / 2 + kMargin;
      painter.drawImage(x, y, TreeIconImage(IconOf(*node, column)));
    }
  }
}

void TStatusList::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    return;
  }
  const std::optional<Cell> cell = CellAt(event->position().toPoint());
  // A click below the last row has no node to change.
  if (!cell || cell->node == nullptr) {
    return;
  }
  // FirstRow plus the list row gives the node's absolute visible index, which is what
  // ToggleStateAt takes.
  Manager()->ToggleStateAt(box_->FirstRow() + cell->row, cell->column);
  update();
}

bool TStatusList::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    // A zero string id means the cell has no tip.
    if (const std::optional<Tip> tip = TipAt(help->pos()); tip && tip->string_id != 0) {
      const Rect& cell = tip->cell;
      QToolTip::showText(help->globalPos(), QString::fromStdString(LoadResString(tip->string_id)),
                         this, QRect(cell.left, cell.top, cell.Width(), cell.Height()));
    } else {
      QToolTip::hideText();
      // The event is marked ignored but still reported as handled.
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace captrix
