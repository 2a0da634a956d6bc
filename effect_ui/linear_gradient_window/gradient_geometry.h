#pragma once

#include <cstdint>

#include "engine/color/gradient_images.h"
#include "engine/core/geometry.h"

namespace captrix {

// The half bar height that every gradient control shares, in pixels: 24
// at first, raised by each control's setup to (client height - 24) / 4
// when that is larger, never lowered. User-interface thread only.
std::int32_t GradientHalfHeight();
// Raises the shared half height for a control `client_height` high and
// answers it.
std::int32_t RaiseGradientHalfHeight(std::int32_t client_height);

// What a point of the gradient control is under the pointer.
enum class GradientHit {
  kNothing = 0,
  kInnerStem = 1,
  kInnerMarker = 2,
  kEndMarker = 3,
  kEndStem = 4,
  kBar = 5,
};

// The result of a hit test: the code, and the index and a copy of the
// point it found (index -1 for the bar and for nothing).
struct GradientHitResult {
  GradientHit hit = GradientHit::kNothing;
  std::int32_t index = -1;
  ColorPoint point;
};

// The layout of a gradient control: the bar across the top of the client
// area, and below it two rows of 12-pixel markers on stems, free points in
// the upper row and fixed points in the lower. Pure arithmetic.
class GradientGeometry {
 public:
  static constexpr std::int32_t kMarkerSide = 12;

  // The bar of a control of `client` with half height `h`: 10 pixels in
  // from the sides, 12 from the top, 2h high.
  GradientGeometry(const Rect& client, std::int32_t h);

  const Rect& Bar() const { return bar_; }
  std::int32_t HalfHeight() const { return h_; }

  // The column of a point at `position`: x + trunc(w * position) - 1.
  std::int32_t Column(float position) const;
  // The position of column `x`, (x - bar left) / w.
  float PositionOf(std::int32_t x) const;
  // The top of a marker: bar bottom - 15 + h, and h lower for a fixed point.
  std::int32_t MarkerTop(bool fixed) const;
  // A point's 12-by-12 marker, 5 pixels left of its column.
  Rect MarkerRect(float position, bool fixed) const;
  // A point's stem: its column and the next, from the bar down to the marker.
  Rect StemRect(float position, bool fixed) const;
  // The dotted line between the two rows.
  std::int32_t SeparatorY() const { return 3 * h_ + 12; }

  // What lies at `at` with the points of `list` (null: no points).
  GradientHitResult HitTest(const TLinearGradientColorList* list, Point at) const;

  // The index of the point nearest `position`: of the first point beyond
  // it (or the last point) and the one before, the nearer, the earlier on
  // a tie. -1 for an empty list.
  static std::int32_t NearestPoint(const TLinearGradientColorList& list, float position);

 private:
  Rect bar_;
  std::int32_t h_;
};

}  // namespace captrix
