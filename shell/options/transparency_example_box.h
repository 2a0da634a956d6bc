#pragma once

#include <QWidget>
#include <cstdint>

namespace captrix {

// The preview of the transparency grid: square cells of the grid size from
// the top-left corner in the two colours (engine colour words), the second
// where row + column is even; a size of 0 shows the first colour alone.
// User-interface thread only.
class TTranspExampleBox final : public QWidget {
 public:
  TTranspExampleBox(QWidget* parent, int id, std::uint32_t first, std::uint32_t second,
                    int cell_size);

  void SetColors(std::uint32_t first, std::uint32_t second);
  // Takes 0, 4, 8 or 16; any other size sets 8.
  void SetGridSize(int cell_size);
  int GridSize() const { return cell_size_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::uint32_t first_;
  std::uint32_t second_;
  int cell_size_ = 8;
};

}  // namespace captrix
