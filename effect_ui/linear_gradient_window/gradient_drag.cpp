/*
 * Works out, without keeping any state, how a gradient control's drags behave. A press first goes
 * through PassedThreshold to decide whether it has become a drag. The band a dragged point may
 * move in comes from RowLimits, narrowed by MovingLimits to the columns of the fixed neighbours
 * that PreviousFixed and NextFixed find. FlagsForRow then turns the row the pointer reached into
 * the point's fixed and pending bits.
 */
#include "effect_ui/linear_gradient_window/gradient_drag.h"

#include <algorithm>
#include <cstdlib>

namespace captrix {

// Each axis is clamped on its own; for example, with x_min 10 and x_max 50 an x of 70 becomes 50.
Point GradientDragLimits::Clamp(Point at) const {
  // A max below the min (a stem grabbed above its marker) keeps the min.
  return Point{std::max(std::min(at.x, x_max), x_min), std::max(std::min(at.y, y_max), y_min)};
}

namespace gradient_drag {
namespace {

// These two bits alone encode the row a point sits in; FlagsForRow clears only them and keeps
// every other bit.
constexpr std::uint32_t kRowBits = gradient_point::kFixed | gradient_point::kPending;

}  // namespace

GradientDragLimits RowLimits(const GradientGeometry& geometry) {
  // With bar bottom 60 and h 24 the band runs from y 58 to 106.
  const std::int32_t top = geometry.Bar().bottom - 2;
  return GradientDragLimits{geometry.Bar().left, top, geometry.Bar().right,
                            top + 2 * geometry.HalfHeight()};
}

GradientDragLimits MovingLimits(const GradientGeometry& geometry, float previous_fixed,
                                float next_fixed, GradientHit hit, float position, bool fixed,
                                Point click) {
  GradientDragLimits limits = RowLimits(geometry);
  // The +2 keeps a dragged point two columns clear of the previous fixed point, while x_max may
  // reach the next fixed point's column itself.
  limits.x_min = geometry.Column(previous_fixed) + 2;
  limits.x_max = geometry.Column(next_fixed);
  if (hit == GradientHit::kInnerStem) {
    // A stem hit lies at or above its marker top, so y_max ends up at or below y_min and Clamp
    // pins y at the marker top, keeping the point in its own row.
    limits.y_min = geometry.MarkerRect(position, fixed).top;
    limits.y_max = click.y;
  }
  return limits;
}

bool PassedThreshold(GradientDragState state, Point click, Point at) {
  const std::int32_t dx = std::abs(at.x - click.x);
  const std::int32_t dy = std::abs(at.y - click.y);
  switch (state) {
    case GradientDragState::kPlacing:
      // Only vertical motion counts when placing; with a click at y 50, y 53 passes and y 52 does
      // not.
      return dy > 2;
    case GradientDragState::kMoving:
      return dx > 1 || dy > 1;
    case GradientDragState::kNone:
      break;
  }
  return false;
}

std::uint32_t FlagsForRow(const GradientGeometry& geometry, std::uint32_t flags, std::int32_t y) {
  // With bottom 60 and h 24: below 60 the point is pending, 60 to 82 is free, above 85 is fixed,
  // and 83 to 85 keeps the flags the point already had, so a pointer resting on the line does not
  // toggle the row.
  const std::int32_t bottom = geometry.Bar().bottom;
  const std::int32_t h = geometry.HalfHeight();
  const std::uint32_t others = flags & ~kRowBits;
  if (y < bottom) {
    return others | gradient_point::kPending;
  }
  if (y < bottom + h - 1) {
    return others;
  }
  if (y > bottom + h + 1) {
    return others | gradient_point::kFixed;
  }
  return flags;
}

std::int32_t PreviousFixed(const TLinearGradientColorList& list, std::int32_t index) {
  // The scan starts at index - 1, so the point itself is never counted; index 0 answers -1 at
  // once.
  for (std::int32_t i = index - 1; i >= 0; --i) {
    if (gradient_point::IsFixed(list.GetPointFlags(i))) {
      return i;
    }
  }
  return -1;
}

std::int32_t NextFixed(const TLinearGradientColorList& list, std::int32_t index) {
  for (std::int32_t i = index + 1; i < list.Count(); ++i) {
    if (gradient_point::IsFixed(list.GetPointFlags(i))) {
      return i;
    }
  }
  return -1;
}

}  // namespace gradient_drag
}  // namespace captrix
