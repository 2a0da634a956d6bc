/*
 * Computes the zoom steps for the zoom commands and the zoom tool, fits a factor to a dragged
 * rectangle, and chooses the zoom tool's cursor. Every result passes through RegionZoom::Clamped,
 * so factors stay within 1 to 16. The limit tests treat factor 16 as the end in both directions.
 */
#include "editor/canvas/zoom_steps.h"

#include <algorithm>

namespace captrix {
namespace {

bool Magnifies(const RegionZoom& zoom) {
  // A factor of 1 counts as magnifying whichever way the flag is set.
  return zoom.zoom_in || zoom.factor <= 1;
}

}  // namespace

RegionZoom ZoomStepIn(const RegionZoom& zoom) {
  if (zoom.factor <= 1) {
    return RegionZoom::Clamped(2, true);
  }
  if (zoom.zoom_in) {
    return RegionZoom::Clamped(zoom.factor + 1, true);
  }
  // Stepping in from a reduced zoom shrinks the divisor: 1:3 goes to 1:2, then 1:1, and factor 1
  // then takes the first branch to 2:1.
  return RegionZoom::Clamped(zoom.factor - 1, false);
}

RegionZoom ZoomStepOut(const RegionZoom& zoom) {
  if (zoom.factor <= 1) {
    return RegionZoom::Clamped(2, false);
  }
  if (!zoom.zoom_in) {
    return RegionZoom::Clamped(zoom.factor + 1, false);
  }
  return RegionZoom::Clamped(zoom.factor - 1, true);
}

RegionZoom ZoomInByTwo(const RegionZoom& zoom) {
  if (Magnifies(zoom)) {
    return RegionZoom::Clamped(zoom.factor * 2, true);
  }
  // Halves the divisor, rounding up: 1:5 becomes 1:3 and 1:2 becomes 1:1.
  return RegionZoom::Clamped((zoom.factor + 1) / 2, false);
}

RegionZoom ZoomOutByTwo(const RegionZoom& zoom) {
  // 1:1 becomes 1:2; a magnification halves, rounding up, so 3:1 becomes 2:1.
  if (!zoom.zoom_in || zoom.factor <= 1) {
    return RegionZoom::Clamped(zoom.factor * 2, false);
  }
  return RegionZoom::Clamped((zoom.factor + 1) / 2, true);
}

std::optional<std::int32_t> ZoomFactorForRect(std::int32_t width, std::int32_t height,
                                              std::int32_t client_width,
                                              std::int32_t client_height) {
  // A rectangle under 5 pixels wide or 5 high gets no fitted factor.
  if (width < 5 || height <= 4) {
    return std::nullopt;
  }
  // The smaller ratio makes the whole rectangle fit; 100×50 in an 800×600 client gives min(12, 8)
  // = 8, and a rectangle larger than the client gives 0, clamped up to 1.
  const std::int32_t factor = std::min(client_height / height, client_width / width);
  return std::clamp(factor, RegionZoom::kMinFactor, RegionZoom::kMaxFactor);
}

bool MagnifiesAtLimit(const RegionZoom& zoom) {
  return zoom.zoom_in && zoom.factor >= RegionZoom::kMaxFactor;
}

bool ReducesAtLimit(const RegionZoom& zoom) {
  return !zoom.zoom_in && zoom.factor >= RegionZoom::kMaxFactor;
}

std::int32_t ZoomCursorMode(const RegionZoom& zoom, bool ctrl) {
  if (ctrl) {
    // With Ctrl the tool reduces; the limit cursor appears when reducing is already at 1:16, and
    // likewise when magnifying is already at 16:1.
    return ReducesAtLimit(zoom) ? kZoomLimitCursor : kZoomOutCursor;
  }
  return MagnifiesAtLimit(zoom) ? kZoomLimitCursor : kZoomInCursor;
}

std::int32_t ToggleZoomCursor(std::int32_t mode, const RegionZoom& zoom) {
  switch (mode) {
    case kZoomInCursor:
      return ReducesAtLimit(zoom) ? kZoomLimitCursor : kZoomOutCursor;
    case kZoomOutCursor:
      return MagnifiesAtLimit(zoom) ? kZoomLimitCursor : kZoomInCursor;
    case kZoomLimitCursor:
      // From the limit cursor it switches to the direction away from that limit: a zoom at 16:1
      // gets the out cursor.
      return zoom.zoom_in ? kZoomOutCursor : kZoomInCursor;
    default:
      return mode;
  }
}

}  // namespace captrix
