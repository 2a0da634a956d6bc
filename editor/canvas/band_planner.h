#pragma once

#include <cstdint>
#include <optional>

#include "editor/canvas/region_zoom.h"
#include "engine/core/geometry.h"

namespace captrix {

// The pixels of the one render buffer all region windows paint through: a
// band and its zoomed copy fit in it together.
inline constexpr std::int64_t kPaintBufferPixels = 133120;

// One band of a paint: the region pixels rendered and where they land in
// the view (which may reach past the paint rectangle when magnifying, the
// band's edges rounded out to whole region pixels).
struct PaintBand {
  Rect region;
  Rect view;
  bool operator==(const PaintBand&) const = default;
};

// The most rows of region pixels a band `width` region pixels wide may
// have at `zoom` (a multiple of the factor when reducing); below 1 when
// not even one row fits.
std::int64_t BandHeightLimit(std::int64_t width, const RegionZoom& zoom);

// The first band of painting `paint` (view pixels, not negative) at `zoom`:
// from its top, as many rows as the buffer holds. When not one row of the
// whole width fits (a very wide region at a high zoom), the band is the
// widest column from the left that does. Nothing for an empty rectangle.
std::optional<PaintBand> PlanPaintBand(const Rect& paint, const RegionZoom& zoom);

}  // namespace captrix
