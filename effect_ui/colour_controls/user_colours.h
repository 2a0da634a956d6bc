#pragma once

#include <QWidget>
#include <cstdint>

namespace captrix {

// The 16 user colours in 2 rows of 8, each over the transparency grid, the
// selected one framed white. A press selects; a double click also tells
// the dialog. User-interface thread only.
class TUserColors final : public QWidget {
 public:
  TUserColors(QWidget* parent, int id);

  int Id() const { return id_; }
  std::size_t SelectedIndex() const { return selected_; }
  std::uint32_t SelectedColor() const;
  // Stores `colour` into the selected entry and repaints.
  void StoreSelected(std::uint32_t colour);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void Select(const QPoint& at);

  int id_;
  std::size_t selected_ = 0;
};

}  // namespace captrix
