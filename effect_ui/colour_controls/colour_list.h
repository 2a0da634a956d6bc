#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

#include "effect_ui/colour_controls/colour_list_geometry.h"

class QMenu;

namespace captrix {

// The colour window's "Table" view: a grid of colours stepped in RGB and
// in HLS around one colour. A press selects a cell and tells the dialog,
// a drag follows, a double click rebuilds the grid around the cell, and
// the right button offers the step and the size. The dialog reads
// SelectedColor(). User-interface thread only.
class TColorList final : public QWidget {
 public:
  TColorList(QWidget* parent, int id);
  ~TColorList() override;

  int Id() const { return id_; }
  std::int32_t Step() const { return step_; }
  std::int32_t Size() const { return size_; }
  std::int32_t Columns() const { return ColorListColumns(size_); }
  std::int32_t Rows() const { return ColorListRows(size_); }
  std::size_t SelectedIndex() const { return selected_; }
  std::uint32_t SelectedColor() const;
  const std::vector<std::uint32_t>& Colours() const { return colours_; }

  // Rebuilds the grid around `colour`.
  void SetColor(std::uint32_t colour);
  // 3x3 blocks (1) or 5x5 (2); rebuilds around the selected colour.
  void SetSize(std::int32_t k);
  // A step of the menu; rebuilds around the selected colour.
  void SetStep(std::int32_t step);
  // The menu command `id` (2000 rebuild, 2001-2011 steps, 2012-2013
  // sizes).
  void RunMenuCommand(int id);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void MeasureCells();
  // The cell under `at`, or none while the grid has no cells.
  std::optional<std::size_t> IndexAt(const QPoint& at);
  void ShowMenu(const QPoint& global);

  int id_;
  std::int32_t step_ = kColorListDefaultStep;
  std::int32_t size_ = kColorListDefaultSize;
  std::vector<std::uint32_t> colours_;
  std::size_t selected_ = 0;
  std::vector<std::int32_t> column_bounds_;
  std::vector<std::int32_t> row_bounds_;
  QSize measured_;
  std::int32_t measured_columns_ = 0;
  bool dragging_ = false;
};

// The menu commands of the colour list.
inline constexpr int kColorListApply = 2000;
inline constexpr int kColorListFirstStep = 2001;
inline constexpr int kColorListSize3 = 2012;
inline constexpr int kColorListSize5 = 2013;

}  // namespace captrix
