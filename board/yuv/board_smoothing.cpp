#include "board/yuv/board_smoothing.h"

#include <new>
#include <stdexcept>
#include <vector>

namespace captrix {

Pixel32 SmoothedPixel(Pixel32 centre, Pixel32 a, Pixel32 b) {
  // Two bytes at a time in 16-bit lanes: a lane's sum stays below 1023.
  constexpr Pixel32 kLanes = 0x00FF00FF;
  constexpr Pixel32 kBias = 0x00020002;
  const Pixel32 low =
      ((((centre & kLanes) << 1) + (a & kLanes) + (b & kLanes) + kBias) >> 2) & kLanes;
  const Pixel32 high =
      (((((centre >> 8) & kLanes) << 1) + ((a >> 8) & kLanes) + ((b >> 8) & kLanes) + kBias) >> 2) &
      kLanes;
  return low | (high << 8);
}

void SmoothImageForBoard(std::span<Pixel32> pixels, std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) {
    return;
  }
  const auto columns = static_cast<std::size_t>(width);
  const std::size_t count = columns * static_cast<std::size_t>(height);
  if (pixels.size() < count) {
    throw std::length_error("the pixels are fewer than the image holds");
  }
  // The unfiltered previous row; the first row is its own upper neighbour.
  std::vector<Pixel32> previous;
  try {
    previous.assign(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(columns));
  } catch (const std::bad_alloc&) {
    return;
  }
  for (std::int32_t y = 0; y < height; ++y) {
    Pixel32* row = pixels.data() + static_cast<std::size_t>(y) * columns;
    const Pixel32* next = y + 1 < height ? row + columns : row;
    for (std::size_t x = 0; x < columns; ++x) {
      const Pixel32 centre = row[x];
      const Pixel32 below = next[x];  // read before the row is written: the last row is its own
      row[x] = SmoothedPixel(centre, previous[x], below);
      previous[x] = centre;
    }
    // Along the row, each pixel against its neighbours as the vertical
    // pass left them: the left one is kept before it is rewritten.
    Pixel32 left = row[0];
    for (std::size_t x = 0; x < columns; ++x) {
      const Pixel32 centre = row[x];
      const Pixel32 right = x + 1 < columns ? row[x + 1] : centre;
      row[x] = SmoothedPixel(centre, left, right);
      left = centre;
    }
  }
}

}  // namespace captrix
