#include "editor/canvas/band_planner.h"

#include <algorithm>

#include "engine/core/saturate.h"

namespace captrix {
namespace {

// Rows a band must hold at least: one view row.
std::int64_t MinimumRows(const RegionZoom& zoom) {
  return zoom.factor > 1 && !zoom.zoom_in ? zoom.factor : 1;
}

// The widest band (region pixels) of which one view row fits.
std::int64_t WidestColumn(const RegionZoom& zoom) {
  const std::int64_t z = zoom.factor;
  if (z <= 1) {
    return kPaintBufferPixels;
  }
  const std::int64_t columns = kPaintBufferPixels / (z * z + 1);
  return zoom.zoom_in ? columns : columns * z;
}

// The paint rectangle in region pixels, rounded out when magnifying.
Rect RegionRectOf(const Rect& paint, const RegionZoom& zoom) {
  const std::int64_t z = zoom.factor;
  if (z <= 1) {
    return paint;
  }
  if (zoom.zoom_in) {
    const auto up = [z](std::int32_t v) { return SaturateToInt32((std::int64_t{v} + z - 1) / z); };
    return Rect{SaturateToInt32(paint.left / z), SaturateToInt32(paint.top / z), up(paint.right),
                up(paint.bottom)};
  }
  return zoom.ToRegion(paint);
}

}  // namespace

std::int64_t BandHeightLimit(std::int64_t width, const RegionZoom& zoom) {
  if (width < 1) {
    return 0;
  }
  const std::int64_t z = zoom.factor;
  if (z <= 1) {
    return kPaintBufferPixels / width;
  }
  if (zoom.zoom_in) {
    return kPaintBufferPixels / ((z * z + 1) * width);
  }
  const std::int64_t view_width = width / z;
  if (view_width < 1) {
    return 0;
  }
  return kPaintBufferPixels / (view_width * (z * z + 1)) * z;
}

std::optional<PaintBand> PlanPaintBand(const Rect& paint, const RegionZoom& zoom) {
  Rect region = RegionRectOf(paint, zoom);
  std::int64_t width = std::int64_t{region.right} - region.left;
  if (width < 1) {
    return std::nullopt;
  }
  std::int64_t limit = BandHeightLimit(width, zoom);
  if (limit < MinimumRows(zoom)) {
    // Paint in columns rather than not at all.
    width = std::min(width, WidestColumn(zoom));
    region.right = SaturateToInt32(region.left + width);
    limit = BandHeightLimit(width, zoom);
  }
  const std::int64_t rows = std::min(limit, std::int64_t{region.bottom} - region.top);
  if (rows < 1) {
    return std::nullopt;
  }
  region.bottom = SaturateToInt32(region.top + rows);
  return PaintBand{region, zoom.ToView(region)};
}

}  // namespace captrix
