/*
 * Geometry helpers for placing a top-level window by its outer rectangle, done in 64-bit
 * arithmetic so sums of 32-bit edges cannot overflow. HeldOnScreen clamps a candidate corner onto
 * the screen, axis by axis, through HeldOnSpan. PlacesBeside and PlacesAgainstEdges generate
 * candidate corners and pass each one through HeldOnScreen. AreaOf, CoveredArea and GapBetween
 * measure candidates so that callers can rank them, and no state is shared between the functions.
 */
#include "shell/support/window_places.h"

#include <algorithm>
#include <array>
#include <set>

namespace captrix {
namespace {

// `start` moved so that a length `length` from it lies within `low` +
// `margin` .. `high` - `margin`; the low margin wins when it does not fit.
std::int64_t HeldOnSpan(std::int64_t start, std::int64_t length, std::int64_t low,
                        std::int64_t high, std::int32_t margin) {
  // The min pulls the start back so the far end stays margin short of high; the max comes last so
  // the low margin wins. Example: start 900, length 200, low 0, high 1000, margin 1 gives min(900,
  // 799) = 799, then max(799, 1) = 799; with length 1200 the min gives -201 and the max lifts it
  // to 1.
  return std::max(std::min(start, high - length - margin), low + margin);
}

}  // namespace

Rect ButtonRowOf(const Rect& dialog) {
  // The max keeps the row inside the dialog: top 100, bottom 130 gives max(100, 82) = 100, the
  // whole dialog.
  return Rect{dialog.left, std::max(dialog.top, dialog.bottom - kDialogButtonRowHeight),
              dialog.right, dialog.bottom};
}

std::int64_t AreaOf(const Rect& rect) {
  // Widened to 64 bits before multiplying, so a large width times height cannot overflow; an empty
  // rectangle counts 0.
  return rect.IsEmpty() ? 0 : std::int64_t{rect.Width()} * rect.Height();
}

std::int64_t CoveredArea(const Rect& place, std::span<const Rect> windows) {
  std::int64_t covered = 0;
  for (const Rect& window : windows) {
    // Overlaps between windows are not subtracted, so the sum can exceed the place's own area.
    covered += window.IsEmpty() ? 0 : AreaOf(Intersect(place, window));
  }
  return covered;
}

std::int64_t GapBetween(const Rect& a, const Rect& b) {
  // Positive only when one rectangle lies wholly left of the other: a spanning 0..100 and b
  // spanning 150..200 gives max(0, 0-200, 150-100) = 50.
  const std::int64_t across =
      std::max<std::int64_t>({0, std::int64_t{a.left} - b.right, std::int64_t{b.left} - a.right});
  const std::int64_t along =
      std::max<std::int64_t>({0, std::int64_t{a.top} - b.bottom, std::int64_t{b.top} - a.bottom});
  // A sum, not a straight-line distance: rectangles 50 apart each way diagonally give 100.
  return across + along;
}

Rect HeldOnScreen(std::int64_t x, std::int64_t y, PlaceSize size, const Rect& screen,
                  std::int32_t margin) {
  const auto left =
      static_cast<std::int32_t>(HeldOnSpan(x, size.width, screen.left, screen.right, margin));
  const auto top =
      static_cast<std::int32_t>(HeldOnSpan(y, size.height, screen.top, screen.bottom, margin));
  // Right and bottom are derived from the clamped corner, so the rectangle always keeps exactly
  // `size`.
  return Rect{left, top, left + size.width, top + size.height};
}

std::vector<BesidePlace> PlacesBeside(const Rect& window, PlaceSize size, const Rect& screen,
                                      std::int32_t margin) {
  std::vector<BesidePlace> places;
  for (const PlaceSide side :
       {PlaceSide::kRight, PlaceSide::kLeft, PlaceSide::kBelow, PlaceSide::kAbove}) {
    for (const PlaceAlong along :
         {PlaceAlong::kLevel, PlaceAlong::kScreenStart, PlaceAlong::kScreenEnd}) {
      // Both coordinates start level with the window, and the switch moves only the across one.
      std::int64_t x = window.left;
      std::int64_t y = window.top;
      switch (side) {
        case PlaceSide::kRight:
          x = window.right;
          break;
        case PlaceSide::kLeft:
          // Left and above subtract the new window's own size, so its right or bottom edge lands
          // on the window's edge.
          x = std::int64_t{window.left} - size.width;
          break;
        case PlaceSide::kBelow:
          y = window.bottom;
          break;
        case PlaceSide::kAbove:
          y = std::int64_t{window.top} - size.height;
          break;
      }
      const bool across = side == PlaceSide::kRight || side == PlaceSide::kLeft;
      // Refers to the coordinate running along the side: y for right and left, x for below and
      // above. kLevel leaves it at the window's edge.
      std::int64_t& along_at = across ? y : x;
      if (along == PlaceAlong::kScreenStart) {
        along_at = across ? screen.top : screen.left;
      } else if (along == PlaceAlong::kScreenEnd) {
        along_at = across ? std::int64_t{screen.bottom} - size.height
                          : std::int64_t{screen.right} - size.width;
      }
      const Rect place = HeldOnScreen(x, y, size, screen, margin);
      // One flag per side, indexed by PlaceSide's order (kRight, kLeft, kBelow, kAbove), so this
      // array must follow that order. A place the clamp pushed off the window reads false.
      const std::array touches = {place.left == window.right, place.right == window.left,
                                  place.top == window.bottom, place.bottom == window.top};
      places.push_back(BesidePlace{place, side, along, touches[static_cast<std::size_t>(side)]});
    }
  }
  return places;
}

std::vector<Rect> PlacesAgainstEdges(PlaceSize size, const Rect& screen,
                                     std::span<const Rect> rects, std::int32_t margin) {
  // Each set orders its values ascending and drops repeats, so a shared edge is tried once.
  std::set<std::int64_t> xs = {screen.left, std::int64_t{screen.right} - size.width};
  std::set<std::int64_t> ys = {screen.top, std::int64_t{screen.bottom} - size.height};
  for (const Rect& rect : rects) {
    xs.insert({rect.right, std::int64_t{rect.left} - size.width});
    ys.insert({rect.bottom, std::int64_t{rect.top} - size.height});
  }
  std::vector<Rect> places;
  // Different raw corners can clamp to the same place, so places are deduplicated after
  // HeldOnScreen, keeping the first in x-then-y order.
  std::set<std::pair<std::int32_t, std::int32_t>> seen;
  for (const std::int64_t x : xs) {
    for (const std::int64_t y : ys) {
      const Rect place = HeldOnScreen(x, y, size, screen, margin);
      if (seen.insert({place.left, place.top}).second) {
        places.push_back(place);
      }
    }
  }
  return places;
}

}  // namespace captrix
