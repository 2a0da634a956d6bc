#pragma once

#include <cstdint>
#include <span>

#include "engine/core/geometry.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// The texture window's preview: the texture drawn once into a cached image
// of at most two thirds of the control each way (the whole width or height
// where it scales), then placed in the control by the texture flags.

// The cached image's rectangle (0, 0, w, h) for a client of `client_width`
// by `client_height` and a texture of `texture_width` by `texture_height`;
// empty without a texture or client.
Rect TexturePreviewRect(int client_width, int client_height, int texture_width, int texture_height,
                        std::uint32_t flags);

// Where copies of an image `image_size` long go along a client
// [client_low, client_high) of `client_size`: `count` copies from `origin`
// one image apart; none for a mode without a meaning. `mode` is the
// direction's placement in the low bits (1 start, 2 centre, 3 end, 4 scale,
// 5 tile).
struct PreviewRun {
  int origin = 0;
  int count = 0;
};
PreviewRun PreviewRunOf(std::uint32_t mode, int client_low, int client_high, int image_size);

// Composes the control's picture: `image` (of rectangle `image_rect`,
// placed by `flags`) over nothing, then over the transparency grid; every
// pixel ends opaque. Without an image only the grid shows.
void ComposeTexturePreview(std::span<Pixel32> pixels, const Rect& client,
                           std::span<const Pixel32> image, const Rect& image_rect,
                           std::uint32_t flags);

}  // namespace captrix
