#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "effect_ui/colour_models/colour_models.h"

namespace captrix {

// The pure geometry of the two-dimensional colour box: the box shows the
// second component of its mode across (0..x maximum) and the third upwards
// (0..y maximum) with the first held at a fixed value. Every formula
// divides by the width - 1, the height - 1 or a maximum and gives nothing
// when that is 0.

struct TablePoint {
  std::int32_t x;
  std::int32_t y;
};

// The cursor pixel of the values (`x`, `y`) in a box of `width` by
// `height` pixels.
std::optional<TablePoint> TableCursorPixel(std::int32_t x, std::int32_t y, std::int32_t x_maximum,
                                           std::int32_t y_maximum, std::int32_t width,
                                           std::int32_t height);

// The pixel under the pointer held inside the box, and the values there.
struct TableTrack {
  TablePoint pixel;
  TablePoint values;
};
std::optional<TableTrack> TrackTable(TablePoint pointer, std::int32_t x_maximum,
                                     std::int32_t y_maximum, std::int32_t width,
                                     std::int32_t height);

// The picture of a box in `mode` with the first component at `fixed`:
// colour words row by row from the top. Empty when it has no size or a
// side of one pixel.
std::vector<std::uint32_t> ComputeTablePicture(ColorMode mode, std::int32_t fixed,
                                               std::int32_t x_maximum, std::int32_t y_maximum,
                                               std::int32_t width, std::int32_t height);

// The modes whose pictures are kept: those the box shows in the colour
// window's layouts.
inline constexpr std::array<ColorMode, 6> kCachedTableModes = {11, 17, 14, 0, 2, 1};

// The pictures of the colour boxes, shared by all of them and kept per mode
// for one size: a box of another size frees them all. User-interface
// thread only.
class ColorTablePictures {
 public:
  // The picture of `mode` at this size, computed when missing; null for a
  // mode that has no picture or a box without one.
  const std::vector<std::uint32_t>* Picture(ColorMode mode, std::int32_t fixed,
                                            std::int32_t x_maximum, std::int32_t y_maximum,
                                            std::int32_t width, std::int32_t height);
  // Frees every picture.
  void Clear();

  // How many pictures were computed so far, and whether `mode`'s is held.
  std::size_t ComputeCount() const { return compute_count_; }
  bool Holds(ColorMode mode) const;

 private:
  std::array<std::vector<std::uint32_t>, kCachedTableModes.size()> pictures_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::size_t compute_count_ = 0;
};

// The process's shared pictures.
ColorTablePictures& SharedColorTablePictures();

}  // namespace captrix
