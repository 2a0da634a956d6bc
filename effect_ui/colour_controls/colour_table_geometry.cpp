/*
 * The arithmetic of the colour box and a cache of its pictures, kept apart from the widget.
 * TableCursorPixel maps values to a pixel, and TrackTable maps a pointer back to a pixel and
 * values. Both round to the nearest and flip the vertical so that the values grow upwards.
 * ComputeTablePicture builds a full picture through ModelToColor. ColorTablePictures keeps one
 * picture per mode of kCachedTableModes for a single size, and SharedColorTablePictures hands out
 * one instance for the whole process.
 */
#include "effect_ui/colour_controls/colour_table_geometry.h"

#include <algorithm>

namespace captrix {
namespace {

ColorTablePictures g_table_pictures;

// The index of `mode` in kCachedTableModes is also its index in `pictures_`; a mode not in the
// list has no slot.
std::optional<std::size_t> SlotOf(ColorMode mode) {
  const auto* it = std::find(kCachedTableModes.begin(), kCachedTableModes.end(), mode);
  if (it == kCachedTableModes.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(it - kCachedTableModes.begin());
}

}  // namespace

std::optional<TablePoint> TableCursorPixel(std::int32_t x, std::int32_t y, std::int32_t x_maximum,
                                           std::int32_t y_maximum, std::int32_t width,
                                           std::int32_t height) {
  if (x_maximum <= 0 || y_maximum <= 0 || width <= 1 || height <= 1) {
    return std::nullopt;
  }
  const std::int32_t w1 = width - 1;
  const std::int32_t h1 = height - 1;
  // Half of the maximum is added before dividing so the result rounds to nearest. The vertical
  // result is subtracted from h1, putting value 0 at the bottom row. For example, y 70 with
  // y_maximum 100 and height 101 gives 100 - 7050 / 100 = 30.
  return TablePoint{(w1 * x + x_maximum / 2) / x_maximum,
                    h1 - (h1 * y + y_maximum / 2) / y_maximum};
}

std::optional<TableTrack> TrackTable(TablePoint pointer, std::int32_t x_maximum,
                                     std::int32_t y_maximum, std::int32_t width,
                                     std::int32_t height) {
  if (width <= 1 || height <= 1) {
    return std::nullopt;
  }
  const std::int32_t w1 = width - 1;
  const std::int32_t h1 = height - 1;
  // The pointer is clamped to the box first, so dragging outside it pins the values to the edges.
  // This is the inverse of TableCursorPixel: pixel y 30 with height 101 and maximum 100 gives (70
  // * 100 + 50) / 100 = 70. A maximum of 0 simply yields 0.
  const TablePoint pixel{std::clamp(pointer.x, 0, w1), std::clamp(pointer.y, 0, h1)};
  return TableTrack{
      pixel, {(x_maximum * pixel.x + w1 / 2) / w1, ((h1 - pixel.y) * y_maximum + h1 / 2) / h1}};
}

std::vector<std::uint32_t> ComputeTablePicture(ColorMode mode, std::int32_t fixed,
                                               std::int32_t x_maximum, std::int32_t y_maximum,
                                               std::int32_t width, std::int32_t height) {
  std::vector<std::uint32_t> picture;
  if (width <= 1 || height <= 1) {
    return picture;
  }
  const std::int32_t w1 = width - 1;
  const std::int32_t h1 = height - 1;
  picture.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // Column values depend only on the column, so they are computed once rather than per pixel.
  std::vector<std::int32_t> column_values(static_cast<std::size_t>(width));
  for (std::int32_t c = 0; c < width; ++c) {
    column_values[static_cast<std::size_t>(c)] = (x_maximum * c + w1 / 2) / w1;
  }
  for (std::int32_t r = 0; r < height; ++r) {  // r = 0 is the bottom row
    const std::int32_t y = (r * y_maximum + h1 / 2) / h1;
    // Rows are computed bottom-up, but the buffer is stored top-down, which is the order QImage
    // reads it in.
    std::uint32_t* row =
        picture.data() + static_cast<std::size_t>(h1 - r) * static_cast<std::size_t>(width);
    for (std::int32_t c = 0; c < width; ++c) {
      row[c] = ModelToColor(mode, fixed, column_values[static_cast<std::size_t>(c)], y);
    }
  }
  return picture;
}

const std::vector<std::uint32_t>* ColorTablePictures::Picture(ColorMode mode, std::int32_t fixed,
                                                              std::int32_t x_maximum,
                                                              std::int32_t y_maximum,
                                                              std::int32_t width,
                                                              std::int32_t height) {
  // The size check runs before the mode check, so even a call that returns null frees every
  // picture when the size differs.
  if (width != width_ || height != height_) {
    Clear();
    width_ = width;
    height_ = height;
  }
  const std::optional<std::size_t> slot = SlotOf(mode);
  if (!slot || width <= 1 || height <= 1) {
    return nullptr;
  }
  std::vector<std::uint32_t>& picture = pictures_[*slot];
  // An empty vector marks a missing picture. The slot is keyed by mode alone, so `fixed` and the
  // maxima count only when the slot is filled; later calls with other values get the stored
  // picture.
  if (picture.empty()) {
    picture = ComputeTablePicture(mode, fixed, x_maximum, y_maximum, width, height);
    ++compute_count_;
  }
  return &picture;
}

void ColorTablePictures::Clear() {
  for (std::vector<std::uint32_t>& picture : pictures_) {
    picture.clear();
    // shrink_to_fit releases the memory as well as emptying the vector.
    picture.shrink_to_fit();
  }
}

bool ColorTablePictures::Holds(ColorMode mode) const {
  const std::optional<std::size_t> slot = SlotOf(mode);
  return slot && !pictures_[*slot].empty();
}

ColorTablePictures& SharedColorTablePictures() {
  return g_table_pictures;
}

}  // namespace captrix
