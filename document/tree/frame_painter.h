#pragma once

#include <cstdint>

#include "engine/core/geometry.h"

namespace captrix {

// What the selection frames of the editing nodes draw with: inversions
// straight onto the picture a window shows, so that drawing the same thing
// twice gives the picture back. Coordinates are view pixels of the window.
// The region canvas implements it on its picture; tests record it or apply
// it to a small bitmap. User-interface thread only.
class FramePainter {
 public:
  virtual ~FramePainter() = default;

  // Inverts the colour of every pixel of `rect`.
  virtual void InvertRect(const Rect& rect) = 0;
  // XORs white into the one-pixel line from `from` towards `to`, `to`
  // itself left out; the line is horizontal or vertical.
  virtual void XorLine(Point from, Point to) = 0;
  // Inverts the pixels of `rect` that hatch pattern `pattern` (0..3) sets,
  // the pattern laid from the window's (0, 0) (HatchPatternRow).
  virtual void PatternInvertRect(const Rect& rect, std::int32_t pattern) = 0;
};

}  // namespace captrix
