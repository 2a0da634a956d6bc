#pragma once

#include <cstdint>

#include "engine/core/geometry.h"

namespace captrix {

// The geometry of the region window's drags, as plain functions over
// region pixels, so that the mouse handlers only feed them points.

// The least side of an object made or sized by a drag.
inline constexpr std::int32_t kMinDragSide = 4;

// Edges a sizing drag moves: bits of the handle grabbed.
namespace size_edge {
inline constexpr std::uint32_t kTop = 1;
inline constexpr std::uint32_t kRight = 2;
inline constexpr std::uint32_t kBottom = 4;
inline constexpr std::uint32_t kLeft = 8;
}  // namespace size_edge

// The rectangle a creation drag from `anchor` to `point` shows: the anchor
// alone while either side is under 4 pixels; with `square`, a square of
// the shorter side in the drag's direction; else anchor to point.
Rect CreateDragRect(Point anchor, Point point, bool square);
// The object a creation drag makes of `rect`: each side under 4 pixels
// grows to 4 about the same centre.
Rect GrowToMinimumSize(const Rect& rect);

// The edges the handle of hit code `handle` moves; 0 for anything else.
std::uint32_t SizeEdgesOfHandle(std::int32_t handle);

// Where a sizing drag of `edges` puts an item at `bounds` with the pointer
// at `point`: the new top left and size. No side falls under 4 pixels and
// the opposite edge stays put; with `square` the item becomes a square on
// the side the grabbed edges decide.
struct SizedBounds {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const SizedBounds&) const = default;
};
SizedBounds SizeDragBounds(const Rect& bounds, std::uint32_t edges, Point point, bool square);

// The axes a move drag keeps after its first step (dx, dy): with `lock`,
// only the one the step went further along (the vertical on a tie); else
// both. Each factor is 0 or 1.
struct MoveAxes {
  std::int32_t x = 1;
  std::int32_t y = 1;
  bool operator==(const MoveAxes&) const = default;
};
MoveAxes DecideMoveAxes(std::int32_t dx, std::int32_t dy, bool lock);

}  // namespace captrix
