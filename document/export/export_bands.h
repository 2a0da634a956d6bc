#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "engine/core/geometry.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// Draws a region into `pixels`, which cover `buffer` (region pixels, rows
// bottom-up), inside `clip` only, clearing the clip area first when flag
// bit 0 is set; true while some transparency remains.
using RegionRenderer = std::function<bool(std::span<Pixel32> pixels, const Rect& buffer,
                                          const Rect& clip, std::uint32_t flags)>;

// The render flags of an export band: clear it first, then the objects, the
// background image and the background colour.
inline constexpr std::uint32_t kExportRenderFlags = 1;

// Rows of one export band of a region `width` pixels wide: at most 2 MB of
// pixels (524,288) a band, so that the temporary buffers of the object
// renders stay bounded, and at least one row, so that a very wide region
// still advances.
std::int32_t ExportBandRows(std::int32_t width);

// Renders the region into `pixels` covering `rect` band by band from the
// top. Errors::kBadParameter when there is no renderer or the pixels
// cannot hold `rect`.
void RenderForExport(const RegionRenderer& render, std::span<Pixel32> pixels, const Rect& rect);

}  // namespace captrix
