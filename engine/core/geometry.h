#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "engine/core/saturate.h"

namespace captrix {

// A point of whole pixels.
struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  constexpr bool operator==(const Point&) const = default;
};

// A rectangle of whole pixels: left and top inside, right and bottom outside.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  constexpr std::int32_t Width() const { return right - left; }
  constexpr std::int32_t Height() const { return bottom - top; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
  // Left and top inside, right and bottom outside.
  constexpr bool Contains(Point point) const {
    return left <= point.x && point.x < right && top <= point.y && point.y < bottom;
  }
  constexpr bool operator==(const Rect&) const = default;
};

// The rectangle of edges `left`, `top`, `right` and `bottom` (sums of any
// size), held within 32 bits with its width and height: each edge is
// saturated, then a right or bottom edge lying more than INT32_MAX beyond
// its left or top edge is pulled back to that distance. Inverted edges
// (an empty rectangle) stay as they are.
constexpr Rect SaturatedRect(std::int64_t left, std::int64_t top, std::int64_t right,
                             std::int64_t bottom) {
  constexpr std::int64_t kMaxSpan = std::numeric_limits<std::int32_t>::max();
  const std::int32_t l = SaturateToInt32(left);
  const std::int32_t t = SaturateToInt32(top);
  return Rect{l, t, SaturateToInt32(std::min(right, std::int64_t{l} + kMaxSpan)),
              SaturateToInt32(std::min(bottom, std::int64_t{t} + kMaxSpan))};
}

// The common part of two rectangles (empty, not normalised, when they miss).
constexpr Rect Intersect(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// The smallest rectangle holding both (of bounds that may be inverted),
// held within 32 bits (SaturatedRect).
constexpr Rect Union(const Rect& a, const Rect& b) {
  return SaturatedRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                       std::max(a.bottom, b.bottom));
}

// `rect` grown by `margin` on every side, held within 32 bits.
constexpr Rect Inflate(const Rect& rect, std::int64_t margin) {
  return SaturatedRect(rect.left - margin, rect.top - margin, rect.right + margin,
                       rect.bottom + margin);
}

// True when the two overlap with a positive area.
constexpr bool Overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// `rect` moved by (dx, dy), held within 32 bits.
constexpr Rect Offset(const Rect& rect, std::int64_t dx, std::int64_t dy) {
  return SaturatedRect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}

// The pixels of a width x height image (both not negative), as a size.
constexpr std::size_t PixelCount(std::int32_t width, std::int32_t height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace captrix
