#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "engine/color/color_function.h"

namespace captrix {

// Flags of a gradient colour point.
namespace gradient_point {
inline constexpr std::uint32_t kFixed = 1;     // an end point or one the user pinned
inline constexpr std::uint32_t kSelected = 2;  // editing state, never handed out
inline constexpr std::uint32_t kPending = 4;   // kept as given

// Whether a point with `flags` is fixed.
constexpr bool IsFixed(std::uint32_t flags) {
  return (flags & kFixed) != 0;
}
}  // namespace gradient_point

// A colour point as a colour list hands it out and as records store it
// (12 bytes: colour, position, flags).
struct ColorPoint {
  EffectColor color = 0;
  float position = 0.0f;  // 0.0 at the gradient's start, 1.0 at its end
  std::uint32_t flags = 0;

  bool operator==(const ColorPoint&) const = default;
};

// One point of a colour list, with the colour that editing can restore.
struct GradientPoint {
  EffectColor color;
  float position;
  std::uint32_t flags;
  EffectColor saved_color;
};

// The colour points of a linear or radial gradient, in ascending order of
// position. "Index" counts points from 0 in that order; every operation on
// an index throws Errors::kBadIndex for one that names no point.
class TLinearGradientColorList {
 public:
  // Empty (what a copy of no list gives).
  TLinearGradientColorList() = default;
  // Three fixed points: a at 0.0, b at 0.5 and c at 1.0.
  TLinearGradientColorList(EffectColor a, EffectColor b, EffectColor c);
  // A copy of every point of `other`; empty for null. Errors::kBadParameter when
  // `other` is empty.
  explicit TLinearGradientColorList(const TLinearGradientColorList* other);

  std::int32_t Count() const { return static_cast<std::int32_t>(points_.size()); }
  // Every point, without its selected flag.
  std::vector<ColorPoint> GetPoints() const;
  // One point, without its selected flag.
  ColorPoint GetPoint(std::int32_t index) const;
  // Replaces every point by `points`, ordered by position (points at equal
  // positions keep their order), once they are checked whole: Errors::kBadIndex
  // for fewer than 2 points, Errors::kBadParameter for a position outside 0..1 or not a number.
  void SetPoints(std::span<const ColorPoint> points);

  EffectColor GetPointColor(std::int32_t index) const;
  void SetPointColor(std::int32_t index, EffectColor color);
  float GetPointPosition(std::int32_t index) const;
  std::uint32_t GetPointFlags(std::int32_t index) const;
  // Keeps the low three bits.
  void SetPointFlags(std::int32_t index, std::uint32_t flags);

  // Inserts a point after every point at or below its position and returns
  // its index; its saved colour is its colour. Errors::kBadParameter for a position
  // outside 0..1 or not a number.
  std::int32_t AddPoint(EffectColor color, float position, std::uint32_t flags);
  // Removes an inner point (never the first or the last).
  void RemovePoint(std::int32_t index);
  // Moves an inner point between its nearest fixed neighbours (the new
  // position is limited to theirs) and rescales the free points on either
  // side so that they keep their order and relative spacing. Errors::kBadIndex
  // without a fixed neighbour on each side, Errors::kBadParameter for a position not a
  // number.
  void MovePoint(std::int32_t index, float position);

  void SavePointColor(std::int32_t index);
  // For every selected point: saved colour := colour, or colour := saved.
  void SaveSelectedColors();
  void RestoreSelectedColors();
  void ClearSelection();

  // Same number of points with the same colours and positions; flags do
  // not count. An empty list equals no list.
  bool operator==(const TLinearGradientColorList& other) const;

  // The colour at position t, each byte mixed linearly between the two
  // points around t. Errors::kBadParameter for t outside 0..1 or outside the points.
  EffectColor ColorAt(float t) const;

  // Fills `table` with words first .. first + size - 1 of the colour table
  // of n + 1 words: word i is the colour at i / n (single precision) for
  // i < n, and word n repeats word n - 1, so that the table never holds the
  // colour of 1.0. Errors::kBadParameter for an empty table, an n below 1 or words
  // beyond n; 5 for fewer than 2 points or a list whose last point lies
  // below a position the table needs.
  void FillColorTable(std::span<EffectColor> table, std::int64_t n, std::int64_t first = 0) const;

 private:
  const GradientPoint& At(std::int32_t index) const;
  GradientPoint& At(std::int32_t index);

  std::vector<GradientPoint> points_;
};

// "4-point Gradient": colours mixed between four corners of the reference
// rectangle, per pixel (x, y) of the painted area.
class TLFlatGradientImage final : public TLXYFunction {
 public:
  static constexpr std::size_t kRecordSize = 16;
  // Top-left, top-right, bottom-left, bottom-right.
  using Corners = std::array<EffectColor, 4>;

  explicit TLFlatGradientImage(const Corners& corners) : corners_(corners) {}

  const ClassRecord& ClassId() const override { return classes::TLFlatGradientImage; }

  ColorFunctionRef Clone() const override;
  // Stretches the gradient over the reference rectangle in every mode but
  // tile, which repeats it; outside the reference rectangle the drawn area
  // takes the colours of its edge.
  std::unique_ptr<XYColorPass> StartXYPass(const PlacementRecord& record) override;
  bool IsEqual(const TLColorFunction* other) const override;

  std::size_t ParamSize() const override { return kRecordSize; }
  void GetParams(std::span<std::uint8_t> out) const override;
  void SetParams(std::span<const std::uint8_t> in) override;

  const Corners& GetCornerColors() const { return corners_; }
  void SetCornerColors(const Corners& corners) { corners_ = corners; }

 private:
  Corners corners_;
};

// The colour table of one pass of a list-based gradient: the words of the
// full table that the pass can ask for.
class GradientTable {
 public:
  // Builds words first .. last of the list's table of n + 1 words. A list
  // the table cannot be built from gives zero words (the pass goes on) and
  // the Errors code; 0 when the table was built.
  int Build(const TLinearGradientColorList& list, std::int64_t n, std::int64_t first,
            std::int64_t last);
  // Word i, limited to the words built.
  EffectColor Word(std::int64_t i) const {
    return words_[static_cast<std::size_t>(std::clamp(i, first_, last_) - first_)];
  }
  // Whether word i was built.
  bool Holds(std::int64_t i) const { return !words_.empty() && i >= first_ && i <= last_; }
  bool IsEmpty() const { return words_.empty(); }
  std::size_t ByteSize() const { return words_.size() * sizeof(EffectColor); }

 private:
  std::vector<EffectColor> words_;
  std::int64_t first_ = 0;
  std::int64_t last_ = 0;
};

// Reports a colour list that a gradient's table cannot be built from
// through the error message box, once for as long as the list stays the
// same: tables are built at every pass, and a repaint makes many. Shared by
// the passes of one function on any thread.
class GradientTableReport {
 public:
  // Reports the failure `code` of building `bytes` bytes of table from
  // `list`, unless that list was the last one reported.
  void Report(const TLinearGradientColorList& list, int code, std::int64_t bytes);

 private:
  std::mutex mutex_;
  std::optional<std::vector<ColorPoint>> reported_;  // the list last reported
};

// The linear gradients along one axis of the reference rectangle: the list's
// 0.0 colour at its left (top) edge, 1.0 at its right (bottom) edge, the
// edge colours beyond. The placement modes play no part.
class TLAxisGradient : public TLXYFunction {
 public:
  ColorFunctionRef Clone() const override = 0;
  std::unique_ptr<XYColorPass> StartXYPass(const PlacementRecord& record) override;
  bool IsEqual(const TLColorFunction* other) const override;

  std::size_t ParamSize() const override;
  void GetParams(std::span<std::uint8_t> out) const override;
  // A list of fewer than 2 points, or with a position outside 0..1, is a
  // bad record (Errors::kBadFormat).
  void SetParams(std::span<const std::uint8_t> in) override;

  const TLinearGradientColorList& ColorList() const { return list_; }
  // Replaces the list by a copy of `list` (null is ignored); Errors::kBadIndex for
  // a list of fewer than 2 points, which leaves the old one.
  void SetColorList(const TLinearGradientColorList* list);

 protected:
  TLAxisGradient(bool vertical, EffectColor a, EffectColor b, EffectColor c);
  TLAxisGradient(const TLAxisGradient& other);

 private:
  bool vertical_;
  TLinearGradientColorList list_;
  GradientTableReport report_;
};

class TLHorizontalGradient final : public TLAxisGradient {
 public:
  // a at 0.0, b at 0.5, c at 1.0.
  TLHorizontalGradient(EffectColor a, EffectColor b, EffectColor c)
      : TLAxisGradient(false, a, b, c) {}
  TLHorizontalGradient(const TLHorizontalGradient&) = default;

  const ClassRecord& ClassId() const override { return classes::TLHorizontalGradient; }
  ColorFunctionRef Clone() const override;
};

class TLVerticalGradient final : public TLAxisGradient {
 public:
  TLVerticalGradient(EffectColor a, EffectColor b, EffectColor c) : TLAxisGradient(true, a, b, c) {}
  TLVerticalGradient(const TLVerticalGradient&) = default;

  const ClassRecord& ClassId() const override { return classes::TLVerticalGradient; }
  ColorFunctionRef Clone() const override;
};

// "Radial Gradient": the list laid across a band by distance from its outer
// boundary, over the radius (`GetWidth`, 1/32 pixel); beyond it the list's
// last table colour.
class TLRadialGradient final : public TLRFunction {
 public:
  static constexpr std::int32_t kMinRadius = 2;
  static constexpr std::int32_t kMaxNewRadius = 3200;
  // Table words built at once at most: 65536 pixels, more than the
  // distances of one pass span, so that a huge stored radius costs no huge
  // table; a pass that asks beyond them builds the words around its
  // distances.
  static constexpr std::int64_t kMaxTableWords = std::int64_t{1} << 16;

  // a at 0.0, b at 0.5, c at 1.0; the radius limited to 2..3200.
  TLRadialGradient(EffectColor a, EffectColor b, EffectColor c, std::int32_t radius);
  // Copies the list; the radius is limited to 2..3200.
  TLRadialGradient(const TLRadialGradient& other);

  const ClassRecord& ClassId() const override { return classes::TLRadialGradient; }

  ColorFunctionRef Clone() const override;
  // A radius below 2 renders as 2.
  std::unique_ptr<RColorPass> StartRPass(const PlacementRecord& record) override;
  bool IsEqual(const TLColorFunction* other) const override;

  std::size_t ParamSize() const override;
  void GetParams(std::span<std::uint8_t> out) const override;
  // As the linear gradients' records, after the radius (stored as given).
  void SetParams(std::span<const std::uint8_t> in) override;
  // The radius, as given.
  std::int32_t GetWidth() const override { return radius_; }
  void SetWidth(std::int32_t radius) override { radius_ = radius; }

  const TLinearGradientColorList& ColorList() const { return list_; }
  void SetColorList(const TLinearGradientColorList* list);

 private:
  TLinearGradientColorList list_;
  std::int32_t radius_;
  GradientTableReport report_;
};

}  // namespace captrix
