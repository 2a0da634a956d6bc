/*
 * Plain geometry for the region window's creation, sizing and move drags. CreateDragRect and
 * GrowToMinimumSize shape a new object. SizeEdgesOfHandle turns a grabbed handle into edge bits,
 * which SizeDragBounds then applies to the pointer position. DecideMoveAxes fixes which axes a
 * move follows.
 */
#include "editor/editing/drag_geometry.h"

#include <algorithm>
#include <cstdlib>

#include "document/tree/selection_frame.h"

namespace captrix {

Rect CreateDragRect(Point anchor, Point point, bool square) {
  std::int32_t dx = point.x - anchor.x;
  std::int32_t dy = point.y - anchor.y;
  // Example: from anchor (10,10) to point (30,12), dy is 2, which is under 4, so the empty
  // rectangle at the anchor comes back.
  if (std::abs(dx) < kMinDragSide || std::abs(dy) < kMinDragSide) {
    return Rect{anchor.x, anchor.y, anchor.x, anchor.y};
  }
  if (square) {
    // Example: from anchor (10,10) to point (2,20) with square set, dx is -8 and dy is 10, so the
    // side is 8 and the rectangle runs from (2,10) to (10,18).
    const std::int32_t side = std::min(std::abs(dx), std::abs(dy));
    dx = dx < 0 ? -side : side;
    dy = dy < 0 ? -side : side;
  }
  return Rect{std::min(anchor.x, anchor.x + dx), std::min(anchor.y, anchor.y + dy),
              std::max(anchor.x, anchor.x + dx), std::max(anchor.y, anchor.y + dy)};
}

Rect GrowToMinimumSize(const Rect& rect) {
  Rect grown = rect;
  if (grown.Width() < kMinDragSide) {
    // Half the shortfall goes to the left, rounded down: a width of 1 at left 10 becomes 9 to 13.
    grown.left -= (kMinDragSide - grown.Width()) / 2;
    grown.right = grown.left + kMinDragSide;
  }
  if (grown.Height() < kMinDragSide) {
    grown.top -= (kMinDragSide - grown.Height()) / 2;
    grown.bottom = grown.top + kMinDragSide;
  }
  return grown;
}

std::uint32_t SizeEdgesOfHandle(std::int32_t handle) {
  using namespace size_edge;
  switch (handle) {
    case hit_code::kTop:
      return kTop;
    case hit_code::kTopRight:
      return kTop | kRight;
    case hit_code::kRight:
      return kRight;
    case hit_code::kBottomRight:
      return kRight | kBottom;
    case hit_code::kBottom:
      return kBottom;
    case hit_code::kBottomLeft:
      return kBottom | kLeft;
    case hit_code::kLeft:
      return kLeft;
    case hit_code::kTopLeft:
      return kTop | kLeft;
    default:
      return 0;
  }
}

SizedBounds SizeDragBounds(const Rect& bounds, std::uint32_t edges, Point point, bool square) {
  using namespace size_edge;
  std::int32_t w = bounds.Width();
  std::int32_t h = bounds.Height();
  const std::int32_t px = point.x - bounds.left;
  const std::int32_t py = point.y - bounds.top;
  std::int32_t sx = 0;
  std::int32_t sy = 0;
  if ((edges & kTop) != 0) {
    // The top may move down only until 4 pixels remain, but it moves up without limit. For a
    // height of 10 with the pointer 8 below the top, sy is 6 and the height becomes 4.
    sy = std::min(py, h - kMinDragSide);
    h -= sy;
  }
  if ((edges & kRight) != 0) {
    w = std::max(px, kMinDragSide);
  }
  if ((edges & kBottom) != 0) {
    h = std::max(py, kMinDragSide);
  }
  if ((edges & kLeft) != 0) {
    sx = std::min(px, w - kMinDragSide);
    w -= sx;
  }
  if (square) {
    // A whole mask of one edge, or a corner by its bits; the tests run in
    // this order and a later match wins.
    const bool top_or_bottom = (edges & (kTop | kBottom)) != 0;
    const bool right_or_left = (edges & (kRight | kLeft)) != 0;
    std::int32_t ex = 0;
    std::int32_t ey = 0;
    std::int32_t side = w;
    // In square mode the shorter side is kept, and ex or ey shifts the origin so that the edge
    // opposite the grabbed one stays put. Example: a top-left drag leaving 20 by 10 gives ex 10,
    // so the result is 10 by 10 with its right edge unchanged.
    if (edges == kTop || (top_or_bottom && (edges & kLeft) != 0 && h <= w)) {
      ex = w - h;
      side = h;
    }
    if (edges == kBottom || (top_or_bottom && (edges & kRight) != 0 && h <= w)) {
      ex = 0;
      side = h;
    }
    ey = 0;
    if (edges == kLeft || (right_or_left && (edges & kTop) != 0 && w < h)) {
      ey = h - w;
      ex = 0;
      side = w;
    }
    if (edges == kRight || (right_or_left && (edges & kBottom) != 0 && w < h)) {
      ey = 0;
      ex = 0;
      side = w;
    }
    sx += ex;
    sy += ey;
    w = side;
    h = side;
  }
  return SizedBounds{bounds.left + sx, bounds.top + sy, w, h};
}

MoveAxes DecideMoveAxes(std::int32_t dx, std::int32_t dy, bool lock) {
  if (!lock) {
    return MoveAxes{1, 1};
  }
  // Example: a first step of (3, -3) is a tie, so only the vertical axis is kept.
  return std::abs(dx) <= std::abs(dy) ? MoveAxes{0, 1} : MoveAxes{1, 0};
}

}  // namespace captrix
