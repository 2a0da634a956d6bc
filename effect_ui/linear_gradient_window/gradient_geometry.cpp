/*
 * Converts between bar positions and pixel columns of a gradient control, and finds which part of
 * a point lies under the pointer. One half height is shared by every control through a file-level
 * value that setup can only raise. Each GradientGeometry derives its bar from a client rectangle
 * and that height, and derives its columns, markers and stems from the bar. HitTest tries the bar
 * first, then only the single point nearest the pointer's position.
 */
#include "effect_ui/linear_gradient_window/gradient_geometry.h"

#include <algorithm>
#include <cmath>

namespace captrix {
namespace {

constexpr std::int32_t kFirstHalfHeight = 24;
std::int32_t g_half_height = kFirstHalfHeight;

}  // namespace

std::int32_t GradientHalfHeight() {
  return g_half_height;
}

std::int32_t RaiseGradientHalfHeight(std::int32_t client_height) {
  // A client 200 high gives (200 - 24) / 4 = 44, replacing 24; a later client 100 high gives 19
  // and leaves 44.
  g_half_height = std::max(g_half_height, (client_height - 24) / 4);
  return g_half_height;
}

GradientGeometry::GradientGeometry(const Rect& client, std::int32_t h)
    : bar_{client.left + 10, client.top + 12, client.right - 10, client.top + 12 + 2 * h}, h_(h) {}

std::int32_t GradientGeometry::Column(float position) const {
  // With a bar 280 wide, position 0.5 gives offset 140 and column bar left + 139, and position 0
  // gives the column just left of the bar.
  const double offset =
      std::trunc(static_cast<double>(bar_.Width()) * static_cast<double>(position));
  return bar_.left + static_cast<std::int32_t>(offset) - 1;
}

float GradientGeometry::PositionOf(std::int32_t x) const {
  // A zero-wide bar is divided by 1 instead, keeping the result finite.
  const std::int32_t w = std::max(bar_.Width(), 1);
  return static_cast<float>(x - bar_.left) / static_cast<float>(w);
}

std::int32_t GradientGeometry::MarkerTop(bool fixed) const {
  // With bar bottom 60 and h 24, a free marker starts at y 69 and a fixed one at 93.
  return bar_.bottom - 15 + h_ + (fixed ? h_ : 0);
}

Rect GradientGeometry::MarkerRect(float position, bool fixed) const {
  const std::int32_t left = Column(position) - 5;
  const std::int32_t top = MarkerTop(fixed);
  return Rect{left, top, left + kMarkerSide, top + kMarkerSide};
}

Rect GradientGeometry::StemRect(float position, bool fixed) const {
  const std::int32_t x = Column(position);
  return Rect{x, bar_.bottom + 1, x + 2, MarkerTop(fixed)};
}

std::int32_t GradientGeometry::NearestPoint(const TLinearGradientColorList& list, float position) {
  const std::int32_t count = list.Count();
  if (count == 0) {
    return -1;
  }
  std::int32_t beyond = 0;
  // Beyond stops at the first point past `position`, or at the last index; the scan relies on
  // positions ascending with index.
  while (beyond < count - 1 && list.GetPointPosition(beyond) <= position) {
    ++beyond;
  }
  if (beyond == 0) {
    return 0;
  }
  const float before = position - list.GetPointPosition(beyond - 1);
  const float after = std::fabs(list.GetPointPosition(beyond) - position);
  // With points at 0, 0.5 and 1 and position 0.25, both distances are 0.25, and the tie goes to
  // index 0.
  return after < std::fabs(before) ? beyond : beyond - 1;
}

GradientHitResult GradientGeometry::HitTest(const TLinearGradientColorList* list, Point at) const {
  // Rows above the bar or below the lower marker row miss everything.
  if (at.y < bar_.top || at.y > bar_.bottom + 2 * h_) {
    return {};
  }
  if (bar_.Contains(at)) {
    return {GradientHit::kBar, -1, {}};
  }
  if (list == nullptr || list->Count() == 0) {
    return {};
  }
  // Only the point nearest the pointer's column is tested.
  const std::int32_t index = NearestPoint(*list, PositionOf(at.x));
  const ColorPoint point = list->GetPoint(index);
  const bool end = index == 0 || index == list->Count() - 1;
  const std::int32_t x = Column(point.position);
  const std::int32_t top = MarkerTop(gradient_point::IsFixed(point.flags));
  // Columns x - 5 to x + 6 are the marker's, centred on the two-pixel stem; a row below the marker
  // top is a marker hit.
  if (x - 5 <= at.x && at.x < x + 7 && at.y < top + kMarkerSide) {
    if (at.y > top) {
      return {end ? GradientHit::kEndMarker : GradientHit::kInnerMarker, index, point};
    }
    // At or above the marker top only the stem's two columns hit, so with top 69 a press at y 69
    // lands on the stem.
    if (x <= at.x && at.x <= x + 1) {
      return {end ? GradientHit::kEndStem : GradientHit::kInnerStem, index, point};
    }
  }
  return {};
}

}  // namespace captrix
