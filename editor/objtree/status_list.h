#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>

#include "engine/core/geometry.h"

namespace captrix {

class TTreeBox;
class TTreeManager;
class TTreeObject;

// A narrow column beside a tree box showing, on each of its rows, one
// icon per state bit of the row's node (set, mixed or clear). A click on
// an icon toggles that bit through the tree's manager; the tooltip says
// what a click will do. It follows the tree box's rows and does not
// scroll by itself. User-interface thread only.
class TStatusList final : public QWidget {
 public:
  static constexpr std::int32_t kCellWidth = 20;
  static constexpr std::int32_t kMargin = 3;

  TStatusList(QWidget* parent, int id, int columns);

  int Id() const { return id_; }
  int Columns() const { return columns_; }
  void SetTreeBox(TTreeBox* box) { box_ = box; }
  TTreeBox* TreeBox() const { return box_; }

  // Columns x 20 + 6.
  std::int32_t PreferredWidth() const { return columns_ * kCellWidth + 2 * kMargin; }
  Rect CellRect(std::int32_t row, std::int32_t column) const;
  // Repaints row `row` of the list.
  void InvalidateRow(std::int32_t row);

  // The list row and column under a client point; nothing off the rows.
  struct Cell {
    std::int32_t row = 0;
    std::int32_t column = 0;
    TTreeObject* node = nullptr;
  };
  std::optional<Cell> CellAt(QPoint point) const;
  // The tooltip over a client point: the string id and the cell it
  // describes; nothing where no tip shows.
  struct Tip {
    int string_id = 0;
    Rect cell;
  };
  std::optional<Tip> TipAt(QPoint point) const;
  // The icon drawn in `column` for `node`.
  int IconOf(TTreeObject& node, int column) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;

 private:
  TTreeManager* Manager() const;
  std::int32_t RowHeight() const;

  int id_;
  int columns_;
  TTreeBox* box_ = nullptr;  // a sibling; not owned
};

}  // namespace captrix
