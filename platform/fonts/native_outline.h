#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace captrix {

// A point of a font's outline in font units: on the curve, the control
// point of a quadratic segment (consecutive ones imply an on-curve point
// halfway between them), or one of the two control points of a cubic one.
enum class FontPointKind : std::uint8_t { kOn, kConic, kCubic };

struct FontPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
  FontPointKind kind = FontPointKind::kOn;
};

// Font units to pixels: a value v becomes v * ppem / units_per_em.
struct FontScale {
  std::int64_t ppem = 1;
  std::int64_t units_per_em = 1;
};

// Box of a native outline's points (control points included), 16.16 pixels.
struct NativeOutlineBox {
  std::int32_t x_min = 0;
  std::int32_t y_min = 0;
  std::int32_t x_max = 0;
  std::int32_t y_max = 0;
};

// A font outline in the native record format (TTPOLYGONHEADER and
// TTPOLYCURVE records, 16.16 pixels, y upwards).
struct NativeOutline {
  std::vector<std::byte> bytes;
  NativeOutlineBox box;  // meaningful only when `bytes` is not empty
};

// Encodes contours (`contour_ends` holds each contour's last point index, in
// increasing order) into the native format: straight runs as TT_PRIM_LINE
// records, quadratic runs as TT_PRIM_QSPLINE records with their implied
// on-curve points left out, cubic runs as TT_PRIM_CSPLINE records of
// (control, control, end) triples. Each polygon starts on the curve, where a
// curve ends when it can, so that its last record, which stops short of the
// start point, still holds a point. Contours of fewer than two points are
// left out. False when the contours are malformed (a stray cubic control, a
// cubic control beside a quadratic one, an end out of range) or a coordinate
// does not fit 16.16.
bool EncodeNativeOutline(std::span<const FontPoint> points,
                         std::span<const std::int32_t> contour_ends, FontScale scale,
                         NativeOutline& outline);

}  // namespace captrix
