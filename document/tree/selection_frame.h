#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/geometry.h"

namespace captrix {

class FramePainter;

// The side of a handle, the width of the frame band and the pick margin of
// every hit test of the region editor, in view pixels.
inline constexpr std::int32_t kHandleSize = 8;

// What a point of the region window is over, as the editing nodes answer.
namespace hit_code {
inline constexpr std::int32_t kNothing = 0;
inline constexpr std::int32_t kTextBox = 1;  // inside an unselected text box
inline constexpr std::int32_t kObject = 2;   // inside an unselected object
inline constexpr std::int32_t kGroup = 3;    // inside an unselected closed group
inline constexpr std::int32_t kFrame = 6;    // on the frame band between handles
// The eight handles, clockwise from the top middle; each has kHandleBit.
inline constexpr std::int32_t kHandleBit = 16;
inline constexpr std::int32_t kTop = 17;
inline constexpr std::int32_t kTopRight = 18;
inline constexpr std::int32_t kRight = 19;
inline constexpr std::int32_t kBottomRight = 20;
inline constexpr std::int32_t kBottom = 21;
inline constexpr std::int32_t kBottomLeft = 22;
inline constexpr std::int32_t kLeft = 23;
inline constexpr std::int32_t kTopLeft = 24;
inline constexpr std::int32_t kSelectedObject = 64;
inline constexpr std::int32_t kSelectedTextBox = 65;
inline constexpr std::int32_t kSelectedGroup = 66;
constexpr bool IsHandle(std::int32_t code) {
  return (code & kHandleBit) != 0 && code < kSelectedObject;
}
}  // namespace hit_code

// Frame styles: none, thin XOR lines, and any other value a hatched band.
namespace frame_style {
inline constexpr std::int32_t kNone = 0;
inline constexpr std::int32_t kThin = 1;
inline constexpr std::int32_t kHatched = 2;
}  // namespace frame_style

// Row `row` (0..15) of hatch pattern `pattern` (0..3), 16 pixels, the most
// significant bit leftmost: two-pixel dashes that move by two pixels from
// row to row; pattern k is pattern 0 moved left by k pixels.
std::uint16_t HatchPatternRow(std::int32_t pattern, std::int32_t row);
// The pattern a hatched frame uses when the window's client origin lies at
// `origin` on the screen, so that the hatch stays put on the screen.
std::int32_t HatchPatternForOrigin(Point origin);

// Draws the selection frame around `rect` (view pixels) in `style`: the
// frame band with its eight handles inverted. Nothing when the frame misses
// `clip`. Drawing the same frame twice gives the picture back.
void DrawSelectionFrame(FramePainter& painter, const Rect& rect, const Rect& clip, Point origin,
                        std::int32_t style);

// A selection frame as it was drawn. Taking it away draws the very same
// marks again, whatever has moved meanwhile (zoom, scrolling, the window on
// the screen, the frame style), so that hiding always cancels showing.
struct DrawnFrame {
  Rect rect;
  Point origin;
  std::int32_t style = frame_style::kNone;
};

// DrawSelectionFrame, telling what it drew: nothing when the frame misses
// `clip` or its style is none.
std::optional<DrawnFrame> ShowSelectionFrame(FramePainter& painter, const Rect& rect,
                                             const Rect& clip, Point origin, std::int32_t style);
// Takes away a frame that ShowSelectionFrame drew.
void HideSelectionFrame(FramePainter& painter, const DrawnFrame& frame);

// The hit code of `point` against the frame of `rect` (both view pixels):
// kNothing outside the frame's outer box, a handle code, kFrame on the band
// between handles, else kObject (inside).
std::int32_t FrameHitTest(const Rect& rect, Point point);

}  // namespace captrix
