#pragma once

#include <span>

#include "engine/raster/pixel_buffer.h"

namespace captrix {

// Image files take straight (not premultiplied) colour with the top byte as
// opacity (255 opaque); the engine's pixels hold premultiplied colour and
// the transparency left. Any thread; the pixels are the caller's.

// One pixel made straight: with a = 255 - transparency, each colour byte c
// becomes (c * 256 + a / 2) / a, capped at 255, when 0 < a < 255; pixels of
// a = 0 or 255 keep their colour. The top byte becomes a.
Pixel32 StraightColor(Pixel32 pixel);
void UnpremultiplyForExport(std::span<Pixel32> pixels);
// The same for the video board, where with `store_opacity` false the top
// byte keeps the transparency.
void UnpremultiplyForBoard(std::span<Pixel32> pixels, bool store_opacity);

// The alpha image: blue, green, red and the top byte all become the
// pixel's opacity (a grey image of the opacity, with that opacity as its
// alpha).
void AlphaForExport(std::span<Pixel32> pixels);

}  // namespace captrix
