#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/support/setting.h"

namespace captrix {

// A pixel of the engine: blue in bits 0-7, green 8-15, red 16-23 and the
// transparency still left in 24-31 (0 opaque, 255 clear). Colour bytes are
// premultiplied by what has been painted so far.
using Pixel32 = std::uint32_t;

// Nothing painted yet.
inline constexpr Pixel32 kTransparentPixel = 0xFF000000;

// A buffer of pixels covering `rect`, rows bottom-up: the pixel of point
// (x, y) is at index (bottom - 1 - y) * width + (x - left).
class PixelBuffer32 {
 public:
  PixelBuffer32() = default;
  explicit PixelBuffer32(const Rect& rect, Pixel32 fill = kTransparentPixel);

  const Rect& Bounds() const { return rect_; }
  std::int32_t Width() const { return rect_.Width(); }
  std::int32_t Height() const { return rect_.Height(); }
  std::span<Pixel32> Pixels() { return pixels_; }
  std::span<const Pixel32> Pixels() const { return pixels_; }

  Pixel32& At(std::int32_t x, std::int32_t y) { return pixels_[IndexOf(x, y)]; }
  Pixel32 At(std::int32_t x, std::int32_t y) const { return pixels_[IndexOf(x, y)]; }

 private:
  std::size_t IndexOf(std::int32_t x, std::int32_t y) const {
    return static_cast<std::size_t>(rect_.bottom - 1 - y) * static_cast<std::size_t>(Width()) +
           static_cast<std::size_t>(x - rect_.left);
  }

  Rect rect_;
  std::vector<Pixel32> pixels_;
};

// The calls below take pixel spans with the rectangles they cover (rows
// bottom-up) and throw std::length_error, before touching a pixel, when a
// span holds fewer pixels than its rectangle.

// Clears the part of `fill` inside the buffer to nothing painted yet.
void FillRectTransparent(std::span<Pixel32> pixels, const Rect& buffer, const Rect& fill);

// Zooms a buffer by an integer factor. `block` holds the source (the pixels
// of `rect`) followed by room for the result, which is written there and
// returned: enlarging repeats each pixel in a factor-by-factor square,
// reducing averages each square byte by byte (truncated; the width and
// height should be multiples of the factor). A factor of 1 or less returns
// the source unchanged. Throws std::length_error when the block cannot hold
// the source and the result.
std::span<Pixel32> ScaleBufferByFactor(std::span<Pixel32> block, const Rect& rect, int factor,
                                       bool enlarge);

// Composites the buffer over the transparency grid of `cell_size` (4, 8 or
// 16) or, for 0, over the first grid colour. Every pixel ends opaque.
void CompositeOverChecker(std::span<Pixel32> pixels, const Rect& rect, int cell_size);

// CompositeOverChecker with the current grid size.
void CompositeOverBackground(std::span<Pixel32> pixels, const Rect& rect);

// `destination` with `source` painted under it: the source's colour
// weighted by what the destination still lets through, which it reduces.
Pixel32 CompositePixelUnder(Pixel32 source, Pixel32 destination);

// Paints `source` under what `destination` already holds, inside the
// intersection of both rectangles and `clip`.
void CompositeUnder(std::span<const Pixel32> source, const Rect& source_rect,
                    std::span<Pixel32> destination, const Rect& destination_rect, const Rect& clip);

// The transparency grid: cell size 0 (a solid colour), 4, 8 or 16, and its
// two colours as pixel words (only the low three bytes count).
int GetCheckerSize();
// Any value other than 0, 4, 8 or 16 sets 8.
void SetCheckerSize(int cell_size);
Pixel32 GetFirstGridColor();
Pixel32 GetSecondGridColor();
void SetGridColors(Pixel32 first, Pixel32 second);

// The stored grid: colours as colour references, size in pixels.
inline constexpr Setting<std::uint32_t> kWhiteGridColorSetting{"TRANSPARENCY", "WhiteGridColor",
                                                               0xFFFFFF};
inline constexpr Setting<std::uint32_t> kBlackGridColorSetting{"TRANSPARENCY", "BlackGridColor",
                                                               0xD4D4D4};
inline constexpr Setting<std::uint32_t> kGridSizeSetting{"TRANSPARENCY", "GridSize", 8};

// Reads the grid size and colours from their settings.
void LoadTransparencySettings();
// Writes them back.
void SaveTransparencySettings();

}  // namespace captrix
