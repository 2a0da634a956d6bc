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

// The common part of two rectangles (empty, not normalised, when they miss).
constexpr Rect Intersect(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// The smallest rectangle holding both (of bounds that may be inverted).
constexpr Rect Union(const Rect& a, const Rect& b) {
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// `rect` grown by `margin` on every side, held within 32 bits.
constexpr Rect Inflate(const Rect& rect, std::int64_t margin) {
  return Rect{SaturateToInt32(rect.left - margin), SaturateToInt32(rect.top - margin),
              SaturateToInt32(rect.right + margin), SaturateToInt32(rect.bottom + margin)};
}

// True when the two overlap with a positive area.
constexpr bool Overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// `rect` moved by (dx, dy), held within 32 bits.
constexpr Rect Offset(const Rect& rect, std::int64_t dx, std::int64_t dy) {
  return Rect{SaturateToInt32(rect.left + dx), SaturateToInt32(rect.top + dy),
              SaturateToInt32(rect.right + dx), SaturateToInt32(rect.bottom + dy)};
}

// The pixels of a width x height image (both not negative), as a size.
constexpr std::size_t PixelCount(std::int32_t width, std::int32_t height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace captrix
