#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/fonts/font_types.h"

namespace captrix {

// a * b / c with a 64-bit intermediate, truncated toward zero (16.16
// products use c = 65536). c must not be 0.
std::int32_t MulDivTrunc(std::int32_t a, std::int32_t b, std::int32_t c);

// A point of 16.16 values.
struct FixedPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  constexpr bool operator==(const FixedPoint&) const = default;
};

// A box in whole pixels, y upwards: top >= bottom.
struct GlyphBox {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  constexpr bool operator==(const GlyphBox&) const = default;
};

FixedPoint TransformFixedPoint(FixedPoint point, const MAT2& matrix);
// An integer point (coordinates taken as 16-bit values) through the matrix,
// floored to whole pixels.
POINT TransformIntPoint(POINT point, const MAT2& matrix);
// The box around the four transformed corners of `box`.
GlyphBox TransformBox(const GlyphBox& box, const MAT2& matrix);

// Where one curve record of a native outline lies.
struct OutlineCurveView {
  std::uint16_t type = 0;
  std::size_t points_offset = 0;  // byte offset of its first POINTFX
  std::size_t count = 0;
};

struct OutlinePolygonView {
  std::size_t start_offset = 0;  // byte offset of pfxStart
  std::vector<OutlineCurveView> curves;
};

// Throws TextException("Can not work with this font"): the error of a glyph
// outline that cannot be used.
[[noreturn]] void ThrowBadFont();

// Splits a native outline into its polygons and curves, checking every byte
// count, curve type and point count against what is really there: polygons
// and curves must fill the buffer exactly; a quadratic spline needs 2 points,
// a cubic one whole (control, control, end) triples, the last curve of a
// polygon counting the start point it closes on. Throws TextException("Can
// not work with this font") otherwise.
std::vector<OutlinePolygonView> ParseNativeOutline(std::span<const std::byte> outline);

// Transforms every point of a native outline by `matrix`; nothing is done
// for the identity. Throws like ParseNativeOutline.
void TransformOutline(std::span<std::byte> outline, const MAT2& matrix);

// The 16.16 point stored at `offset`.
FixedPoint ReadPointFx(std::span<const std::byte> outline, std::size_t offset);

}  // namespace captrix
