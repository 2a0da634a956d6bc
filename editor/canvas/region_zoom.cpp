/*
 * Maps points and rectangles between region pixels and view pixels: it multiplies with saturation
 * to 32 bits and divides with truncation toward zero. It also builds a window caption that shows
 * the zoom ratio. A factor of 1 or less leaves coordinates unchanged.
 */
#include "editor/canvas/region_zoom.h"

#include <algorithm>

#include "engine/core/saturate.h"

namespace captrix {
namespace {

// The product is formed in 64 bits and then saturated, so 200,000,000 × 16 stops at the int32
// maximum instead of wrapping.
std::int32_t Times(std::int32_t value, std::int32_t factor) {
  return SaturateToInt32(std::int64_t{value} * factor);
}

}  // namespace

RegionZoom RegionZoom::Clamped(std::int32_t factor, bool zoom_in) {
  return RegionZoom{std::clamp(factor, kMinFactor, kMaxFactor), zoom_in};
}

Point RegionZoom::ToView(Point point) const {
  if (factor <= 1) {
    return point;
  }
  return zoom_in ? Point{Times(point.x, factor), Times(point.y, factor)}
                 : Point{point.x / factor, point.y / factor};
}

Rect RegionZoom::ToView(const Rect& rect) const {
  const Point a = ToView(Point{rect.left, rect.top});
  const Point b = ToView(Point{rect.right, rect.bottom});
  // The corners map separately, so at 1:3 the rectangle (0,0)-(5,5) becomes (0,0)-(1,1).
  return SaturatedRect(a.x, a.y, b.x, b.y);
}

Point RegionZoom::ToRegion(Point point) const {
  if (factor <= 1) {
    return point;
  }
  // Division truncates toward zero, so at 2:1 a view x of -5 gives region x -2.
  return zoom_in ? Point{point.x / factor, point.y / factor}
                 : Point{Times(point.x, factor), Times(point.y, factor)};
}

Rect RegionZoom::ToRegion(const Rect& rect) const {
  const Point a = ToRegion(Point{rect.left, rect.top});
  const Point b = ToRegion(Point{rect.right, rect.bottom});
  return Rect{a.x, a.y, b.x, b.y};
}

std::string RegionWindowTitle(std::string_view name, const RegionZoom& zoom) {
  const std::string factor = std::to_string(zoom.factor);
  std::string title(name);
  title += "  (";
  // The factor goes on the magnified side: factor 3 reducing gives "name  (1:3)", and factor 1
  // gives 1:1 whichever flag is set.
  title += zoom.zoom_in ? factor : std::string("1");
  title += ':';
  title += zoom.zoom_in ? std::string("1") : factor;
  title += ')';
  return title;
}

}  // namespace captrix
