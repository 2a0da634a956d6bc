#pragma once

#include <cstdint>
#include <span>

#include "document/objects/graphic_object.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// The two sample images of a style, rendered once per change of its sample
// or background so that painting never renders. No widgets here.

// A sample is drawn into a square of kSampleSide x zoom pixels, shrunk to
// the large image and halved to the small one.
inline constexpr std::int32_t kSampleSide = 128;
inline constexpr std::int32_t kSmallSampleSide = kSampleSide / 2;
// The most pixels a sample's drawing square may have; a larger one fails
// as an allocation does.
inline constexpr std::int64_t kMaxSamplePixels = std::int64_t{1} << 26;

struct ClipSamples {
  PixelBuffer32 large{Rect{0, 0, kSampleSide, kSampleSide}};
  PixelBuffer32 small{Rect{0, 0, kSmallSampleSide, kSmallSampleSide}};
  // Sample pixels one image pixel of the large sample covers: at least 1.
  std::int32_t zoom = 1;
  // The sample font's size in points; 0 for a shape.
  std::int32_t font_size = 0;
  // A text sample without a line, given a '0' to show.
  bool repaired = false;
};

// max(ceil(width / 128), ceil(height / 128)), at least 1.
std::int32_t SampleZoom(std::int64_t width, std::int64_t height);

// Puts `background` (an engine colour word) under what is drawn: with k =
// 255 - its transparency, a pixel with transparency a > 0 gets a' = ((0x10000
// - 256 k) x a) >> 16 and each colour byte gains (its byte of the background
// x 256 k x a) >> 24, in unsigned 32 bits.
void PutBackgroundUnder(std::span<Pixel32> pixels, std::uint32_t background);

// Shrinks a square image of `side` x `side` pixels (rows bottom-up) by
// `factor` (at least 1, dividing `side`): each pixel of the result is the
// byte-wise average of its factor x factor block, truncated.
void AverageBlocks(std::span<const Pixel32> source, std::int32_t side, std::int32_t factor,
                   std::span<Pixel32> result);

// Renders `sample` over `background`. A text box whose first paragraph has
// no line is given one holding '0' in its typing font and effect list
// (`repaired`); a shape's mask is built for the drawing and given back
// afterwards. When the drawing square cannot be had, both images show the
// background alone. Both images end composited over the transparency grid.
ClipSamples RenderClipSamples(TGObject& sample, std::uint32_t background);

}  // namespace captrix
