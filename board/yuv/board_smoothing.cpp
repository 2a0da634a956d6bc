#include "board/yuv/board_smoothing.h"

#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

namespace captrix {
namespace {

// The filter on bytes, (2 x centre + a + b + 2) >> 2.
inline std::uint8_t Filter(unsigned centre, unsigned a, unsigned b) {
  return static_cast<std::uint8_t>((2 * centre + a + b + 2) >> 2);
}

// The same on 32 bytes at a time without widening: with f = floor((a + b)
// / 2), (2c + a + b + 2) >> 2 is the rounded-up mean of c and f, for an odd
// a + b only adds a half that the outer floor drops. Both means are exact
// in bytes.
// The helpers are inlined into the passes, so no vector crosses a call and
// the warning that passing one would change the ABI does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"
using Bytes = std::uint8_t __attribute__((vector_size(32)));
constexpr std::size_t kVector = sizeof(Bytes);

[[gnu::always_inline]] inline Bytes FilterBytes(Bytes centre, Bytes a, Bytes b) {
  const Bytes floor_mean = (a & b) + ((a ^ b) >> 1);
  return (centre | floor_mean) - ((centre ^ floor_mean) >> 1);
}

[[gnu::always_inline]] inline Bytes Load(const std::uint8_t* bytes) {
  Bytes v;
  std::memcpy(&v, bytes, sizeof(v));
  return v;
}

[[gnu::always_inline]] inline void Store(std::uint8_t* bytes, Bytes v) {
  std::memcpy(bytes, &v, sizeof(v));
}

// Down the rows: `out` from the unfiltered row and its neighbours; the row
// is kept unfiltered in `kept` for the next row's pass.
[[gnu::always_inline]] inline void Vertical(const std::uint8_t* __restrict row,
                                            const std::uint8_t* __restrict above,
                                            const std::uint8_t* __restrict below,
                                            std::uint8_t* __restrict out,
                                            std::uint8_t* __restrict kept, std::size_t bytes) {
  std::size_t i = 0;
  for (; i + kVector <= bytes; i += kVector) {
    const Bytes centre = Load(row + i);
    Store(kept + i, centre);
    Store(out + i, FilterBytes(centre, Load(above + i), Load(below + i)));
  }
  for (; i < bytes; ++i) {
    kept[i] = row[i];
    out[i] = Filter(row[i], above[i], below[i]);
  }
}

// Along the row: `row` from the vertical pass's values in `in`, the
// neighbours being the pixels (4 bytes) either side; an edge pixel stands
// in for its missing neighbour.
[[gnu::always_inline]] inline void Horizontal(const std::uint8_t* __restrict in,
                                              std::uint8_t* __restrict row, std::size_t bytes) {
  constexpr std::size_t kPixel = sizeof(Pixel32);
  if (bytes == kPixel) {
    std::memcpy(row, in, kPixel);  // (2c + c + c + 2) >> 2 is c
    return;
  }
  for (std::size_t i = 0; i < kPixel; ++i) {
    row[i] = Filter(in[i], in[i], in[i + kPixel]);
  }
  std::size_t i = kPixel;
  for (; i + kVector + kPixel <= bytes; i += kVector) {
    Store(row + i, FilterBytes(Load(in + i), Load(in + i - kPixel), Load(in + i + kPixel)));
  }
  for (; i < bytes - kPixel; ++i) {
    row[i] = Filter(in[i], in[i - kPixel], in[i + kPixel]);
  }
  for (i = bytes - kPixel; i < bytes; ++i) {
    row[i] = Filter(in[i], in[i - kPixel], in[i]);
  }
}

// Every row: `previous` holds the unfiltered row above (the first row is
// its own upper neighbour), `kept` receives this row unfiltered, and
// `vertical` the row after the vertical pass, which the horizontal pass
// reads.
[[gnu::always_inline]] inline void SmoothRows(std::uint8_t* image, std::size_t bytes,
                                              std::int32_t height, std::uint8_t* previous,
                                              std::uint8_t* kept, std::uint8_t* vertical) {
  std::memcpy(previous, image, bytes);
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = image + static_cast<std::size_t>(y) * bytes;
    // The last row is its own lower neighbour.
    const std::uint8_t* below = y + 1 < height ? row + bytes : row;
    Vertical(row, previous, below, vertical, kept, bytes);
    Horizontal(vertical, row, bytes);
    std::swap(previous, kept);
  }
}

void SmoothRowsPortable(std::uint8_t* image, std::size_t bytes, std::int32_t height,
                        std::uint8_t* previous, std::uint8_t* kept, std::uint8_t* vertical) {
  SmoothRows(image, bytes, height, previous, kept, vertical);
}

#if defined(__x86_64__) || defined(__i386__)
// The same compiled for processors with AVX2, chosen once at run time.
[[gnu::target("avx2")]] void SmoothRowsAvx2(std::uint8_t* image, std::size_t bytes,
                                            std::int32_t height, std::uint8_t* previous,
                                            std::uint8_t* kept, std::uint8_t* vertical) {
  SmoothRows(image, bytes, height, previous, kept, vertical);
}

using SmoothRowsFunction = void (*)(std::uint8_t*, std::size_t, std::int32_t, std::uint8_t*,
                                    std::uint8_t*, std::uint8_t*);

SmoothRowsFunction ChooseSmoothRows() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? &SmoothRowsAvx2 : &SmoothRowsPortable;
}
#endif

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
  // One allocation of three rows: the unfiltered rows above and at hand,
  // and the row at hand after the vertical pass.
  std::vector<std::uint8_t> scratch;
  try {
    scratch.resize(3 * bytes);
  } catch (const std::bad_alloc&) {
    return;
  }
  auto* image = reinterpret_cast<std::uint8_t*>(pixels.data());
#if defined(__x86_64__) || defined(__i386__)
  static const SmoothRowsFunction smooth_rows = ChooseSmoothRows();
#else
  constexpr auto smooth_rows = &SmoothRowsPortable;
#endif
  smooth_rows(image, bytes, height, scratch.data(), scratch.data() + bytes,
              scratch.data() + 2 * bytes);
}

}  // namespace captrix
