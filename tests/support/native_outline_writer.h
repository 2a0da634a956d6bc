#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/fonts/font_types.h"

namespace captrix::testing {

// Writes glyph outlines in the native record format, well-formed or not:
// each polygon's byte count is filled in when the next polygon starts (or
// the bytes are taken) unless one was forced.
class NativeOutlineWriter {
 public:
  using Point = std::pair<double, double>;  // pixels

  NativeOutlineWriter& Polygon(double x, double y) {
    Close();
    polygon_at_ = bytes_.size();
    Put32(0);
    Put32(TT_POLYGON_TYPE);
    PutPoint({x, y});
    return *this;
  }
  NativeOutlineWriter& Curve(std::uint16_t type, std::initializer_list<Point> points) {
    return CurveHeader(type, static_cast<std::uint16_t>(points.size())).Points(points);
  }
  // A curve header claiming `count` points; write the points (or not) after.
  NativeOutlineWriter& CurveHeader(std::uint16_t type, std::uint16_t count) {
    Put16(type);
    Put16(count);
    return *this;
  }
  NativeOutlineWriter& Points(std::initializer_list<Point> points) {
    for (const Point& point : points) {
      PutPoint(point);
    }
    return *this;
  }
  NativeOutlineWriter& Raw(std::initializer_list<std::uint8_t> raw) {
    for (std::uint8_t byte : raw) {
      bytes_.push_back(static_cast<std::byte>(byte));
    }
    return *this;
  }
  // The current polygon's byte count, instead of the real one.
  NativeOutlineWriter& ForceSize(std::uint32_t size) {
    forced_size_ = size;
    return *this;
  }
  std::vector<std::byte> Bytes() {
    Close();
    return bytes_;
  }

  static std::int32_t ToFixed(double v) {
    return static_cast<std::int32_t>(std::lround(v * 65536));
  }

 private:
  void Close() {
    if (polygon_at_ == kNone) {
      return;
    }
    const auto size =
        forced_size_.value_or(static_cast<std::uint32_t>(bytes_.size() - polygon_at_));
    std::memcpy(bytes_.data() + polygon_at_, &size, 4);
    polygon_at_ = kNone;
    forced_size_.reset();
  }
  void Put16(std::uint16_t v) { Put(&v, 2); }
  void Put32(std::uint32_t v) { Put(&v, 4); }
  void PutPoint(Point point) {
    const std::int32_t x = ToFixed(point.first);
    const std::int32_t y = ToFixed(point.second);
    Put(&x, 4);
    Put(&y, 4);
  }
  void Put(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::byte*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::byte> bytes_;
  std::size_t polygon_at_ = kNone;
  std::optional<std::uint32_t> forced_size_;
};

// What a glyph device answers for a glyph of `outline`: its size, with the
// outline copied into `buffer` unless that is empty (a size query);
// kGdiError when `buffer` is too small for it.
inline std::uint32_t AnswerGlyphOutline(const std::vector<std::byte>& outline,
                                        std::span<std::byte> buffer) {
  if (!buffer.empty()) {
    if (buffer.size() < outline.size()) {
      return kGdiError;
    }
    std::memcpy(buffer.data(), outline.data(), outline.size());
  }
  return static_cast<std::uint32_t>(outline.size());
}

}  // namespace captrix::testing
