#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/geometry.h"

namespace captrix {

// The places a top-level window may take beside and among others, all by
// outer rectangles: the parts of a window that a place keeps clear before
// the rest of it, what a place covers, how it is held on the screen, and
// the places worth trying. The help window and the tool windows each rank
// these places by rules of their own.

// The row at the bottom of a dialog where it keeps its buttons (OK,
// Cancel, Help), layout margins included.
inline constexpr int kDialogButtonRowHeight = 48;

// The dialog's row of buttons: its bottom kDialogButtonRowHeight pixels,
// the whole dialog when it is lower.
Rect ButtonRowOf(const Rect& dialog);

// The area of `rect`; 0 when empty.
std::int64_t AreaOf(const Rect& rect);

// The area `place` covers of `windows`, window by window (where two of them
// overlap, that part counts twice).
std::int64_t CoveredArea(const Rect& place, std::span<const Rect> windows);

// How far apart two rectangles lie, across plus along: 0 when they touch
// or overlap.
std::int64_t GapBetween(const Rect& a, const Rect& b);

// A window's outer width and height.
struct PlaceSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// A window of `size` with its top-left corner at `x`, `y`, moved to lie
// on `screen` at least `margin` pixels from each of its edges; where it is
// too long for that, at the margin of the screen's left or top.
Rect HeldOnScreen(std::int64_t x, std::int64_t y, PlaceSize size, const Rect& screen,
                  std::int32_t margin);

// The sides of a window another may lie on, and where along that side.
enum class PlaceSide { kRight, kLeft, kBelow, kAbove };
enum class PlaceAlong { kLevel, kScreenStart, kScreenEnd };

// A place beside a window, held on the screen.
struct BesidePlace {
  Rect place;
  PlaceSide side;
  PlaceAlong along;
  // It still touches the window on `side`: the screen's edge did not push
  // it across.
  bool on_its_side;
};

// The places of `size` beside `window`: on its right, left, below and
// above it, each level with it (its top or left edge on the window's) or
// pushed to either end of the screen along that side, held on the screen
// as HeldOnScreen holds them. Side by side, each side's in that order.
std::vector<BesidePlace> PlacesBeside(const Rect& window, PlaceSize size, const Rect& screen,
                                      std::int32_t margin);

// The places of `size` against the screen's edges and against every edge
// of `rects` (on either side of each), held on the screen as HeldOnScreen
// holds them: where a window that clears those rectangles stands. Once
// each, by left edge, then top edge, the smallest first.
std::vector<Rect> PlacesAgainstEdges(PlaceSize size, const Rect& screen,
                                     std::span<const Rect> rects, std::int32_t margin);

}  // namespace captrix
