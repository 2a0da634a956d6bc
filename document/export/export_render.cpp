/*
 * Renders a region into a pixel buffer in two ways: for export through a renderer callback, and
 * straight from an object manager without a window. RenderForExport checks its inputs and then
 * splits `rect` into horizontal bands of ExportBandRows rows. It hands every band the whole buffer
 * and the same buffer rectangle, so pixel addressing never changes, and only the clip moves from
 * band to band. RenderRegionObjects clears the clip when asked, draws the objects and then blends
 * the background colour under whatever transparency is left, using BlendBackgroundColor.
 */
#include "document/export/export_render.h"

#include <algorithm>
#include <utility>

#include "document/manager/object_manager.h"
#include "document/region/region_model.h"
#include "engine/core/errors.h"

namespace captrix {
namespace {

// 2 MB of pixels, four bytes each.
constexpr std::int32_t kExportBandBytes = 2097152;

}  // namespace

// The band holds 2097152 / 4 = 524,288 pixels, divided across the row width. For example, width
// 1000 gives 2097152 / 1000 = 2097, then 2097 / 4 = 524 rows. Width 600,000 gives 3 / 4 = 0, which
// std::max raises to 1. A width of zero or less also gets 1 row, which avoids dividing by zero.
std::int32_t ExportBandRows(std::int32_t width) {
  if (width < 1) {
    return 1;
  }
  return std::max(1, kExportBandBytes / width / 4);
}

void RenderForExport(const RegionRenderer& render, std::span<Pixel32> pixels, const Rect& rect) {
  // The product is taken in 64 bits so that two 32-bit sides cannot overflow. std::cmp_less then
  // compares the unsigned span size with this signed value without conversion surprises.
  const std::int64_t needed = std::int64_t{rect.Width()} * rect.Height();
  if (!render || rect.Width() < 0 || rect.Height() < 0 || std::cmp_less(pixels.size(), needed)) {
    throw Errors(Errors::kBadParameter);
  }
  const std::int32_t rows = ExportBandRows(rect.Width());
  const std::int32_t height = rect.Height();
  // Each band covers rows [y, bottom). The last band is cut to the height: with height 1200 and
  // 524 rows, the bands are 0–524, 524–1048 and 1048–1200. A height of 0 renders nothing. The
  // renderer's result is not used.
  for (std::int32_t y = 0; y < height;) {
    const auto bottom =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{y} + rows, height));
    render(pixels.first(static_cast<std::size_t>(needed)), rect,
           Rect{rect.left, rect.top + y, rect.right, rect.top + bottom}, render_flag::kClear);
    y = bottom;
  }
}

// The top byte of `color` is its transparency c. A fully transparent colour (255) adds nothing,
// and every pixel keeps whatever transparency it had.
bool BlendBackgroundColor(std::span<Pixel32> pixels, const Rect& buffer, const Rect& clip,
                          std::uint32_t color) {
  const std::uint32_t transparency = color >> 24;
  if (transparency == 255) {
    return true;
  }
  const Rect area = Intersect(buffer, clip);
  // K = (255 - c) * 256. For an opaque colour (c = 0), K is 65280, so a fully transparent pixel (t
  // = 255) becomes ((65536 - 65280) * 255) >> 16 = 0, which is opaque.
  const std::uint64_t k = std::uint64_t{255 - transparency} * 256;
  const auto width = static_cast<std::size_t>(buffer.Width());
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    // Buffer rows run bottom-up, so region row buffer.bottom - 1 is stored at index 0.
    const std::size_t row = static_cast<std::size_t>(buffer.bottom - 1 - y) * width;
    for (std::int32_t x = area.left; x < area.right; ++x) {
      Pixel32& pixel = pixels[row + static_cast<std::size_t>(x - buffer.left)];
      const std::uint64_t t = pixel >> 24;
      // An opaque pixel shows nothing through it, so it is left as it is.
      if (t == 0) {
        continue;
      }
      std::uint32_t result = static_cast<std::uint32_t>(((65536 - k) * t) >> 16) << 24;
      for (int shift = 0; shift < 24; shift += 8) {
        const std::uint64_t byte = (color >> shift) & 0xFF;
        // The pixel's premultiplied byte and the blended share of the colour can add up past 255,
        // so the sum is capped.
        const std::uint64_t sum = ((pixel >> shift) & 0xFF) + ((byte * k * t) >> 24);
        result |= static_cast<std::uint32_t>(std::min<std::uint64_t>(sum, 255)) << shift;
      }
      pixel = result;
    }
  }
  // This is true only for a partly transparent colour, where some transparency is left. An opaque
  // colour leaves none, so the result is false.
  return transparency != 0;
}

bool RenderRegionObjects(TTreeObjectManager& objects, std::span<Pixel32> pixels, const Rect& buffer,
                         const Rect& clip, std::uint32_t flags) {
  if ((flags & render_flag::kClear) != 0) {
    FillRectTransparent(pixels, buffer, clip);
  }
  objects.DrawObjects(pixels, buffer, clip);
  // Without the background, nothing fills the transparency, so the function reports that some may
  // remain.
  if ((flags & render_flag::kNoBackground) != 0) {
    return true;
  }
  return BlendBackgroundColor(pixels, buffer, clip, objects.Region().State().background_color);
}

}  // namespace captrix
