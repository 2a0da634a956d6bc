/*
 * Renders a region into a pixel buffer supplied by the caller, in horizontal bands of about 2 MB
 * each. RenderForExport checks the renderer, the rectangle and the buffer size, then calls the
 * renderer once per band from top to bottom. ExportBandRows sets how many rows one band holds.
 */
#include "document/export/export_bands.h"

#include <algorithm>
#include <utility>

#include "engine/core/errors.h"

namespace captrix {
namespace {

// 2 MB of pixels, four bytes each.
constexpr std::int32_t kExportBandBytes = 2097152;

}  // namespace

// Rows per band so that one band is about 2 MB of 4-byte pixels. For width 1000, 2097152 / 1000 /
// 4 gives 524 rows. Widths over 524288 give 0, raised to 1.
std::int32_t ExportBandRows(std::int32_t width) {
  if (width < 1) {
    return 1;
  }
  return std::max(1, kExportBandBytes / width / 4);
}

void RenderForExport(const RegionRenderer& render, std::span<Pixel32> pixels, const Rect& rect) {
  // Computed in 64 bits so that a large width times height cannot overflow.
  const std::int64_t needed = std::int64_t{rect.Width()} * rect.Height();
  if (!render || rect.Width() < 0 || rect.Height() < 0 || std::cmp_less(pixels.size(), needed)) {
    throw Errors(Errors::kBadParameter);
  }
  const std::int32_t rows = ExportBandRows(rect.Width());
  const std::int32_t height = rect.Height();
  for (std::int32_t y = 0; y < height;) {
    const auto bottom =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{y} + rows, height));
    // Each call gets the whole buffer and the full rectangle, with the band from rect.top + y to
    // rect.top + bottom. The last band is cut short at the height.
    render(pixels.first(static_cast<std::size_t>(needed)), rect,
           Rect{rect.left, rect.top + y, rect.right, rect.top + bottom}, kExportRenderFlags);
    y = bottom;
  }
}

}  // namespace captrix
