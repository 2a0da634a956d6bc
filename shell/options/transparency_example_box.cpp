/*
 * Draws a fixed-size preview of the transparency checkerboard. The constructor, SetColors and
 * SetGridSize only store values and call update(); paintEvent does all the drawing. It fills each
 * cell with the colour CheckerPixelColor gives for that cell's top-left corner.
 */
#include "shell/options/transparency_example_box.h"

#include <QPainter>
#include <algorithm>

#include "shell/dialog_base/control_notices.h"
#include "shell/options/option_values.h"

namespace captrix {
namespace {

// The preview's own size when laid out.
constexpr int kPreviewWidth = 96;
constexpr int kPreviewHeight = 64;

QColor Shown(std::uint32_t colour) {
  return QColor::fromRgb(static_cast<QRgb>(colour));  // red in bits 16-23; the top byte ignored
}

}  // namespace

TTranspExampleBox::TTranspExampleBox(QWidget* parent, int id, std::uint32_t first,
                                     std::uint32_t second, int cell_size)
    : QWidget(parent), first_(first), second_(second) {
  RegisterControl(this, id);
  // paintEvent covers every pixel, either with one fill or with cells from (0, 0) past the far
  // edges, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  SetGridSize(cell_size);
}

void TTranspExampleBox::SetColors(std::uint32_t first, std::uint32_t second) {
  first_ = first;
  second_ = second;
  update();
}

void TTranspExampleBox::SetGridSize(int cell_size) {
  // Only sizes listed in kGridSizes are kept; for example, 5 becomes 8.
  cell_size_ = std::find(kGridSizes.begin(), kGridSizes.end(), cell_size) != kGridSizes.end()
                   ? cell_size
                   : 8;
  update();
}

QSize TTranspExampleBox::sizeHint() const {
  return {kPreviewWidth, kPreviewHeight};
}

void TTranspExampleBox::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  // A size of 0 means no grid. The loop below would also never advance with a step of 0.
  if (cell_size_ == 0) {
    painter.fillRect(rect(), Shown(first_));
    return;
  }
  // Cells are cut at the right and bottom edges.
  for (int y = 0; y < height(); y += cell_size_) {
    for (int x = 0; x < width(); x += cell_size_) {
      // The colour is chosen from the cell's corner coordinates. With a size of 8, the cell at x =
      // 16, y = 8 uses (16, 8).
      painter.fillRect(x, y, cell_size_, cell_size_,
                       Shown(CheckerPixelColor(x, y, cell_size_, first_, second_)));
    }
  }
}

}  // namespace captrix
