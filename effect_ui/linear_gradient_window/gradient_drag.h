#pragma once

#include <cstdint>

#include "effect_ui/linear_gradient_window/gradient_geometry.h"

namespace captrix {

// What a gradient control's mouse is doing.
enum class GradientDragState {
  kNone = 0,
  kPlacing = 1,  // a new point pressed out of the bar
  kMoving = 2,   // an inner point taken by its marker or stem
};

// Where a dragged point may go, both ends included.
struct GradientDragLimits {
  std::int32_t x_min = 0;
  std::int32_t y_min = 0;
  std::int32_t x_max = 0;
  std::int32_t y_max = 0;

  Point Clamp(Point at) const;
  bool operator==(const GradientDragLimits&) const = default;
};

// The rules of a gradient control's drags, pure arithmetic.
namespace gradient_drag {

// The vertical limits of a point in either row: from 2 pixels into the
// bar down to 2h below that.
GradientDragLimits RowLimits(const GradientGeometry& geometry);

// The limits of an inner point taken at `click` with `hit`: between 2
// pixels right of the previous fixed point's column and the next fixed
// point's column; by the marker in either row, by the stem only in its own
// row (from its marker top down to the click).
GradientDragLimits MovingLimits(const GradientGeometry& geometry, float previous_fixed,
                                float next_fixed, GradientHit hit, float position, bool fixed,
                                Point click);

// Whether a drag has left its start: more than 2 pixels down or up when
// placing, more than 1 pixel either way when moving.
bool PassedThreshold(GradientDragState state, Point click, Point at);

// The flags of a point dragged to row `y`: pending inside the bar, free
// in the upper row, fixed in the lower; unchanged on the line between the
// rows (from h - 1 to h + 1 below the bar). Only the fixed and pending bits
// change.
std::uint32_t FlagsForRow(const GradientGeometry& geometry, std::uint32_t flags, std::int32_t y);

// The nearest fixed points below and above `index`: -1 when none.
std::int32_t PreviousFixed(const TLinearGradientColorList& list, std::int32_t index);
std::int32_t NextFixed(const TLinearGradientColorList& list, std::int32_t index);

}  // namespace gradient_drag
}  // namespace captrix
