/*
 * Holds the colour table's colours, built by BuildColorList around one colour, together with the
 * index of the selected colour. step_ and size_ shape the grid, and each change to them rebuilds
 * the list around the colour selected at that moment. MeasureCells caches the column and row pixel
 * boundaries for the current size; paint, resize and hit testing all call it first, so a hidden
 * widget that has not yet been resized still measures correctly. Presses and drags move selected_
 * and call NotifyPicked, and the right button opens a menu whose actions go through
 * RunMenuCommand.
 */
#include "effect_ui/colour_controls/colour_list.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <iterator>

#include "effect_ui/colour_controls/control_painting.h"
#include "engine/support/resource_strings.h"
#include "shell/dialog_base/control_notices.h"

namespace captrix {
namespace {

// The menu's texts: "Apply", the steps, "3x3" and "5x5".
constexpr int kApplyText = 5386;
// The step texts are consecutive, one for each of the eleven kColorListSteps, running from 5387 to
// 5397.
constexpr int kFirstStepText = 5387;
constexpr int kSize3Text = 5398;
constexpr int kSize5Text = 5399;

constexpr std::int32_t kStepCount = static_cast<std::int32_t>(std::size(kColorListSteps));

}  // namespace

TColorList::TColorList(QWidget* parent, int id) : QWidget(parent), id_(id) {
  RegisterControl(this, id);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // colours_ is still empty at this point, so SelectedColor gives 0 and the first grid is built
  // around colour 0.
  SetSize(kColorListDefaultSize);
}

TColorList::~TColorList() = default;

std::uint32_t TColorList::SelectedColor() const {
  // Returns 0 when the list is empty or the index is out of range.
  return selected_ < colours_.size() ? colours_[selected_] : 0;
}

void TColorList::MeasureCells() {
  // Also before the first resize event, which a hidden widget gets late.
  if (measured_ == size() && measured_columns_ == Columns()) {
    return;
  }
  measured_ = size();
  measured_columns_ = Columns();
  column_bounds_ = CellBoundaries(width(), Columns());
  row_bounds_ = CellBoundaries(height(), Rows());
}

void TColorList::SetColor(std::uint32_t colour) {
  ColorListEntries list = BuildColorList(colour, step_, size_);
  colours_ = std::move(list.colours);
  // The selection becomes the index of the colour itself, which is the centre of the HLS block.
  selected_ = list.selected;
  update();
}

void TColorList::SetSize(std::int32_t k) {
  // The colour is read before the rebuild so that the new grid centres on it.
  const std::uint32_t colour = SelectedColor();
  size_ = k;
  // This runs before SetColor so that the boundaries match the new column and row counts.
  MeasureCells();
  SetColor(colour);
}

void TColorList::SetStep(std::int32_t step) {
  step_ = step;
  SetColor(SelectedColor());
}

void TColorList::RunMenuCommand(int id) {
  if (id == kColorListApply) {
    SetColor(SelectedColor());
  } else if (id >= kColorListFirstStep && id < kColorListFirstStep + kStepCount) {
    // Commands 2001 to 2011 index kColorListSteps; for example, 2007 gives step 16.
    SetStep(kColorListSteps[id - kColorListFirstStep]);
  } else if (id == kColorListSize3 || id == kColorListSize5) {
    // 2012 gives size 1 (3x3 blocks) and 2013 gives size 2 (5x5 blocks).
    SetSize(id == kColorListSize3 ? 1 : 2);
  }
}

void TColorList::resizeEvent(QResizeEvent* event) {
  MeasureCells();
  QWidget::resizeEvent(event);
}

std::optional<std::size_t> TColorList::IndexAt(const QPoint& at) {
  MeasureCells();
  if (column_bounds_.empty() || row_bounds_.empty()) {
    return std::nullopt;
  }
  // CellAt maps points past the right or bottom edge to the last cell and negative points to cell
  // 0.
  const std::int32_t column = CellAt(column_bounds_, at.x());
  const std::int32_t row = CellAt(row_bounds_, at.y());
  const auto index = static_cast<std::size_t>(row * Columns() + column);
  if (index >= colours_.size()) {
    return std::nullopt;
  }
  return index;
}

void TColorList::paintEvent(QPaintEvent* /*event*/) {
  MeasureCells();
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  const std::int32_t columns = Columns();
  const std::int32_t rows = Rows();
  // If the boundaries do not match the current grid, only the background is painted.
  if (column_bounds_.size() != static_cast<std::size_t>(columns) + 1 ||
      row_bounds_.size() != static_cast<std::size_t>(rows) + 1) {
    return;
  }
  const auto cell_rect = [this](std::int32_t column, std::int32_t row) {
    // Neighbours share their outline; the first column and row start one
    // pixel outside.
    const int left = column_bounds_[static_cast<std::size_t>(column)] - (column == 0 ? 1 : 0);
    const int top = row_bounds_[static_cast<std::size_t>(row)] - (row == 0 ? 1 : 0);
    const int right = column_bounds_[static_cast<std::size_t>(column) + 1];
    const int bottom = row_bounds_[static_cast<std::size_t>(row) + 1];
    return QRect(QPoint(left, top), QPoint(right, bottom));
  };
  painter.setPen(Qt::black);
  for (std::int32_t row = 0; row < rows; ++row) {
    for (std::int32_t column = 0; column < columns; ++column) {
      const std::size_t index = static_cast<std::size_t>(row * columns + column);
      if (index >= colours_.size()) {
        continue;
      }
      painter.setBrush(PaintColor(colours_[index]));
      // The shrunk rectangle drawn with a 1-pixel pen spans from one boundary to the next
      // inclusive, so neighbouring cells overlap on their shared boundary line.
      painter.drawRect(cell_rect(column, row).adjusted(0, 0, -1, -1));
    }
  }
  const std::int32_t hls_row = ColorListHlsRow(size_);
  // The separator lies one pixel above the first HLS row; size 2 puts it above row 5.
  const int line_y = row_bounds_[static_cast<std::size_t>(hls_row)] - 1;
  painter.drawLine(0, line_y, width() - 1, line_y);

  if (selected_ >= colours_.size()) {
    return;
  }
  const auto column = static_cast<std::int32_t>(selected_) % columns;
  const auto row = static_cast<std::int32_t>(selected_) / columns;
  QRect frame = cell_rect(column, row);
  // The frame stays inside the control and inside its block.
  const int block_bottom =
      row < hls_row ? row_bounds_[static_cast<std::size_t>(hls_row)] - 1 : height() - 1;
  frame.setRight(std::min(frame.right(), width() - 1));
  frame.setBottom(std::min(frame.bottom(), block_bottom));
  frame.setLeft(std::max(frame.left(), 0));
  frame.setTop(std::max(frame.top(), 0));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(Qt::white);
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
}

void TColorList::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The right button opens the menu and leaves the selection unchanged.
    ShowMenu(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) {
    return;
  }
  if (const std::optional<std::size_t> index = IndexAt(event->position().toPoint())) {
    selected_ = *index;
    // repaint draws immediately, so the new frame is visible before the dialog is told.
    repaint();
  }
  // The dialog is told and a drag starts even when the press lands outside every cell.
  NotifyPicked(this, id_);
  dragging_ = true;
}

void TColorList::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    return;
  }
  const std::optional<std::size_t> index = IndexAt(event->position().toPoint());
  // During a drag the dialog is told only when the pointer enters a different cell.
  if (index && *index != selected_) {
    selected_ = *index;
    repaint();
    NotifyPicked(this, id_);
  }
}

void TColorList::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = false;
  }
}

void TColorList::mouseDoubleClickEvent(QMouseEvent* event) {
  // Not a second press: a double click rebuilds around the cell.
  if (event->button() != Qt::LeftButton) {
    return;
  }
  if (const std::optional<std::size_t> index = IndexAt(event->position().toPoint())) {
    selected_ = *index;
  }
  // Rebuilding moves the chosen colour to the centre of the HLS block, and the selection moves
  // with it.
  SetColor(SelectedColor());
}

void TColorList::ShowMenu(const QPoint& global) {
  QMenu menu(this);
  const auto add = [&menu, this](int text_id, int command, bool checked) {
    QAction* action = menu.addAction(QString::fromStdString(LoadResString(text_id)));
    // Only the current step and the current size are made checkable, which marks them in the menu.
    action->setCheckable(checked);
    action->setChecked(checked);
    connect(action, &QAction::triggered, this, [this, command] { RunMenuCommand(command); });
  };
  add(kApplyText, kColorListApply, false);
  menu.addSeparator();
  for (std::int32_t i = 0; i < kStepCount; ++i) {
    add(kFirstStepText + i, kColorListFirstStep + i, kColorListSteps[i] == step_);
  }
  menu.addSeparator();
  add(kSize3Text, kColorListSize3, size_ == 1);
  add(kSize5Text, kColorListSize5, size_ == 2);
  // exec blocks until the menu closes, and a triggered action runs its command from inside that
  // call.
  menu.exec(global);
}

}  // namespace captrix
