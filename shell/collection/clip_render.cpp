/*
 * Renders a style's sample into its large and small images. A text sample is laid out down to its
 * first character and a shape has its mask built; either way this gives an area and a zoom. A
 * square of zoom x 128 pixels centred on that area is drawn, put over the background, and averaged
 * down by the zoom into the large image. The large image is then halved into the small one, and
 * both are composited.
 */
#include "shell/collection/clip_render.h"

#include <algorithm>
#include <new>
#include <optional>

#include "document/objects/shape_objects.h"
#include "document/text/page_object.h"
#include "document/text/text_reformat.h"
#include "engine/core/saturate.h"
#include "platform/fonts/font_points.h"

namespace captrix {
namespace {

// Where the sample's drawing goes, and the sample's size in points.
struct SampleArea {
  Rect rect;
  std::int32_t font_size = 0;
  bool repaired = false;
};

// The first character of a text sample, laid out: its cell moved to the
// first line's origin. A sample without a line is given a '0'.
SampleArea TextArea(TPageObject& box) {
  SampleArea area;
  TLPage& page = box.Page();
  TLParagraph* paragraph = page.Paragraphs().First();
  if (paragraph == nullptr) {
    return area;
  }
  // An empty first paragraph gets a '0', so there is a symbol to measure.
  if (paragraph->IsEmpty()) {
    paragraph->InsertSymbols('0', 1, box.CurrentFont(), box.CurrentEffectList(), 0,
                             page.WrapWidth());
    area.repaired = true;
  }
  const TLString* line = paragraph->Lines().First();
  const TLSymbol* symbol = line != nullptr ? line->Symbols().First() : nullptr;
  if (symbol == nullptr) {
    return area;
  }
  // The sums are taken in 64 bits and saturated. The line's y serves as the baseline, between
  // ascent and descent.
  const std::int64_t x = std::int64_t{page.x} + paragraph->x + line->x;
  const std::int64_t y = std::int64_t{page.y} + paragraph->y + line->y;
  area.rect = Rect{SaturateToInt32(x), SaturateToInt32(y - symbol->ascent),
                   SaturateToInt32(x + symbol->advance), SaturateToInt32(y + symbol->descent)};
  const Rect& box_rect = box.Rectangle();
  // The box grows to end 2 pixels past the symbol's right and bottom edges.
  box.SetSize(SaturateToInt32(std::int64_t{area.rect.right} + 2 - box_rect.left),
              SaturateToInt32(std::int64_t{area.rect.bottom} + 2 - box_rect.top));
  area.font_size = PointsOfFontHeight(symbol->Font()->LogicalFont().lfHeight);
  return area;
}

// A shape's mask built afresh, and the painted area around it.
SampleArea ShapeArea(TGObject& shape) {
  SampleArea area;
  // Only a TGraphObject gets a mask; RenderClipSamples frees it on the same test.
  if (shape.IsA(classes::TGraphObject)) {
    static_cast<TGraphObject&>(shape).RasteriseMask();
  }
  area.rect = shape.GetBounds();
  return area;
}

// The drawing square, or none when it cannot be had.
std::optional<PixelBuffer32> DrawingSquare(const Rect& rect, std::int32_t side) {
  // Past 2^26 pixels the square is refused before any allocation.
  if (std::int64_t{side} * side > kMaxSamplePixels) {
    return std::nullopt;
  }
  // Example: an area 300 wide and 50 tall has zoom 3 and side 384, with centre (150, 25), so the
  // square runs from -42 to 342 and from -167 to 217.
  const std::int64_t cx = (std::int64_t{rect.left} + rect.right) / 2;
  const std::int64_t cy = (std::int64_t{rect.top} + rect.bottom) / 2;
  const Rect square{SaturateToInt32(cx - side / 2), SaturateToInt32(cy - side / 2),
                    SaturateToInt32(cx - side / 2 + side), SaturateToInt32(cy - side / 2 + side)};
  // A saturated edge shrinks the square, so a size mismatch means it would not fit in 32-bit
  // coordinates.
  if (square.Width() != side || square.Height() != side) {
    return std::nullopt;  // beyond the coordinates' range
  }
  try {
    return PixelBuffer32(square);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

}  // namespace

std::int32_t SampleZoom(std::int64_t width, std::int64_t height) {
  const auto blocks = [](std::int64_t size) {
    // Zero or negative sizes count as no blocks; the max with 1 keeps the zoom at least 1. A width
    // of 300 gives 3 blocks.
    return size <= 0 ? std::int64_t{0} : (size + kSampleSide - 1) / kSampleSide;
  };
  return SaturateToInt32(std::max<std::int64_t>({blocks(width), blocks(height), 1}));
}

void PutBackgroundUnder(std::span<Pixel32> pixels, std::uint32_t background) {
  // Example: a background top byte of 0 gives k = 255. A pixel with top byte 255 and a colour byte
  // of 10 over a background byte of 200 gains 200 x 65280 x 255 >> 24 = 198, which gives 208,
  // while its top byte becomes (256 x 255) >> 16 = 0. The largest product, 255 x 65280 x 255,
  // still fits in 32 bits.
  const std::uint32_t k = 255 - (background >> 24);
  for (Pixel32& pixel : pixels) {
    const std::uint32_t a = pixel >> 24;
    // Pixels with top byte 0 are left as they are.
    if (a == 0) {
      continue;
    }
    Pixel32 result = ((0x10000 - 256 * k) * a >> 16) << 24;
    for (int shift = 0; shift < 24; shift += 8) {
      const std::uint32_t colour = (pixel >> shift) & 0xFF;
      const std::uint32_t under = ((background >> shift) & 0xFF) * (256 * k) * a >> 24;
      result |= std::min<std::uint32_t>(colour + under, 255) << shift;
    }
    pixel = result;
  }
}

void AverageBlocks(std::span<const Pixel32> source, std::int32_t side, std::int32_t factor,
                   std::span<Pixel32> result) {
  const auto s = static_cast<std::size_t>(side);
  // A factor below 1 counts as 1. When the factor does not divide the side, out is truncated and
  // the last rows and columns are dropped.
  const auto f = static_cast<std::size_t>(std::max(factor, 1));
  const std::size_t out = s / f;
  const std::uint64_t count = std::uint64_t{f} * f;
  for (std::size_t row = 0; row < out; ++row) {
    for (std::size_t column = 0; column < out; ++column) {
      std::uint64_t sums[4] = {};
      for (std::size_t y = row * f; y < (row + 1) * f; ++y) {
        for (std::size_t x = column * f; x < (column + 1) * f; ++x) {
          const Pixel32 pixel = source[y * s + x];
          for (int byte = 0; byte < 4; ++byte) {
            sums[byte] += (pixel >> (8 * byte)) & 0xFF;
          }
        }
      }
      Pixel32 average = 0;
      for (int byte = 0; byte < 4; ++byte) {
        average |= static_cast<Pixel32>(sums[byte] / count) << (8 * byte);
      }
      result[row * out + column] = average;
    }
  }
}

ClipSamples RenderClipSamples(TGObject& sample, std::uint32_t background) {
  ClipSamples samples;
  const bool text = sample.IsA(classes::TPageObject);
  const SampleArea area = text ? TextArea(static_cast<TPageObject&>(sample)) : ShapeArea(sample);
  samples.font_size = area.font_size;
  samples.repaired = area.repaired;
  samples.zoom = SampleZoom(std::int64_t{area.rect.right} - area.rect.left,
                            std::int64_t{area.rect.bottom} - area.rect.top);
  const std::int32_t side = SaturateToInt32(std::int64_t{samples.zoom} * kSampleSide);
  std::optional<PixelBuffer32> square = DrawingSquare(area.rect, side);
  if (square) {
    const Rect& bounds = square->Bounds();
    sample.Draw(square->Pixels(), bounds, bounds,
                ReferenceRects{bounds, sample.Rectangle(), sample.Rectangle(), sample.Rectangle()});
    PutBackgroundUnder(square->Pixels(), background);
    // With side = zoom x 128, shrinking by the zoom gives exactly the 128 x 128 large image.
    AverageBlocks(square->Pixels(), side, samples.zoom, samples.large.Pixels());
  } else {
    // Without a square, only the large image's own pixels get the background.
    PutBackgroundUnder(samples.large.Pixels(), background);
  }
  // The small image is averaged from the large one before either is composited, so it is not
  // composited twice.
  AverageBlocks(samples.large.Pixels(), kSampleSide, 2, samples.small.Pixels());
  CompositeOverBackground(samples.large.Pixels(), samples.large.Bounds());
  CompositeOverBackground(samples.small.Pixels(), samples.small.Bounds());
  if (!text && sample.IsA(classes::TGraphObject)) {
    static_cast<TGraphObject&>(sample).FreeMask();
  }
  return samples;
}

}  // namespace captrix
