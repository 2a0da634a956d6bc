#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace captrix {

// The sampling grid of the distance builder: width by height cells, row 0 at
// the bottom. Cell (i, j) samples the lattice point (left + i,
// top - height + j) and holds its outside flag (1 outside, 0 inside) and its
// distance to the shape's edge in pixels.
class DistanceGrid {
 public:
  // The most cells a grid may have; a larger one fails the build as out of
  // memory.
  static constexpr std::int64_t kMaxCells = std::int64_t{1} << 26;

  // Places and allocates the grid, every cell outside at distance 0. Throws
  // TextException("Not enough memory") when it is too large, and
  // TextException("") when width or height is below 1.
  void Allocate(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  void Clear();

  std::int32_t Left() const { return left_; }
  std::int32_t Top() const { return top_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  // y of grid row 0.
  std::int32_t Bottom() const { return top_ - height_; }
  std::uint32_t CellCount() const { return static_cast<std::uint32_t>(outside_.size()); }

  std::uint32_t Index(std::int32_t i, std::int32_t j) const {
    return static_cast<std::uint32_t>(j) * static_cast<std::uint32_t>(width_) +
           static_cast<std::uint32_t>(i);
  }
  // The cell of lattice point (x, y), or false when the grid does not hold it.
  bool IndexOf(std::int64_t x, std::int64_t y, std::uint32_t& index) const {
    const std::int64_t i = x - left_;
    const std::int64_t j = y - Bottom();
    if (i < 0 || j < 0 || i >= width_ || j >= height_) {
      return false;
    }
    index = Index(static_cast<std::int32_t>(i), static_cast<std::int32_t>(j));
    return true;
  }

  std::span<std::uint8_t> Outside() { return outside_; }
  std::span<const std::uint8_t> Outside() const { return outside_; }
  std::span<double> Distance() { return distance_; }
  std::span<const double> Distance() const { return distance_; }

  std::int32_t MaskWidth() const { return width_ > 4 ? width_ - 4 : 0; }
  std::int32_t MaskHeight() const { return height_ > 4 ? height_ - 4 : 0; }
  // The signed 16-bit mask: the grid without its two outermost cells on each
  // side, top row first, each value distance x 32 + 0.499 truncated, negated
  // outside. `mask` holds MaskWidth() x MaskHeight() values.
  void ConvertToMask(std::span<std::int16_t> mask) const;

 private:
  std::int32_t left_ = 0;
  std::int32_t top_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::vector<std::uint8_t> outside_;
  std::vector<double> distance_;
};

}  // namespace captrix
