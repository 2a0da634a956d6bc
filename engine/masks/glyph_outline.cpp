/*
 * Reads and rewrites native glyph outlines, which are buffers of polygon records. Each record
 * holds its byte size at offset 0 and its 16.16 start point at offset 8, followed by curve records
 * of a type, a count and 16.16 points. ParseNativeOutline checks every size and turns the buffer
 * into views of byte offsets. TransformOutline then uses those views to rewrite each point in
 * place through the matrix. TransformBox maps a box's corners with the same 16.16 arithmetic.
 */
#include "engine/masks/glyph_outline.h"

#include <algorithm>
#include <cstring>

#include "engine/core/text_exception.h"
#include "engine/support/resource_strings.h"
#include "resources/string_ids.h"

namespace captrix {
namespace {

template <typename T>
T ReadAt(std::span<const std::byte> bytes, std::size_t offset) {
  T value;
  // The copy makes no assumption about alignment, so a field can be read at any byte offset.
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

void WritePointFx(std::span<std::byte> outline, std::size_t offset, FixedPoint point) {
  std::memcpy(outline.data() + offset, &point.x, 4);
  std::memcpy(outline.data() + offset + 4, &point.y, 4);
}

// The fewest points a curve needs to be read; the last curve of a polygon
// gains the start point.
bool CountFits(std::uint16_t type, std::size_t count, bool last) {
  const std::size_t points = count + (last ? 1 : 0);
  switch (type) {
    case TT_PRIM_LINE:
      return true;
    case TT_PRIM_QSPLINE:
      // An example: a last quadratic curve with count 1 still passes, because the start point
      // makes two.
      return points >= 2;
    case TT_PRIM_CSPLINE:
      // An example: a last cubic curve with count 2 gives 3 points and passes, while count 3 gives
      // 4 points and fails.
      return points >= 3 && points % 3 == 0;
    default:
      return false;
  }
}

}  // namespace

void ThrowBadFont() {
  throw TextException(LoadResString(ids::kCanNotWorkWithThisFont));
}

std::int32_t MulDivTrunc(std::int32_t a, std::int32_t b, std::int32_t c) {
  // Truncating division of the exact product; wraps like the 32-bit result
  // register when a caller's quotient does not fit.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(a) * b / c);
}

FixedPoint TransformFixedPoint(FixedPoint point, const MAT2& matrix) {
  const std::int32_t m11 = matrix.eM11.ToInt32();
  const std::int32_t m12 = matrix.eM12.ToInt32();
  const std::int32_t m21 = matrix.eM21.ToInt32();
  const std::int32_t m22 = matrix.eM22.ToInt32();
  // Each product is rescaled by 65536, as for 16.16 values. An example: x = 0x18000 (1.5) with m11
  // = 0x20000 (2.0) gives 0x30000 (3.0). The sum is taken as unsigned, so an overflowing total
  // wraps instead of being undefined.
  return FixedPoint{
      static_cast<std::int32_t>(static_cast<std::uint32_t>(MulDivTrunc(point.x, m11, 65536)) +
                                static_cast<std::uint32_t>(MulDivTrunc(point.y, m21, 65536))),
      static_cast<std::int32_t>(static_cast<std::uint32_t>(MulDivTrunc(point.x, m12, 65536)) +
                                static_cast<std::uint32_t>(MulDivTrunc(point.y, m22, 65536)))};
}

POINT TransformIntPoint(POINT point, const MAT2& matrix) {
  const auto to_fixed = [](std::int32_t v) {
    // Keeps only the low 16 bits as the integer part. An example: -1 becomes 0xFFFF0000, which is
    // -1.0, and 70000 becomes 4464.0.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(v))
                                     << 16);
  };
  const FixedPoint result =
      TransformFixedPoint(FixedPoint{to_fixed(point.x), to_fixed(point.y)}, matrix);
  // The arithmetic shift floors. An example: -0.5 (-0x8000) becomes -1.
  return POINT{result.x >> 16, result.y >> 16};
}

GlyphBox TransformBox(const GlyphBox& box, const MAT2& matrix) {
  const POINT corners[4] = {
      TransformIntPoint(POINT{box.left, box.top}, matrix),
      TransformIntPoint(POINT{box.right, box.top}, matrix),
      TransformIntPoint(POINT{box.left, box.bottom}, matrix),
      TransformIntPoint(POINT{box.right, box.bottom}, matrix),
  };
  GlyphBox result{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
  for (const POINT& corner : corners) {
    result.left = std::min(result.left, corner.x);
    result.right = std::max(result.right, corner.x);
    // With y pointing upwards, the top is the largest y and the bottom the smallest.
    result.top = std::max(result.top, corner.y);
    result.bottom = std::min(result.bottom, corner.y);
  }
  return result;
}

FixedPoint ReadPointFx(std::span<const std::byte> outline, std::size_t offset) {
  return FixedPoint{ReadAt<std::int32_t>(outline, offset),
                    ReadAt<std::int32_t>(outline, offset + 4)};
}

std::vector<OutlinePolygonView> ParseNativeOutline(std::span<const std::byte> outline) {
  std::vector<OutlinePolygonView> polygons;
  std::size_t offset = 0;
  while (offset < outline.size()) {
    const std::size_t left = outline.size() - offset;
    if (left < sizeof(TTPOLYGONHEADER)) {
      ThrowBadFont();
    }
    const auto size = ReadAt<std::uint32_t>(outline, offset);
    // A record must hold more than its header and must end inside the buffer, so the next record
    // starts exactly at `end`.
    if (size < sizeof(TTPOLYGONHEADER) + 1 || size > left) {
      ThrowBadFont();
    }
    OutlinePolygonView polygon;
    polygon.start_offset = offset + 8;
    const std::size_t end = offset + size;
    std::size_t at = offset + sizeof(TTPOLYGONHEADER);
    while (at < end) {
      if (end - at < kTtPolyCurveHeaderSize) {
        ThrowBadFont();
      }
      OutlineCurveView curve;
      curve.type = ReadAt<std::uint16_t>(outline, at);
      curve.count = ReadAt<std::uint16_t>(outline, at + 2);
      curve.points_offset = at + kTtPolyCurveHeaderSize;
      const std::size_t bytes = curve.count * sizeof(POINTFX);
      if (bytes > end - curve.points_offset) {
        ThrowBadFont();
      }
      at = curve.points_offset + bytes;
      // Reaching `end` is what marks the polygon's last curve, which closes on the start point.
      if (!CountFits(curve.type, curve.count, at == end)) {
        ThrowBadFont();
      }
      polygon.curves.push_back(curve);
    }
    polygons.push_back(std::move(polygon));
    offset = end;
  }
  return polygons;
}

void TransformOutline(std::span<std::byte> outline, const MAT2& matrix) {
  if (std::memcmp(&matrix, &kIdentityMatrix, sizeof(MAT2)) == 0) {
    return;
  }
  // The whole outline is parsed before any write, so a malformed buffer throws while it is still
  // untouched.
  for (const OutlinePolygonView& polygon : ParseNativeOutline(outline)) {
    WritePointFx(outline, polygon.start_offset,
                 TransformFixedPoint(ReadPointFx(outline, polygon.start_offset), matrix));
    for (const OutlineCurveView& curve : polygon.curves) {
      for (std::size_t i = 0; i < curve.count; ++i) {
        const std::size_t at = curve.points_offset + i * sizeof(POINTFX);
        WritePointFx(outline, at, TransformFixedPoint(ReadPointFx(outline, at), matrix));
      }
    }
  }
}

}  // namespace captrix
