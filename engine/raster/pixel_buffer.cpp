/*
 * Clears, zooms and composites bottom-up pixel buffers, each given as a span together with the
 * rectangle it covers. Every public call first checks the span against its rectangle's area
 * through Area, so a short span throws before any pixel changes. RowStart maps a point's y to its
 * memory row, and every row loop goes through it. The checker size and the two grid colours are
 * process-wide atomics that CompositeOverChecker reads and that the settings calls load and save.
 */
#include "engine/raster/pixel_buffer.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "engine/core/saturate.h"
#include "engine/support/setting.h"

namespace captrix {
namespace {

// These defaults equal those of kGridSizeSetting, kWhiteGridColorSetting and
// kBlackGridColorSetting, so the grid looks the same before LoadTransparencySettings runs.
std::atomic<int> g_checker_size{8};
std::atomic<Pixel32> g_first_grid_color{0xFFFFFF};
std::atomic<Pixel32> g_second_grid_color{0xD4D4D4};

[[noreturn]] void ThrowNoRoom() {
  throw std::length_error("pixel span smaller than its rectangle");
}

// The width or height of a rectangle, which need not fit in 32 bits.
std::size_t Extent(std::int32_t low, std::int32_t high) {
  // The difference is taken in 64 bits, so low = -2^31 with high = 2^31 - 1 gives 4294967295
  // instead of overflowing int32; an equal or reversed pair gives 0.
  return high > low ? static_cast<std::size_t>(std::int64_t{high} - low) : 0;
}

// The pixels of `rect`, 0 when it is empty; throws std::length_error when
// no memory could hold them.
std::size_t Area(const Rect& rect) {
  std::size_t area = 0;
  if (!CheckedMultiply(Extent(rect.left, rect.right), Extent(rect.top, rect.bottom), area)) {
    ThrowNoRoom();
  }
  return area;
}

// Throws std::length_error unless `pixels` holds every pixel of `rect`.
void RequirePixels(std::size_t pixels, const Rect& rect) {
  if (pixels < Area(rect)) {
    ThrowNoRoom();
  }
}

// Index of the first pixel of the memory row that holds buffer row y.
std::size_t RowStart(const Rect& rect, std::int32_t y) {
  // Rows are stored bottom-up: for a rect with top 10 and bottom 20, y = 19 starts at index 0 and
  // y = 10 starts at 9 * width.
  return static_cast<std::size_t>(rect.bottom - 1 - y) * static_cast<std::size_t>(rect.Width());
}

// Each colour byte of `pixel` plus (grid byte * t) >> 8, kept within its
// byte; the result is opaque. Red and blue are worked in two 16-bit lanes of
// one word: no lane's product reaches the next.
Pixel32 OverGrid(Pixel32 pixel, Pixel32 grid) {
  // t is the transparency still left (255 means nothing painted), and the grid shows through in
  // proportion to it: with t = 255 a white grid byte adds (255 * 255) >> 8 = 254, and with t = 0
  // it adds nothing.
  const std::uint32_t t = pixel >> 24;
  // Before the shift each 16-bit lane holds at most 255 * 255 = 65025, which is below 65536, so
  // red and blue can share one multiply.
  const std::uint32_t red_blue = (((grid & 0x00FF00FF) * t) >> 8) & 0x00FF00FF;
  const std::uint32_t green = (((grid & 0x0000FF00) * t) >> 8) & 0x0000FF00;
  return (((pixel & 0x00FF00FF) + red_blue) & 0x00FF00FF) |
         (((pixel & 0x0000FF00) + green) & 0x0000FF00);
}

// Each source row is written once as f copies of every pixel, and that finished row is then
// duplicated f - 1 times. With width 3 and factor 2 the result rows are 6 pixels wide, and source
// row 0 fills result rows 0 and 1.
void Enlarge(std::span<const Pixel32> source, std::int32_t width, std::int32_t height, int factor,
             std::span<Pixel32> result) {
  const auto f = static_cast<std::size_t>(factor);
  const auto w = static_cast<std::size_t>(width);
  const std::size_t out_width = w * f;
  for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
    Pixel32* first_copy = result.data() + row * f * out_width;
    Pixel32* out = first_copy;
    for (const Pixel32 pixel : source.subspan(row * w, w)) {
      out = std::fill_n(out, f, pixel);
    }
    for (std::size_t copy = 1; copy < f; ++copy) {
      std::copy_n(first_copy, out_width, first_copy + copy * out_width);
    }
  }
}

// All four bytes of each f-by-f square are summed, the transparency byte included, and divided by
// f * f. Rows and columns past the last whole square are dropped: width 5 with factor 2 gives 2
// columns, and source column 4 is never read.
void Reduce(std::span<const Pixel32> source, std::int32_t width, std::int32_t height, int factor,
            std::span<Pixel32> result) {
  const auto f = static_cast<std::size_t>(factor);
  const auto w = static_cast<std::size_t>(width);
  const std::size_t out_width = w / f;
  const std::size_t out_height = static_cast<std::size_t>(height) / f;
  const std::uint32_t square = static_cast<std::uint32_t>(f * f);
  for (std::size_t out_row = 0; out_row < out_height; ++out_row) {
    for (std::size_t out_column = 0; out_column < out_width; ++out_column) {
      std::uint32_t sums[4] = {0, 0, 0, 0};
      for (std::size_t dy = 0; dy < f; ++dy) {
        const std::size_t start = (out_row * f + dy) * w + out_column * f;
        for (std::size_t dx = 0; dx < f; ++dx) {
          const Pixel32 pixel = source[start + dx];
          for (int byte = 0; byte < 4; ++byte) {
            sums[byte] += (pixel >> (8 * byte)) & 0xFF;
          }
        }
      }
      Pixel32 average = 0;
      for (int byte = 0; byte < 4; ++byte) {
        average |= (sums[byte] / square) << (8 * byte);
      }
      result[out_row * out_width + out_column] = average;
    }
  }
}

}  // namespace

PixelBuffer32::PixelBuffer32(const Rect& rect, Pixel32 fill)
    : rect_(rect), pixels_(Area(rect), fill) {}

void FillRectTransparent(std::span<Pixel32> pixels, const Rect& buffer, const Rect& fill) {
  RequirePixels(pixels.size(), buffer);
  const Rect area = Intersect(buffer, fill);
  if (area.IsEmpty()) {
    return;
  }
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    const std::size_t start =
        RowStart(buffer, y) + static_cast<std::size_t>(area.left - buffer.left);
    std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(start), area.Width(),
                kTransparentPixel);
  }
}

std::span<Pixel32> ScaleBufferByFactor(std::span<Pixel32> block, const Rect& rect, int factor,
                                       bool enlarge) {
  const std::size_t source_size = Area(rect);
  RequirePixels(block.size(), rect);
  // No work is done here; the first source_size pixels of the block are handed back.
  if (factor <= 1) {
    return block.first(source_size);
  }
  const auto f = static_cast<std::size_t>(factor);
  // Reducing divides each side by the factor; enlarging overwrites both with the multiplied sides.
  // Every product and the final sum are checked. Example: a 4 x 3 rect needs 12 + 8 * 6 = 60
  // pixels when enlarged by 2, and 12 + 2 * 1 = 14 when reduced.
  std::size_t result_width = Extent(rect.left, rect.right) / f;
  std::size_t result_height = Extent(rect.top, rect.bottom) / f;
  std::size_t result_size = 0;
  std::size_t total = 0;
  const bool counted =
      (!enlarge || (CheckedMultiply(Extent(rect.left, rect.right), f, result_width) &&
                    CheckedMultiply(Extent(rect.top, rect.bottom), f, result_height))) &&
      CheckedMultiply(result_width, result_height, result_size) &&
      CheckedAdd(source_size, result_size, total);
  if (!counted || block.size() < total) {
    throw std::length_error("zoom buffer has no room for its result");
  }
  const std::span<const Pixel32> source = block.first(source_size);
  const std::span<Pixel32> result = block.subspan(source_size, result_size);
  if (source_size != 0) {
    if (enlarge) {
      Enlarge(source, rect.Width(), rect.Height(), factor, result);
    } else {
      Reduce(source, rect.Width(), rect.Height(), factor, result);
    }
  }
  return result;
}

void CompositeOverChecker(std::span<Pixel32> pixels, const Rect& rect, int cell_size) {
  RequirePixels(pixels.size(), rect);
  if (rect.IsEmpty()) {
    return;
  }
  const Pixel32 first = GetFirstGridColor();
  const Pixel32 second = GetSecondGridColor();
  const auto width = static_cast<std::size_t>(rect.Width());
  const auto cell = static_cast<std::uint32_t>(cell_size);
  for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
    Pixel32* row = pixels.data() + RowStart(rect, y);
    // Bit `cell` of start + i picks the colour, so colours switch every cell pixels along a row,
    // and the XOR with y's bit flips the pattern every cell rows. With cell 8 and left 0, row 0
    // gets the second colour for i = 0-7 and the first for 8-15, while row 8 starts with the
    // first.
    const std::uint32_t start =
        (static_cast<std::uint32_t>(y) & cell) ^ static_cast<std::uint32_t>(rect.left);
    for (std::size_t i = 0; i < width; ++i) {
      const bool first_colour = cell == 0 || ((start + static_cast<std::uint32_t>(i)) & cell) != 0;
      row[i] = OverGrid(row[i], first_colour ? first : second);
    }
  }
}

void CompositeOverBackground(std::span<Pixel32> pixels, const Rect& rect) {
  CompositeOverChecker(pixels, rect, GetCheckerSize());
}

Pixel32 CompositePixelUnder(Pixel32 source, Pixel32 destination) {
  const std::uint32_t source_t = source >> 24;
  const std::uint32_t destination_t = destination >> 24;
  // A source with transparency 255 adds nothing, and a destination already at 0 lets nothing
  // through, so in either case the destination is returned unchanged.
  if (source_t == 255 || destination_t == 0) {
    return destination;
  }
  // a is the source's coverage times 256, which is 65280 for an opaque source. The transparency
  // becomes (65536 - a) * destination_t >> 16, so an opaque source under an untouched destination
  // gives (256 * 255) >> 16 = 0.
  const std::uint64_t a = (255 - source_t) * 256;
  Pixel32 result = static_cast<Pixel32>(((65536 - a) * destination_t) >> 16) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint64_t source_colour = (source >> shift) & 0xFF;
    // The source byte is weighted by its coverage and by what the destination still passes: an
    // opaque source byte of 200 under destination_t 255 adds (200 * 65280 * 255) >> 24 = 198.
    const std::uint64_t colour =
        ((destination >> shift) & 0xFF) + ((source_colour * a * destination_t) >> 24);
    result |= static_cast<Pixel32>(colour & 0xFF) << shift;
  }
  return result;
}

void CompositeUnder(std::span<const Pixel32> source, const Rect& source_rect,
                    std::span<Pixel32> destination, const Rect& destination_rect,
                    const Rect& clip) {
  RequirePixels(source.size(), source_rect);
  RequirePixels(destination.size(), destination_rect);
  const Rect area = Intersect(Intersect(source_rect, destination_rect), clip);
  if (area.IsEmpty()) {
    return;
  }
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    const Pixel32* from = source.data() + RowStart(source_rect, y) +
                          static_cast<std::size_t>(area.left - source_rect.left);
    Pixel32* to = destination.data() + RowStart(destination_rect, y) +
                  static_cast<std::size_t>(area.left - destination_rect.left);
    for (std::int32_t i = 0; i < area.Width(); ++i) {
      to[i] = CompositePixelUnder(from[i], to[i]);
    }
  }
}

int GetCheckerSize() {
  return g_checker_size.load(std::memory_order_relaxed);
}

void SetCheckerSize(int cell_size) {
  // Any other value, including a negative one cast from a stored setting, falls back to 8.
  const bool valid = cell_size == 0 || cell_size == 4 || cell_size == 8 || cell_size == 16;
  g_checker_size.store(valid ? cell_size : 8, std::memory_order_relaxed);
}

Pixel32 GetFirstGridColor() {
  return g_first_grid_color.load(std::memory_order_relaxed);
}

Pixel32 GetSecondGridColor() {
  return g_second_grid_color.load(std::memory_order_relaxed);
}

void SetGridColors(Pixel32 first, Pixel32 second) {
  g_first_grid_color.store(first & 0xFFFFFF, std::memory_order_relaxed);
  g_second_grid_color.store(second & 0xFFFFFF, std::memory_order_relaxed);
}

void LoadTransparencySettings() {
  // The white-grid setting feeds the first colour and the black-grid setting the second. The
  // stored size is cast to int and then validated by SetCheckerSize.
  SetGridColors(ReadSetting(kWhiteGridColorSetting), ReadSetting(kBlackGridColorSetting));
  SetCheckerSize(static_cast<int>(ReadSetting(kGridSizeSetting)));
}

void SaveTransparencySettings() {
  WriteSetting(kWhiteGridColorSetting, GetFirstGridColor());
  WriteSetting(kBlackGridColorSetting, GetSecondGridColor());
  WriteSetting(kGridSizeSetting, static_cast<std::uint32_t>(GetCheckerSize()));
}

}  // namespace captrix
