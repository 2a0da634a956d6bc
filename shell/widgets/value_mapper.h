#pragma once

#include <cstdint>

namespace captrix {

// A value range laid onto the positions 0..Span() of a scroll bar or
// slider. Given high first, the range runs reversed: position 0 is the
// high end (so a vertical bar shows its high value at the top). Computed
// in 64 bits; a span beyond 32 bits is held to the largest position. A
// plain value, usable on any thread.
class ValueMapper {
 public:
  // The range between `a` and `b`, reversed when `b` < `a`.
  static ValueMapper FromEnds(std::int32_t a, std::int32_t b);

  std::int32_t Low() const { return low_; }
  std::int32_t High() const { return high_; }
  bool Reversed() const { return reversed_; }

  // The highest position: high - low.
  std::int32_t Span() const;
  // The position of `value`, unclamped: value - low, or high - value when
  // reversed.
  std::int32_t PositionOf(std::int32_t value) const;
  // The value at `position`, clamped to 0..Span() first.
  std::int32_t ValueAt(std::int32_t position) const;
  // `value` held within [low, high].
  std::int32_t Clamp(std::int32_t value) const;

 private:
  std::int32_t low_ = 0;
  std::int32_t high_ = 0;
  bool reversed_ = false;
};

}  // namespace captrix
