/*
 * Implements gradient colour lists and three kinds of gradient colour function.
 * TLinearGradientColorList keeps its points sorted by position and turns them into colours, either
 * one at a time (ColorAt) or as a table of evenly spaced words (FillColorTable). GradientTable
 * holds a slice of such a table, and GradientTableReport shows a failed build's message once per
 * list. The four-corner flat image, the axis gradients and the radial gradient each start one pass
 * per painted area, and the pass holds its own tables, so passes of one function can run at once.
 * Records store a point count and then 12 bytes per point.
 */
#include "engine/color/gradient_images.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/color/color_bytes.h"
#include "engine/core/errors.h"
#include "engine/core/field_io.h"
#include "engine/support/messages.h"

namespace captrix {
namespace {

// The bytes of one stored point: colour, position and flags, 4 bytes each.
constexpr std::size_t kPointSize = 12;
constexpr std::string_view kTableErrorCaption = "Gradient";

bool InUnitRange(float position) {
  return position >= 0.0f && position <= 1.0f;  // false for not a number
}

// 0 for a usable list of points, else the `Errors` code that refuses it.
int CheckPoints(std::span<const ColorPoint> points) {
  // At least two points, each at a position in [0, 1]; order is not checked because SetPoints
  // sorts.
  if (points.size() < 2) {
    return Errors::kBadIndex;
  }
  for (const ColorPoint& point : points) {
    if (!InUnitRange(point.position)) {
      return Errors::kBadParameter;
    }
  }
  return 0;
}

// Where a point at `position` goes: after every point at or below it.
template <typename Points>
auto InsertionPlace(Points& points, float position) {
  // upper_bound places a point after any of equal position, so points at one position keep the
  // order they were added in.
  return std::upper_bound(points.begin(), points.end(), position,
                          [](float p, const GradientPoint& point) { return p < point.position; });
}

// Each byte (a (256 - weight) + b weight) >> 8, two bytes at a time: a lane
// holds at most 255 * 256, so no lane carries into the next.
EffectColor Mix256(EffectColor a, EffectColor b, std::uint32_t weight) {
  // Example: bytes 0 and 255 at weight 128 give (0 * 128 + 255 * 128) >> 8 = 127. The odd lanes
  // are not shifted down, so their result bytes already sit in bits 8-15 and 24-31, and ~kLanes
  // keeps them.
  constexpr std::uint32_t kLanes = 0x00FF00FF;
  const std::uint32_t rest = 256 - weight;
  const std::uint32_t even = (((a & kLanes) * rest + (b & kLanes) * weight) >> 8) & kLanes;
  const std::uint32_t odd = (((a >> 8) & kLanes) * rest + ((b >> 8) & kLanes) * weight) & ~kLanes;
  return even | odd;
}

// Each byte (a (32 - f) + b f) >> 5, two bytes at a time.
EffectColor Mix32(EffectColor a, EffectColor b, std::uint32_t f) {
  // Each lane holds at most 255 * 32. The odd lanes shift left by 3 (8 - 5) to land their results
  // in bits 8-15 and 24-31. Example: bytes 0 and 255 at f 16 give (255 * 16) >> 5 = 127.
  constexpr std::uint32_t kLanes = 0x00FF00FF;
  const std::uint32_t rest = 32 - f;
  const std::uint32_t even = (((a & kLanes) * rest + (b & kLanes) * f) >> 5) & kLanes;
  const std::uint32_t odd = ((((a >> 8) & kLanes) * rest + ((b >> 8) & kLanes) * f) << 3) & ~kLanes;
  return even | odd;
}

// The most columns whose weights a pass keeps in a table.
constexpr std::int64_t kMaxWeightColumns = 1 << 16;

// ((offset mod period) * 256) / period, the remainder taken in
// 0..period - 1: 0..255.
std::uint32_t Fraction256(std::int64_t offset, std::int64_t period) {
  // period must be at least 1. The remainder is folded into 0..period - 1, so negative offsets, as
  // in tiling, repeat the pattern: offset -1 with period 4 gives remainder 3, and 3 * 256 / 4 =
  // 192.
  std::int64_t remainder = offset % period;
  if (remainder < 0) {
    remainder += period;
  }
  return static_cast<std::uint32_t>(remainder * 256 / period);
}

void WritePoints(FieldWriter& writer, const TLinearGradientColorList& list) {
  const std::vector<ColorPoint> points = list.GetPoints();
  // The count comes first, then colour, position and flags for each point, as ReadPoints expects;
  // GetPoints strips the selection flag, so it is never stored.
  writer.U32(static_cast<std::uint32_t>(points.size()));
  for (const ColorPoint& point : points) {
    writer.U32(point.color);
    writer.F32(point.position);
    writer.U32(point.flags);
  }
}

// A stored point count and its points; a count beyond the bytes there or a
// list no gradient can use is a bad record.
std::vector<ColorPoint> ReadPoints(FieldReader& reader) {
  const std::uint32_t count = reader.U32();
  // Checked before the vector is made, so a count the bytes cannot hold fails without allocating
  // for it: 30 bytes left allow at most 2 points.
  if (count > reader.Remaining() / kPointSize) {
    throw Errors(Errors::kBadFormat);
  }
  std::vector<ColorPoint> points(count);
  for (ColorPoint& point : points) {
    point.color = reader.U32();
    point.position = reader.F32();
    point.flags = reader.U32();
  }
  // A record with fewer than 2 points or a position outside [0, 1] counts as a format error, not a
  // parameter error.
  if (CheckPoints(points) != 0) {
    throw Errors(Errors::kBadFormat);
  }
  return points;
}

// A gradient's list replaced by a copy of `other`: null is ignored, fewer
// than 2 points are refused (Errors::kBadIndex).
void ReplaceList(TLinearGradientColorList& list, const TLinearGradientColorList* other) {
  if (other == nullptr) {
    return;
  }
  // Checked before the assignment, so a refused list leaves the gradient's own list untouched.
  if (other->Count() < 2) {
    throw Errors(Errors::kBadIndex);
  }
  list = *other;
}

std::size_t PointsRecordSize(const TLinearGradientColorList& list) {
  // Example: 4 bytes of count and 12 per point, so 3 points take 40 bytes.
  return 4 + kPointSize * static_cast<std::size_t>(list.Count());
}

}  // namespace

// --- TLinearGradientColorList -----------------------------------------------

TLinearGradientColorList::TLinearGradientColorList(EffectColor a, EffectColor b, EffectColor c)
    : points_{{a, 0.0f, gradient_point::kFixed, a},
              {b, 0.5f, gradient_point::kFixed, b},
              {c, 1.0f, gradient_point::kFixed, c}} {}

// A null source leaves the list empty; an empty source is refused.
TLinearGradientColorList::TLinearGradientColorList(const TLinearGradientColorList* other) {
  if (other == nullptr) {
    return;
  }
  if (other->points_.empty()) {
    throw Errors(Errors::kBadParameter);
  }
  points_ = other->points_;
}

const GradientPoint& TLinearGradientColorList::At(std::int32_t index) const {
  // The one bounds check for every indexed accessor: any index outside 0..Count() - 1 throws
  // kBadIndex.
  if (index < 0 || index >= Count()) {
    throw Errors(Errors::kBadIndex);
  }
  return points_[static_cast<std::size_t>(index)];
}

GradientPoint& TLinearGradientColorList::At(std::int32_t index) {
  // Reuses the const version's check, then drops the const from a reference into this object's
  // own, non-const points.
  return const_cast<GradientPoint&>(std::as_const(*this).At(index));
}

std::vector<ColorPoint> TLinearGradientColorList::GetPoints() const {
  std::vector<ColorPoint> points;
  points.reserve(points_.size());
  for (std::int32_t i = 0; i < Count(); ++i) {
    points.push_back(GetPoint(i));
  }
  return points;
}

ColorPoint TLinearGradientColorList::GetPoint(std::int32_t index) const {
  const GradientPoint& point = At(index);
  // The selection flag is stripped: it is editing state, not part of a point.
  return ColorPoint{point.color, point.position, point.flags & ~gradient_point::kSelected};
}

void TLinearGradientColorList::SetPoints(std::span<const ColorPoint> points) {
  // Everything is checked before points_ changes, so a refused list leaves the old one in place.
  if (const int code = CheckPoints(points); code != 0) {
    throw Errors(code);
  }
  // Repeated insertion gives a stable sort by position: points given at 1, 0 and 0.5 come out at
  // 0, 0.5 and 1. Each saved colour starts as its point's colour.
  std::vector<GradientPoint> sorted;
  sorted.reserve(points.size());
  for (const ColorPoint& point : points) {
    sorted.insert(InsertionPlace(sorted, point.position),
                  GradientPoint{point.color, point.position, point.flags, point.color});
  }
  points_ = std::move(sorted);
}

EffectColor TLinearGradientColorList::GetPointColor(std::int32_t index) const {
  return At(index).color;
}

void TLinearGradientColorList::SetPointColor(std::int32_t index, EffectColor color) {
  At(index).color = color;
}

float TLinearGradientColorList::GetPointPosition(std::int32_t index) const {
  return At(index).position;
}

std::uint32_t TLinearGradientColorList::GetPointFlags(std::int32_t index) const {
  return At(index).flags;
}

void TLinearGradientColorList::SetPointFlags(std::int32_t index, std::uint32_t flags) {
  // Only the low three flag bits are kept.
  At(index).flags = flags & 7;
}

std::int32_t TLinearGradientColorList::AddPoint(EffectColor color, float position,
                                                std::uint32_t flags) {
  // Only the position is checked. The point goes after any point of equal position, and its new
  // index is returned.
  if (!InUnitRange(position)) {
    throw Errors(Errors::kBadParameter);
  }
  const auto place = points_.insert(InsertionPlace(points_, position),
                                    GradientPoint{color, position, flags, color});
  return static_cast<std::int32_t>(place - points_.begin());
}

void TLinearGradientColorList::RemovePoint(std::int32_t index) {
  // The first and last points stay: only indices 1 to Count() - 2 may be removed, so a list never
  // drops below two points.
  if (Count() < 2 || index < 1 || index > Count() - 2) {
    throw Errors(Errors::kBadIndex);
  }
  points_.erase(points_.begin() + index);
}

void TLinearGradientColorList::MovePoint(std::int32_t index, float position) {
  if (index < 1 || index > Count() - 2) {
    throw Errors(Errors::kBadIndex);
  }
  if (std::isnan(position)) {
    throw Errors(Errors::kBadParameter);
  }
  const auto fixed = [this](std::int32_t i) {
    return gradient_point::IsFixed(points_[static_cast<std::size_t>(i)].flags);
  };
  // The nearest fixed points on each side bound the move; a point with no fixed point on one side
  // throws kBadIndex.
  std::int32_t previous = index - 1;
  while (previous >= 0 && !fixed(previous)) {
    --previous;
  }
  std::int32_t next = index + 1;
  while (next < Count() && !fixed(next)) {
    ++next;
  }
  if (previous < 0 || next >= Count()) {
    throw Errors(Errors::kBadIndex);
  }
  const float low = points_[static_cast<std::size_t>(previous)].position;
  const float high = points_[static_cast<std::size_t>(next)].position;
  const float old = points_[static_cast<std::size_t>(index)].position;
  const float moved = std::clamp(position, low, high);
  // The free points on either side keep their order and relative spacing
  // (held within their side, which rounding could otherwise leave by a
  // hair).
  for (std::int32_t i = previous + 1; i < index; ++i) {
    float& p = points_[static_cast<std::size_t>(i)].position;
    // Example: fixed points at 0 and 1, a free point at 0.2, and the moved point going from 0.4 to
    // 0.8; the free point scales to 0 + 0.2 / 0.4 * 0.8 = 0.4. When the moved point sat on low,
    // every free point maps to low, which avoids a division by zero.
    p = old == low ? low : std::clamp(low + (p - low) / (old - low) * (moved - low), low, moved);
  }
  for (std::int32_t i = index + 1; i < next; ++i) {
    float& p = points_[static_cast<std::size_t>(i)].position;
    // Mirrored from high: with the move from 0.4 to 0.8, a free point at 0.7 goes to 1 - 0.3 / 0.6
    // * 0.2 = 0.9.
    p = high == old ? high
                    : std::clamp(high - (high - p) / (high - old) * (high - moved), moved, high);
  }
  points_[static_cast<std::size_t>(index)].position = moved;
}

void TLinearGradientColorList::SavePointColor(std::int32_t index) {
  GradientPoint& point = At(index);
  point.saved_color = point.color;
}

// Remembers each selected point's colour, for RestoreSelectedColors to put back.
void TLinearGradientColorList::SaveSelectedColors() {
  for (GradientPoint& point : points_) {
    if ((point.flags & gradient_point::kSelected) != 0) {
      point.saved_color = point.color;
    }
  }
}

void TLinearGradientColorList::RestoreSelectedColors() {
  for (GradientPoint& point : points_) {
    if ((point.flags & gradient_point::kSelected) != 0) {
      point.color = point.saved_color;
    }
  }
}

void TLinearGradientColorList::ClearSelection() {
  for (GradientPoint& point : points_) {
    point.flags &= ~gradient_point::kSelected;
  }
}

bool TLinearGradientColorList::operator==(const TLinearGradientColorList& other) const {
  // Empty lists never compare equal, not even to each other. Otherwise equal means the same count,
  // with the same colours at the same positions; flags and saved colours are ignored.
  if (points_.empty() || other.points_.empty()) {
    return false;
  }
  return std::equal(points_.begin(), points_.end(), other.points_.begin(), other.points_.end(),
                    [](const GradientPoint& a, const GradientPoint& b) {
                      return a.color == b.color && a.position == b.position;
                    });
}

EffectColor TLinearGradientColorList::ColorAt(float t) const {
  if (!InUnitRange(t)) {
    throw Errors(Errors::kBadParameter);
  }
  // Finds the first point at or above t. An exact position returns that point's colour; a t before
  // the first point or beyond the last throws.
  const auto right = std::find_if(points_.begin(), points_.end(),
                                  [t](const GradientPoint& point) { return point.position >= t; });
  if (right == points_.end()) {
    throw Errors(Errors::kBadParameter);
  }
  if (right->position == t) {
    return right->color;
  }
  if (right == points_.begin()) {
    throw Errors(Errors::kBadParameter);
  }
  const GradientPoint& left = *(right - 1);
  const auto p0 = static_cast<double>(left.position);
  const auto p1 = static_cast<double>(right->position);
  const auto at = static_cast<double>(t);
  const double before = p1 - at;
  const double after = at - p0;
  const double span = p1 - p0;
  EffectColor result = 0;
  // Each byte, transparency included, is blended by distance. Example: byte 0 at 0.25 and byte 255
  // at 0.75 give, at t 0.5, (0 * 0.25 + 255 * 0.25) / 0.5 = 127.5, stored as 127.
  for (int shift = 0; shift < 32; shift += 8) {
    const double value =
        (ColorByte(left.color, shift) * before + ColorByte(right->color, shift) * after) / span;
    result |= TruncatedLowByte(value) << shift;
  }
  return result;
}

void TLinearGradientColorList::FillColorTable(std::span<EffectColor> table, std::int64_t n,
                                              std::int64_t first) const {
  const auto size = static_cast<std::int64_t>(table.size());
  // The table holds size words starting at index first of an n + 1 word table, so first + size - 1
  // may not pass n.
  if (size == 0 || n < 1 || first < 0 || first > n - size + 1) {
    throw Errors(Errors::kBadParameter);
  }
  if (points_.size() < 2) {
    throw Errors(Errors::kBadIndex);
  }
  // right starts at 1, so right - 1 always names a point below it.
  std::size_t right = 1;
  for (std::int64_t k = 0; k < size; ++k) {
    // Word n repeats word n - 1.
    const std::int64_t i = std::min(first + k, n - 1);
    // Example: n 4, first 0 and size 5 give t of 0, 0.25, 0.5, 0.75 and 0.75.
    const float t = static_cast<float>(i) / static_cast<float>(n);
    // right only moves forward, because t never falls as k rises; a t past the last point's
    // position runs off the end and throws kBadIndex.
    while (points_[right].position < t) {
      if (++right == points_.size()) {
        throw Errors(Errors::kBadIndex);
      }
    }
    const GradientPoint& p0 = points_[right - 1];
    const GradientPoint& p1 = points_[right];
    const float d = t - p0.position;
    const float span = p1.position - p0.position;
    // A segment of no length starts with its first colour, and so does
    // every position below the first point.
    EffectColor word = p0.color;
    if (span > 0.0f && d >= 0.0f) {
      word = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        const double value = (ColorByte(p0.color, shift) * static_cast<double>(span - d) +
                              ColorByte(p1.color, shift) * static_cast<double>(d)) /
                             static_cast<double>(span);
        word |= TruncatedLowByte(value) << shift;
      }
    }
    table[static_cast<std::size_t>(k)] = word;
  }
}

// --- GradientTable ----------------------------------------------------------

int GradientTable::Build(const TLinearGradientColorList& list, std::int64_t n, std::int64_t first,
                         std::int64_t last) {
  // Covers the slice first..last of an n + 1 word table; a last below first still makes one word.
  // A failed fill leaves every word 0 and returns the error's code instead of throwing, so the
  // pass goes on.
  first_ = first;
  last_ = std::max(first, last);
  words_.assign(static_cast<std::size_t>(last_ - first_ + 1), 0);
  try {
    list.FillColorTable(words_, n, first_);
    return 0;
  } catch (const Errors& error) {
    std::fill(words_.begin(), words_.end(), 0);
    return error.Code();
  }
}

void GradientTableReport::Report(const TLinearGradientColorList& list, int code,
                                 std::int64_t bytes) {
  // Points are taken before the lock. A list equal to the last one reported returns quietly, so
  // passes that repeat a failed build do not repeat the message. The message itself is shown
  // outside the lock.
  std::vector<ColorPoint> points = list.GetPoints();
  {
    const std::lock_guard hold(mutex_);
    if (reported_ && *reported_ == points) {
      return;
    }
    reported_ = std::move(points);
  }
  // For kBadIndex the byte count is passed as 0.
  ShowErrorMessage(code, kTableErrorCaption, code == Errors::kBadIndex ? 0 : bytes);
}

// --- TLFlatGradientImage ----------------------------------------------------

namespace {

// One pass of a 4-point gradient: the reference and the clipped drawn
// rectangle, the column weights of the drawn area and the edge colours of
// the last row asked for.
class FlatGradientPass final : public XYColorPass {
 public:
  // Outside tiling, the drawn rectangle is clipped to the reference, so rows and columns past the
  // gradient take its edge colours. In a tiled direction the full drawn range stays, and
  // Fraction256 wraps positions into the reference.
  FlatGradientPass(const TLFlatGradientImage::Corners& corners, const PlacementRecord& record)
      : corners_(corners), placement_(record) {
    Rect& drawn = placement_.drawn;
    const Rect& reference = placement_.reference;
    if (placement::HorizontalMode(record.mode) != placement::kTile) {
      drawn.left = std::max(drawn.left, reference.left);
      drawn.right = std::min(drawn.right, reference.right);
    }
    if (placement::VerticalMode(record.mode) != placement::kTile) {
      drawn.top = std::max(drawn.top, reference.top);
      drawn.bottom = std::min(drawn.bottom, reference.bottom);
    }
    // At least 1, so Fraction256 never divides by zero on an empty reference.
    width_ = std::max<std::int64_t>(std::int64_t{reference.right} - reference.left, 1);
    height_ = std::max<std::int64_t>(std::int64_t{reference.bottom} - reference.top, 1);
    // Every row asks for the same columns: their weights once per pass.
    first_column_ = record.drawn.left;
    // Columns come from the unclipped drawn rectangle, capped at kMaxWeightColumns; Evaluate works
    // out the weight of any column beyond the table on each call.
    const std::int64_t columns = std::clamp<std::int64_t>(
        std::int64_t{record.drawn.right} - record.drawn.left, 0, kMaxWeightColumns);
    column_weights_.resize(static_cast<std::size_t>(columns));
    for (std::int64_t i = 0; i < columns; ++i) {
      column_weights_[static_cast<std::size_t>(i)] =
          static_cast<std::uint8_t>(ColumnWeight(first_column_ + i));
    }
  }

  EffectColor Evaluate(std::int32_t x, std::int32_t y) override {
    const std::int64_t column = std::int64_t{x} - first_column_;
    const std::uint32_t u =
        column >= 0 && column < static_cast<std::int64_t>(column_weights_.size())
            ? column_weights_[static_cast<std::size_t>(column)]
            : ColumnWeight(x);
    const Rect& drawn = placement_.drawn;
    std::int64_t row = y;
    if (row < drawn.top) {
      row = drawn.top;
    } else if (row >= drawn.bottom) {
      row = std::int64_t{drawn.bottom} - 1;
    }
    // The edges change only with the row, so rows asked for in order compute them once each.
    if (!row_cached_ || row != cached_row_) {
      const std::uint32_t v = Fraction256(row - placement_.reference.top, height_);
      // Corners 0 and 2 blend down the left edge and corners 1 and 3 down the right, by the row's
      // fraction; each pixel then blends the two edges by its column weight.
      left_edge_ = Mix256(corners_[0], corners_[2], v);
      right_edge_ = Mix256(corners_[1], corners_[3], v);
      cached_row_ = row;
      row_cached_ = true;
    }
    return Mix256(left_edge_, right_edge_, u);
  }

 private:
  // The horizontal weight (0..255) of the right edge colour at column x.
  std::uint32_t ColumnWeight(std::int64_t x) const {
    // Outside the drawn rectangle the colours of its edge.
    const Rect& drawn = placement_.drawn;
    if (x < drawn.left) {
      x = drawn.left;
    } else if (x >= drawn.right) {
      x = std::int64_t{drawn.right} - 1;
    }
    // Example: a reference 200 wide starting at 0 gives column 50 the weight 50 * 256 / 200 = 64.
    return Fraction256(x - placement_.reference.left, width_);
  }

  TLFlatGradientImage::Corners corners_;
  PlacementRecord placement_;
  std::int64_t width_ = 1;  // of the reference rectangle, at least 1
  std::int64_t height_ = 1;
  // The column weights of the drawn area, from its first column on.
  std::vector<std::uint8_t> column_weights_;
  std::int64_t first_column_ = 0;
  // False until the first Evaluate, so the initial cached_row_ of 0 is never taken for a computed
  // row.
  bool row_cached_ = false;
  std::int64_t cached_row_ = 0;
  EffectColor left_edge_ = kNoColor;
  EffectColor right_edge_ = kNoColor;
};

}  // namespace

ColorFunctionRef TLFlatGradientImage::Clone() const {
  return MakeColorFunction<TLFlatGradientImage>(corners_);
}

std::unique_ptr<XYColorPass> TLFlatGradientImage::StartXYPass(const PlacementRecord& record) {
  return std::make_unique<FlatGradientPass>(corners_, record);
}

bool TLFlatGradientImage::IsEqual(const TLColorFunction* other) const {
  return other != nullptr && other->IsA(classes::TLFlatGradientImage) &&
         static_cast<const TLFlatGradientImage&>(*other).corners_ == corners_;
}

void TLFlatGradientImage::GetParams(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  for (const EffectColor corner : corners_) {
    writer.U32(corner);
  }
}

void TLFlatGradientImage::SetParams(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  Corners corners{};
  for (EffectColor& corner : corners) {
    corner = reader.U32();
  }
  corners_ = corners;
}

// --- TLAxisGradient ---------------------------------------------------------

TLAxisGradient::TLAxisGradient(bool vertical, EffectColor a, EffectColor b, EffectColor c)
    : vertical_(vertical), list_(a, b, c) {}

// The base is made anew rather than copied, so the clone starts with its own count and no own
// pass; direction and points are copied.
TLAxisGradient::TLAxisGradient(const TLAxisGradient& other)
    : TLXYFunction(), vertical_(other.vertical_), list_(other.list_) {}

namespace {

// One pass of a linear gradient along an axis: the table words the drawn
// area can reach.
class AxisGradientPass final : public XYColorPass {
 public:
  AxisGradientPass(bool vertical, std::int64_t origin, std::int64_t length)
      : vertical_(vertical), origin_(origin), length_(length) {}

  GradientTable& Table() { return table_; }

  EffectColor Evaluate(std::int32_t x, std::int32_t y) override {
    if (table_.IsEmpty()) {
      return kNoColor;
    }
    // i counts from the reference edge, and the clamp to 0..length - 1 gives positions past either
    // end the end colours.
    const std::int64_t i = std::int64_t{vertical_ ? y : x} - origin_;
    return table_.Word(std::clamp<std::int64_t>(i, 0, length_ - 1));
  }

 private:
  bool vertical_;
  std::int64_t origin_;  // painted-area coordinate of the reference edge
  std::int64_t length_;  // of the reference rectangle along the axis
  GradientTable table_;
};

}  // namespace

std::unique_ptr<XYColorPass> TLAxisGradient::StartXYPass(const PlacementRecord& record) {
  const Rect& reference = record.reference;
  const Rect& drawn = record.drawn;
  const std::int64_t low = vertical_ ? reference.top : reference.left;
  const std::int64_t high = vertical_ ? reference.bottom : reference.right;
  const std::int64_t drawn_low = vertical_ ? drawn.top : drawn.left;
  const std::int64_t drawn_high = vertical_ ? drawn.bottom : drawn.right;
  const std::int64_t length = std::max<std::int64_t>(high - low, 1);
  const std::int64_t origin = low - drawn_low;
  auto pass = std::make_unique<AxisGradientPass>(vertical_, origin, length);
  // Only the words the drawn area can reach: the reference rectangle may be
  // far larger than anything painted.
  const std::int64_t first = std::clamp<std::int64_t>(-origin, 0, length - 1);
  // Example: a reference from 100 to 1100 and a drawn area from 0 to 200 give length 1000 and
  // origin 100. Evaluate's indices x - 100 then clamp to 0..99, so only words 0 to 99 are built
  // instead of 1000.
  const std::int64_t last =
      std::clamp<std::int64_t>(drawn_high - drawn_low - 1 - origin, 0, length - 1);
  GradientTable& table = pass->Table();
  // A failed build is reported and the pass is still returned, with its table words left at 0.
  if (const int code = table.Build(list_, length, first, last); code != 0) {
    report_.Report(list_, code, static_cast<std::int64_t>(table.ByteSize()));
  }
  return pass;
}

bool TLAxisGradient::IsEqual(const TLColorFunction* other) const {
  return other != nullptr && other->IsA(ClassId()) &&
         static_cast<const TLAxisGradient&>(*other).list_ == list_;
}

std::size_t TLAxisGradient::ParamSize() const {
  return PointsRecordSize(list_);
}

void TLAxisGradient::GetParams(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  WritePoints(writer, list_);
}

void TLAxisGradient::SetParams(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  list_.SetPoints(ReadPoints(reader));
}

void TLAxisGradient::SetColorList(const TLinearGradientColorList* list) {
  ReplaceList(list_, list);
}

ColorFunctionRef TLHorizontalGradient::Clone() const {
  return MakeColorFunction<TLHorizontalGradient>(*this);
}

ColorFunctionRef TLVerticalGradient::Clone() const {
  return MakeColorFunction<TLVerticalGradient>(*this);
}

// --- TLRadialGradient -------------------------------------------------------

TLRadialGradient::TLRadialGradient(EffectColor a, EffectColor b, EffectColor c, std::int32_t radius)
    : list_(a, b, c), radius_(std::clamp(radius, kMinRadius, kMaxNewRadius)) {}

// Base made anew, as in the axis copy; the copied radius is clamped again to the constructor's
// range.
TLRadialGradient::TLRadialGradient(const TLRadialGradient& other)
    : TLRFunction(),
      list_(other.list_),
      radius_(std::clamp(other.radius_, kMinRadius, kMaxNewRadius)) {}

ColorFunctionRef TLRadialGradient::Clone() const {
  return MakeColorFunction<TLRadialGradient>(*this);
}

namespace {

// One pass of a radial gradient: its table, built again around the
// distances asked for when the band is wider than one table.
class RadialGradientPass final : public RColorPass {
 public:
  RadialGradientPass(const TLinearGradientColorList& list, std::int32_t radius,
                     GradientTableReport& report)
      : list_(list),
        rendered_radius_(radius),
        // Whole pixels of the radius, rounded up.
        table_words_((radius >> 5) + ((radius & 31) != 0 ? 1 : 0)),
        report_(report) {
    // Example: a radius of 100 (in 1/32 pixel) is 3 whole pixels and 4 left over, so the table has
    // 4 words. The first build covers words from 0 up to kMaxTableWords, so a small radius fits
    // whole.
    Build(0, std::min(table_words_, TLRadialGradient::kMaxTableWords));
  }

  EffectColor Evaluate(std::int32_t r) override {
    // Example: r 70 gives pixel 2 and fraction 6, so words 2 and 3 blend in 26 and 6 parts of 32.
    // Distances stay below the radius, so i + 1 reaches table_words_ at most: radius 100 gives
    // distance 99, which reads words 3 and 4.
    const std::int32_t distance = std::clamp(r, 0, rendered_radius_ - 1);
    const std::int64_t i = distance >> 5;
    const std::uint32_t f = static_cast<std::uint32_t>(distance) & 31;
    // Both words must lie in the slice, because the blend also reads i + 1.
    if (!table_.Holds(i) || !table_.Holds(i + 1)) {
      // A band wider than one table: the words around the distances the pass
      // asks for, which lie within the reach of one mask.
      const std::int64_t first =
          std::max<std::int64_t>(i - TLRadialGradient::kMaxTableWords / 2, 0);
      // The new slice starts half a table before i, or at 0, so nearby distances on either side
      // stay inside it.
      Build(first, std::min(first + TLRadialGradient::kMaxTableWords, table_words_));
    }
    return Mix32(table_.Word(i), table_.Word(i + 1), f);
  }

 private:
  void Build(std::int64_t first, std::int64_t last) {
    if (const int code = table_.Build(list_, table_words_, first, last); code != 0) {
      report_.Report(list_, code, static_cast<std::int64_t>(table_.ByteSize()));
    }
  }

  TLinearGradientColorList list_;
  std::int32_t rendered_radius_;
  std::int64_t table_words_;  // n of the pass's table of n + 1 words
  GradientTableReport& report_;
  GradientTable table_;
};

}  // namespace

std::unique_ptr<RColorPass> TLRadialGradient::StartRPass(const PlacementRecord&) {
  // The pass gets at least kMinRadius, whatever radius_ holds.
  return std::make_unique<RadialGradientPass>(list_, std::max(radius_, kMinRadius), report_);
}

bool TLRadialGradient::IsEqual(const TLColorFunction* other) const {
  if (other == nullptr || !other->IsA(classes::TLRadialGradient)) {
    return false;
  }
  const auto& radial = static_cast<const TLRadialGradient&>(*other);
  return radial.radius_ == radius_ && radial.list_ == list_;
}

std::size_t TLRadialGradient::ParamSize() const {
  // 4 bytes of radius come before the points record.
  return 4 + PointsRecordSize(list_);
}

void TLRadialGradient::GetParams(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  writer.I32(radius_);
  WritePoints(writer, list_);
}

void TLRadialGradient::SetParams(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  // Radius and points are both read and checked before either is stored, so a bad record leaves
  // the gradient as it was.
  const std::int32_t radius = reader.I32();
  std::vector<ColorPoint> points = ReadPoints(reader);
  list_.SetPoints(points);
  radius_ = radius;
}

void TLRadialGradient::SetColorList(const TLinearGradientColorList* list) {
  ReplaceList(list_, list);
}

}  // namespace captrix
