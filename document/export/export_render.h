#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/geometry.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

class TTreeObjectManager;

// Flags of a region render.
namespace render_flag {
inline constexpr std::uint32_t kClear = 1;         // clear the clip area first
inline constexpr std::uint32_t kNoBackground = 4;  // no background image or colour
}  // namespace render_flag

// Draws a region into `pixels`, which cover `buffer` (region pixels, rows
// bottom-up), inside `clip` only; true while some transparency remains.
using RegionRenderer = std::function<bool(std::span<Pixel32> pixels, const Rect& buffer,
                                          const Rect& clip, std::uint32_t flags)>;

// The export renders at most this many pixels in one band, so that the
// temporary buffers of the object renders stay bounded.
inline constexpr std::int32_t kExportBandPixels = 524288;

// Rows of one export band of a region `width` pixels wide: at least one,
// so that a very wide region still advances.
std::int32_t ExportBandRows(std::int32_t width);

// Renders the region into `pixels` covering `rect` band by band, each band
// cleared first. Errors::kBadParameter when the pixels cannot hold `rect`.
void RenderForExport(const RegionRenderer& render, std::span<Pixel32> pixels, const Rect& rect);

// Renders a region from its object manager alone, without a window: its
// objects front to back over the region's background colour (no
// background image). The
// colour of transparency c is blended under each pixel of remaining
// transparency t > 0 with K = (255 - c) * 256: t becomes
// ((65536 - K) * t) >> 16 and each colour byte gains (byte * K * t) >> 24.
bool RenderRegionObjects(TTreeObjectManager& objects, std::span<Pixel32> pixels, const Rect& buffer,
                         const Rect& clip, std::uint32_t flags);

// Blends `color` (an engine colour word) under the pixels of `clip`, as
// above; false when the colour is opaque (nothing transparent remains).
bool BlendBackgroundColor(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                          std::uint32_t color);

}  // namespace captrix
