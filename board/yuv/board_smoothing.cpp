#include "board/yuv/board_smoothing.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <vector>

namespace captrix {
namespace {

// The filter on bytes, (2 x centre + a + b + 2) >> 2; the loops below are
// plain byte loops so that the compiler can run them many bytes at a time.
inline std::uint8_t Filter(unsigned centre, unsigned a, unsigned b) {
  return static_cast<std::uint8_t>((2 * centre + a + b + 2) >> 2);
}

// Down the rows: `out` from the unfiltered row and its neighbours.
void Vertical(const std::uint8_t* __restrict row, const std::uint8_t* __restrict above,
              const std::uint8_t* __restrict below, std::uint8_t* __restrict out,
              std::size_t bytes) {
  for (std::size_t i = 0; i < bytes; ++i) {
    out[i] = Filter(row[i], above[i], below[i]);
  }
}

// Along the row: `row` from the vertical pass's values in `in`, the
// neighbours being the pixels (4 bytes) either side; an edge pixel stands
// in for its missing neighbour.
void Horizontal(const std::uint8_t* __restrict in, std::uint8_t* __restrict row,
                std::size_t bytes) {
  constexpr std::size_t kPixel = sizeof(Pixel32);
  if (bytes == kPixel) {
    std::memcpy(row, in, kPixel);  // (2c + c + c + 2) >> 2 is c
    return;
  }
  for (std::size_t i = 0; i < kPixel; ++i) {
    row[i] = Filter(in[i], in[i], in[i + kPixel]);
  }
  for (std::size_t i = kPixel; i < bytes - kPixel; ++i) {
    row[i] = Filter(in[i], in[i - kPixel], in[i + kPixel]);
  }
  for (std::size_t i = bytes - kPixel; i < bytes; ++i) {
    row[i] = Filter(in[i], in[i - kPixel], in[i]);
  }
}

}  // namespace

Pixel32 SmoothedPixel(Pixel32 centre, Pixel32 a, Pixel32 b) {
  Pixel32 result = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    result |= Pixel32{Filter((centre >> shift) & 0xFF, (a >> shift) & 0xFF, (b >> shift) & 0xFF)}
              << shift;
  }
  return result;
}

void SmoothImageForBoard(std::span<Pixel32> pixels, std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) {
    return;
  }
  const auto columns = static_cast<std::size_t>(width);
  if (pixels.size() < columns * static_cast<std::size_t>(height)) {
    throw std::length_error("the pixels are fewer than the image holds");
  }
  const std::size_t bytes = columns * sizeof(Pixel32);
  // One allocation of two rows: the unfiltered previous row (the first row
  // is its own upper neighbour) and the current row after the vertical
  // pass, which the horizontal pass reads.
  std::vector<std::uint8_t> scratch;
  try {
    scratch.resize(2 * bytes);
  } catch (const std::bad_alloc&) {
    return;
  }
  std::uint8_t* previous = scratch.data();
  std::uint8_t* vertical = scratch.data() + bytes;
  auto* image = reinterpret_cast<std::uint8_t*>(pixels.data());
  std::memcpy(previous, image, bytes);
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = image + static_cast<std::size_t>(y) * bytes;
    // The last row is its own lower neighbour.
    const std::uint8_t* below = y + 1 < height ? row + bytes : row;
    Vertical(row, previous, below, vertical, bytes);
    std::memcpy(previous, row, bytes);
    Horizontal(vertical, row, bytes);
  }
}

}  // namespace captrix
