#include "platform/fonts/native_outline.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/fonts/font_types.h"

namespace captrix {
namespace {

// Largest coordinate accepted, in font units; keeps every product in range.
constexpr std::int64_t kMaxFontUnits = std::int64_t{1} << 20;
constexpr std::int64_t kMaxPpem = std::int64_t{1} << 15;
constexpr std::int64_t kMaxUnitsPerEm = std::int64_t{1} << 16;

struct Fixed16 {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

std::int64_t FloorDiv(std::int64_t numerator, std::int64_t denominator) {
  std::int64_t quotient = numerator / denominator;
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) {
    --quotient;
  }
  return quotient;
}

// A value given in half font units, as 16.16 pixels rounded to nearest.
bool ScaleHalfUnits(std::int64_t half_units, FontScale scale, std::int32_t& out) {
  if (half_units > 2 * kMaxFontUnits || half_units < -2 * kMaxFontUnits) {
    return false;
  }
  const std::int64_t numerator = half_units * scale.ppem * 65536;
  const std::int64_t denominator = 2 * scale.units_per_em;
  const std::int64_t value = FloorDiv(2 * numerator + denominator, 2 * denominator);
  if (value > std::numeric_limits<std::int32_t>::max() ||
      value < std::numeric_limits<std::int32_t>::min()) {
    return false;
  }
  out = static_cast<std::int32_t>(value);
  return true;
}

bool ScalePoint(std::int64_t half_x, std::int64_t half_y, FontScale scale, Fixed16& out) {
  return ScaleHalfUnits(half_x, scale, out.x) && ScaleHalfUnits(half_y, scale, out.y);
}

struct Record {
  std::uint16_t type = 0;
  std::vector<Fixed16> points;
};

class ContourEncoder {
 public:
  ContourEncoder(std::span<const FontPoint> points, FontScale scale)
      : points_(points), scale_(scale) {}

  // Appends the contour's polygon to `bytes`; false when it is malformed.
  bool Encode(std::vector<std::byte>& bytes, NativeOutlineBox& box, bool& box_started) {
    const std::size_t n = points_.size();
    if (n < 2) {
      return true;
    }
    // Start on the curve, where a curve ends if any does: the last record
    // then keeps the curve's control points when the start point is dropped.
    std::size_t start = n;
    for (std::size_t i = 0; i < n && start == n; ++i) {
      if (points_[i].kind == FontPointKind::kOn &&
          points_[(i + n - 1) % n].kind != FontPointKind::kOn) {
        start = i;
      }
    }
    for (std::size_t i = 0; i < n && start == n; ++i) {
      if (points_[i].kind == FontPointKind::kOn) {
        start = i;
      }
    }
    // The points after the start, ending with the start point itself.
    struct Step {
      FontPointKind kind;
      Fixed16 point;
    };
    std::vector<Step> sequence;
    sequence.reserve(n + 1);
    Fixed16 start_point;
    if (start == n) {
      // Only quadratic controls: the contour starts between the last and the first.
      for (const FontPoint& point : points_) {
        Fixed16 scaled;
        if (point.kind != FontPointKind::kConic ||
            !ScalePoint(2 * point.x, 2 * point.y, scale_, scaled)) {
          return false;
        }
        sequence.push_back({FontPointKind::kConic, scaled});
      }
      if (!ScalePoint(points_[n - 1].x + points_[0].x, points_[n - 1].y + points_[0].y, scale_,
                      start_point)) {
        return false;
      }
      sequence.push_back({FontPointKind::kOn, start_point});
    } else {
      for (std::size_t k = 1; k <= n; ++k) {
        const FontPoint& point = points_[(start + k) % n];
        Fixed16 scaled;
        if (!ScalePoint(2 * point.x, 2 * point.y, scale_, scaled)) {
          return false;
        }
        sequence.push_back({point.kind, scaled});
      }
      start_point = sequence.back().point;
    }

    std::vector<Record> records;
    FontPointKind previous = FontPointKind::kOn;
    int cubic_controls = 0;
    bool record_open = false;
    for (const Step& step : sequence) {
      std::uint16_t type = 0;
      switch (step.kind) {
        case FontPointKind::kOn:
          if (previous == FontPointKind::kCubic && cubic_controls != 2) {
            return false;
          }
          type = previous == FontPointKind::kOn      ? TT_PRIM_LINE
                 : previous == FontPointKind::kConic ? TT_PRIM_QSPLINE
                                                     : TT_PRIM_CSPLINE;
          cubic_controls = 0;
          break;
        case FontPointKind::kConic:
          if (previous == FontPointKind::kCubic) {
            return false;
          }
          type = TT_PRIM_QSPLINE;
          break;
        case FontPointKind::kCubic:
          if (previous == FontPointKind::kConic || ++cubic_controls > 2) {
            return false;
          }
          type = TT_PRIM_CSPLINE;
          break;
      }
      if (!record_open || records.back().type != type) {
        records.push_back(Record{type, {}});
        record_open = true;
      }
      records.back().points.push_back(step.point);
      // A quadratic run ends at an on-curve point: the next run cannot
      // carry it, since every inner point of a spline record is a control.
      if (step.kind == FontPointKind::kOn && type == TT_PRIM_QSPLINE) {
        record_open = false;
      }
      previous = step.kind;
    }
    // The polygon closes on its start point implicitly. (Only a straight
    // closing segment after a curve could leave the last record empty; the
    // choice of start point avoids that, and an empty line record would
    // still read as that segment.)
    records.back().points.pop_back();

    std::size_t size = sizeof(TTPOLYGONHEADER);
    for (const Record& record : records) {
      size += kTtPolyCurveHeaderSize + record.points.size() * sizeof(POINTFX);
    }
    const std::size_t at = bytes.size();
    bytes.resize(at + size);
    std::byte* out = bytes.data() + at;
    TTPOLYGONHEADER header;
    header.cb = static_cast<std::uint32_t>(size);
    header.dwType = TT_POLYGON_TYPE;
    header.pfxStart = ToPointFx(start_point);
    std::memcpy(out, &header, sizeof(header));
    out += sizeof(header);
    Extend(box, box_started, start_point);
    for (const Record& record : records) {
      const auto count = static_cast<std::uint16_t>(record.points.size());
      std::memcpy(out, &record.type, 2);
      std::memcpy(out + 2, &count, 2);
      out += kTtPolyCurveHeaderSize;
      for (const Fixed16& point : record.points) {
        const POINTFX fx = ToPointFx(point);
        std::memcpy(out, &fx, sizeof(fx));
        out += sizeof(fx);
        Extend(box, box_started, point);
      }
    }
    return true;
  }

 private:
  static POINTFX ToPointFx(Fixed16 point) {
    return POINTFX{FIXED::FromInt32(point.x), FIXED::FromInt32(point.y)};
  }

  static void Extend(NativeOutlineBox& box, bool& started, Fixed16 point) {
    if (!started) {
      box = NativeOutlineBox{point.x, point.y, point.x, point.y};
      started = true;
      return;
    }
    box.x_min = std::min(box.x_min, point.x);
    box.y_min = std::min(box.y_min, point.y);
    box.x_max = std::max(box.x_max, point.x);
    box.y_max = std::max(box.y_max, point.y);
  }

  std::span<const FontPoint> points_;
  FontScale scale_;
};

}  // namespace

bool EncodeNativeOutline(std::span<const FontPoint> points,
                         std::span<const std::int32_t> contour_ends, FontScale scale,
                         NativeOutline& outline) {
  outline = NativeOutline{};
  if (scale.ppem < 1 || scale.ppem > kMaxPpem || scale.units_per_em < 1 ||
      scale.units_per_em > kMaxUnitsPerEm) {
    return false;
  }
  bool box_started = false;
  std::size_t begin = 0;
  for (const std::int32_t end : contour_ends) {
    if (end < 0 || static_cast<std::size_t>(end) < begin ||
        static_cast<std::size_t>(end) >= points.size()) {
      return false;
    }
    const auto last = static_cast<std::size_t>(end);
    ContourEncoder encoder(points.subspan(begin, last - begin + 1), scale);
    if (!encoder.Encode(outline.bytes, outline.box, box_started)) {
      outline = NativeOutline{};
      return false;
    }
    begin = last + 1;
  }
  if (outline.bytes.empty()) {
    outline.box = NativeOutlineBox{};
  }
  return true;
}

}  // namespace captrix
