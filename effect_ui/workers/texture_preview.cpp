/*
 * Computes the texture preview's geometry and picture. TexturePreviewRect sizes the cached image
 * from the client, the texture and the flags. PreviewRunOf turns one direction's placement mode
 * into a run of image copies. ComposeTexturePreview lays those copies out over the whole client
 * and puts the result over the background grid. The flags' bits 0-2 hold the horizontal mode and
 * bits 4-6 the vertical.
 */
#include "effect_ui/workers/texture_preview.h"

#include <algorithm>
#include <cmath>

namespace captrix {
namespace {

constexpr std::uint32_t kScale = 4;
constexpr std::uint32_t kVerticalScale = 0x40;

}  // namespace

Rect TexturePreviewRect(int client_width, int client_height, int texture_width, int texture_height,
                        std::uint32_t flags) {
  if (texture_width <= 0 || texture_height <= 0 || client_width <= 0 || client_height <= 0) {
    return {};
  }
  const double cw = client_width;
  const double ch = client_height;
  const double tw = texture_width;
  const double th = texture_height;
  const double max_w = cw * 2 / 3;
  const double max_h = ch * 2 / 3;
  double w = tw;
  double h = th;
  // Example: a client of 300 by 150 and a texture of 400 by 100 give limits of 200 by 100. A ratio
  // of 2 is not at least 4, so the width binds and the result is 200 by 50.
  if (tw > max_w || th > max_h) {
    // The texture's shape fitted into the limits.
    if (max_w / max_h >= tw / th) {
      w = max_h * tw / th;
      h = max_h;
    } else {
      w = max_w;
      h = max_w * th / tw;
    }
  }
  // A scaling direction takes the whole client size, whatever the fit gave.
  if ((flags & 7) == kScale) {
    w = cw;
  }
  if ((flags & 0x70) == kVerticalScale) {
    h = ch;
  }
  return Rect{0, 0, static_cast<std::int32_t>(std::trunc(w)),
              static_cast<std::int32_t>(std::trunc(h))};
}

PreviewRun PreviewRunOf(std::uint32_t mode, int client_low, int client_high, int image_size) {
  const int client_size = client_high - client_low;
  switch (mode) {
    case 1:
      return {0, 1};
    case 2:
    case 4:
      // Centre and scale both centre one copy; a scaled image as wide as the client lands at 0.
      return {(client_size - image_size) / 2, 1};
    case 3:
      return {client_size - image_size, 1};
    case 5: {
      if (image_size <= 0) {
        return {};
      }
      // Example: a client from 0 to 250 and an image of 100 give first 0 and count (250 + 99) /
      // 100 = 3, so copies start at 0, 100 and 200.
      const int first = client_low / image_size;
      const int count = (client_high + image_size - 1) / image_size - first;
      return {first * image_size, std::max(count, 0)};
    }
    default:
      return {};
  }
}

void ComposeTexturePreview(std::span<Pixel32> pixels, const Rect& client,
                           std::span<const Pixel32> image, const Rect& image_rect,
                           std::uint32_t flags) {
  std::fill(pixels.begin(), pixels.end(), kTransparentPixel);
  if (!image.empty() && !image_rect.IsEmpty()) {
    const int iw = image_rect.Width();
    const int ih = image_rect.Height();
    const PreviewRun columns = PreviewRunOf(flags & 7, client.left, client.right, iw);
    const PreviewRun rows = PreviewRunOf((flags & 0x70) >> 4, client.top, client.bottom, ih);
    // One copy for each pair of row and column; a mode without a meaning gives a count of 0, and
    // then only the grid shows.
    for (int row = 0; row < rows.count; ++row) {
      for (int column = 0; column < columns.count; ++column) {
        const int x = columns.origin + column * iw;
        const int y = rows.origin + row * ih;
        CompositeUnder(image, Rect{x, y, x + iw, y + ih}, pixels, client, client);
      }
    }
  }
  CompositeOverBackground(pixels, client);
}

}  // namespace captrix
