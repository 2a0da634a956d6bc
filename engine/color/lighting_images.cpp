/*
 * Lights effect colours with one light source and builds the colour tables of the lit-colour and
 * bevel images. LightModel turns the five light parameters into brightness and highlight factors
 * and shades a colour for a given surface tilt and edge direction; FillBevelRow samples that
 * shading per degree. TLSunColorFunction caches one flat-lit colour and recomputes it whenever its
 * colour, light or record changes. TLFaskaImage and TLRoundedFaskaImage keep their parameters and
 * table under a mutex and mark the table stale on a real change. The next StartRPhiPass rebuilds
 * the table and hands each pass a shared pointer, so a rebuild never disturbs a running pass.
 */
#include "engine/color/lighting_images.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/color/color_bytes.h"
#include "engine/core/field_io.h"

namespace captrix {
namespace {

double Radians(std::int64_t degrees) {
  return static_cast<double>(degrees) * std::numbers::pi / 180.0;
}

// Writes the five parameters as 32-bit fields in LightIndex order, 20 bytes in all; ReadLight
// reads them back in that same order.
void WriteLight(FieldWriter& writer, const LightParameters& light) {
  for (const std::int32_t value : light) {
    writer.I32(value);
  }
}

LightParameters ReadLight(FieldReader& reader) {
  LightParameters light{};
  for (std::int32_t& value : light) {
    value = reader.I32();
  }
  return light;
}

// The five light parameters by name, in their stored order.
enum LightIndex : std::size_t { kDiffuse, kMatte, kShine, kElevation, kAzimuth };

// Stores `value` in `field`; true when that changed it.
template <typename T>
bool Change(T& field, const T& value) {
  if (field == value) {
    return false;
  }
  field = value;
  return true;
}

}  // namespace

// Applying it twice returns the input, so GetParams and SetParams round-trip: a slope of 30 is
// stored as 60, and 60 reads back as 30.
std::int32_t NinetyMinus(std::int32_t value) {
  return static_cast<std::int32_t>(90u - static_cast<std::uint32_t>(value));
}

// --- LightModel -------------------------------------------------------------

LightModel::LightModel(const LightParameters& light)
    // Held in single precision: at elevation -90 the highlight term then
    // comes out just below 0, and no highlight is applied.
    : zenith_(static_cast<float>(Radians(90 - std::int64_t{light[kElevation]}))),
      facing_weight_((100.0 - light[kDiffuse]) * 0.005),
      base_brightness_((100.0 + light[kDiffuse]) * 0.005),
      matte_(light[kMatte] * 0.01),
      shine_(light[kShine]),
      azimuth_(light[kAzimuth]) {}

// Splits the cosine between the surface normal and the light (angle zenith_), and between the
// normal and the half-way direction (zenith_ / 2), into a part independent of edge direction
// (flat) and a part Shade multiplies by c (tilted).
LightModel::TiltTerms LightModel::TermsFor(double tilt) const {
  const auto zenith = static_cast<double>(zenith_);
  const double half = static_cast<double>(zenith_ / 2.0f);
  return TiltTerms{std::cos(zenith) * std::cos(tilt), std::sin(zenith) * std::sin(tilt),
                   std::cos(half) * std::cos(tilt), std::sin(half) * std::sin(tilt)};
}

// For a flat surface (tilt 0, c 1) at elevation 90, zenith is 0, so the light term is 1 and
// brightness is exactly 1 whatever the diffuse value.
EffectColor LightModel::Shade(EffectColor color, double tilt, double c) const {
  return Shade(color, TermsFor(tilt), c);
}

EffectColor LightModel::Shade(EffectColor color, const TiltTerms& terms, double c) const {
  // Brightness runs from diffuse / 100 facing away to 1 facing the light.
  const double brightness =
      (c * terms.light_tilted + terms.light_flat) * facing_weight_ + base_brightness_;
  // The highlight, for a direction half-way between the light and the viewer.
  const double highlight = c * terms.highlight_tilted + terms.highlight_flat;
  // The top byte is transparency; the low three bytes are colour channels, all shaded alike.
  const std::uint32_t transparency = ColorByte(color, 24);
  EffectColor result = 0;
  // Only a positive highlight blends towards white and lowers transparency; otherwise channels are
  // just scaled and transparency is kept.
  if (highlight > 0) {
    // Example: highlight 1 and matte 50 give shine 0.5, so a channel of 200 at brightness 1
    // becomes 100 + 127.999, kept as 227, and transparency 100 becomes 50.
    const double shine = std::pow(highlight, shine_) * matte_;
    const double lit = (1 - shine) * brightness;
    // The added 0.499 rounds to nearest before the byte is truncated, with exact halves going
    // down.
    const double white = shine * 255 + 0.499;
    for (int shift = 0; shift < 24; shift += 8) {
      result |= TruncatedLowByte(ColorByte(color, shift) * lit + white) << shift;
    }
    result |= TruncatedLowByte((1 - shine) * transparency + 0.499) << 24;
  } else {
    for (int shift = 0; shift < 24; shift += 8) {
      result |= TruncatedLowByte(ColorByte(color, shift) * brightness + 0.499) << shift;
    }
    result |= transparency << 24;
  }
  return result;
}

void LightModel::FillBevelRow(EffectColor color, double tilt, BevelRow& row) const {
  // A negative tilt leans the surface the other way: the light comes from
  // the opposite direction.
  const std::int64_t start = tilt >= 0 ? -std::int64_t{azimuth_} : 180 - std::int64_t{azimuth_};
  // The terms take the tilt's magnitude; its sign is carried by start alone.
  const TiltTerms terms = TermsFor(std::abs(tilt));
  for (std::size_t i = 0; i + 1 < kBevelDirections; ++i) {
    const double c = std::cos(Radians(start + static_cast<std::int64_t>(i)));
    row[i] = Shade(color, terms, c);
  }
  // Entry 360 repeats entry 0, so a phi of exactly 360 reads the same colour as 0.
  row[kBevelDirections - 1] = row[0];
}

// --- TLSunColorFunction -----------------------------------------------------

TLSunColorFunction::TLSunColorFunction(EffectColor color, const LightParameters& light)
    : TLConstColorFunction(color), light_(light) {
  // lit_ must hold the shaded colour before the first Evaluate.
  Relight();
}

void TLSunColorFunction::Relight() {
  // Shaded as a flat surface: tilt 0 and c 1.
  lit_ = LightModel(light_).Shade(GetColor(), 0.0, 1.0);
}

ColorFunctionRef TLSunColorFunction::Clone() const {
  return MakeColorFunction<TLSunColorFunction>(GetColor(), light_);
}

// Compares the unlit base colour and the light; the cached lit_ follows from them.
bool TLSunColorFunction::IsEqual(const TLColorFunction* other) const {
  return other != nullptr && other->IsA(classes::TLSunColorFunction) &&
         other->GetColor() == GetColor() && other->GetLight() == light_;
}

// 24 bytes: the light's 20, then the base colour.
void TLSunColorFunction::GetParams(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  WriteLight(writer, light_);
  writer.U32(GetColor());
}

// Every field is parsed before any is stored; the base-class SetColor is called directly, so
// Relight runs once, after both light and colour are set.
void TLSunColorFunction::SetParams(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  const LightParameters light = ReadLight(reader);
  const EffectColor color = reader.U32();
  light_ = light;
  TLConstColorFunction::SetColor(color);
  Relight();
}

// Every change of colour or light must be followed by Relight, or Evaluate answers the old lit
// colour.
void TLSunColorFunction::SetColor(EffectColor color) {
  TLConstColorFunction::SetColor(color);
  Relight();
}

void TLSunColorFunction::SetLight(const LightParameters& light) {
  light_ = light;
  Relight();
}

// --- TLFaskaImage -----------------------------------------------------------

namespace {

// A pass of a bevel: the table it started with.
class BevelPass final : public RPhiColorPass {
 public:
  // Holding the shared pointer keeps this table alive after the image drops or replaces its own.
  explicit BevelPass(std::shared_ptr<const BevelRow> table) : table_(std::move(table)) {}

  // phi outside 0..360 is clamped to the nearer end; r plays no part.
  EffectColor Evaluate(std::int32_t, std::int32_t phi) override {
    return (*table_)[static_cast<std::size_t>(std::clamp(phi, 0, 360))];
  }

 private:
  std::shared_ptr<const BevelRow> table_;
};

// A pass of a rounded bevel: the rows it started with.
class RoundedBevelPass final : public RPhiColorPass {
 public:
  RoundedBevelPass(std::shared_ptr<const TLRoundedFaskaImage::BevelRows> rows, std::int32_t width)
      : rows_(std::move(rows)), width_(width) {}

  // r counts 1/32 pixel from the outer edge: row r >> 5 blends towards the next row by (r & 31) /
  // 32, byte by byte, transparency included.
  EffectColor Evaluate(std::int32_t r, std::int32_t phi) override {
    const TLRoundedFaskaImage::BevelRows& rows = *rows_;
    const auto direction = static_cast<std::size_t>(std::clamp(phi, 0, 360));
    if (r <= 0) {
      return rows[0][direction];
    }
    // At or beyond the width, the row at width_ >> 5 is used unblended.
    if (r >= width_) {
      return rows[static_cast<std::size_t>(width_ >> 5)][direction];
    }
    // Here r < width_, so row is at most (width_ - 1) >> 5 and row + 1 stays within the rows
    // RowTilts sized.
    const auto row = static_cast<std::size_t>(r >> 5);
    const std::int32_t fraction = r & 31;
    const EffectColor a = rows[row][direction];
    const EffectColor b = rows[row + 1][direction];
    EffectColor result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      const auto from = static_cast<std::int32_t>(ColorByte(a, shift));
      const auto to = static_cast<std::int32_t>(ColorByte(b, shift));
      // Example: from 100 to 164 at fraction 16, (64 * 16 + 15) >> 5 = 32 gives 132; the
      // arithmetic shift floors falling steps the same way.
      const std::int32_t value = from + (((to - from) * fraction + 15) >> 5);
      result |= (static_cast<std::uint32_t>(value) & 0xFF) << shift;
    }
    return result;
  }

 private:
  std::shared_ptr<const TLRoundedFaskaImage::BevelRows> rows_;
  std::int32_t width_;  // the rows' width (1/32 pixel)
};

}  // namespace

TLFaskaImage::TLFaskaImage(EffectColor color, const LightParameters& light, std::int32_t slope)
    : light_(light), color_(color), slope_(slope) {}

// The lock gives a consistent snapshot of the three parameters while a setter may run.
ColorFunctionRef TLFaskaImage::Clone() const {
  const std::lock_guard hold(table_mutex_);
  return MakeColorFunction<TLFaskaImage>(color_, light_, slope_);
}

std::unique_ptr<RPhiColorPass> TLFaskaImage::StartRPhiPass(const PlacementRecord&) {
  const std::lock_guard hold(table_mutex_);
  // Built only after a setter has dropped the table; table_ points at the new table only once it
  // is complete.
  if (table_ == nullptr) {
    auto table = std::make_shared<BevelRow>();
    LightModel(light_).FillBevelRow(color_, Radians(slope_), *table);
    table_ = std::move(table);
  }
  // Each pass shares the current table; a later reset leaves the pass's copy alive.
  return std::make_unique<BevelPass>(table_);
}

bool TLFaskaImage::TableValid() const {
  const std::lock_guard hold(table_mutex_);
  return table_ != nullptr;
}

bool TLFaskaImage::IsEqual(const TLColorFunction* other) const {
  if (other == nullptr || !other->IsA(classes::TLFaskaImage)) {
    return false;
  }
  const auto& bevel = static_cast<const TLFaskaImage&>(*other);
  return bevel.light_ == light_ && bevel.color_ == color_ && bevel.slope_ == slope_;
}

// 28 bytes: light, 90 minus the slope, then colour.
void TLFaskaImage::GetParams(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  WriteLight(writer, light_);
  writer.I32(NinetyMinus(slope_));
  writer.U32(color_);
}

// The record is parsed before locking; the table is dropped even when no value changed.
void TLFaskaImage::SetParams(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  const LightParameters light = ReadLight(reader);
  const std::int32_t slope = NinetyMinus(reader.I32());
  const EffectColor color = reader.U32();
  const std::lock_guard hold(table_mutex_);
  light_ = light;
  slope_ = slope;
  color_ = color;
  table_.reset();
}

// Setting the value already held keeps the built table.
void TLFaskaImage::SetColor(EffectColor color) {
  const std::lock_guard hold(table_mutex_);
  if (Change(color_, color)) {
    table_.reset();
  }
}

void TLFaskaImage::SetLight(const LightParameters& light) {
  const std::lock_guard hold(table_mutex_);
  if (Change(light_, light)) {
    table_.reset();
  }
}

void TLFaskaImage::SetSlope(std::int32_t slope) {
  const std::lock_guard hold(table_mutex_);
  if (Change(slope_, slope)) {
    table_.reset();
  }
}

// --- TLRoundedFaskaImage ----------------------------------------------------

TLRoundedFaskaImage::TLRoundedFaskaImage(EffectColor color, const LightParameters& light,
                                         std::int32_t outer_slope, std::int32_t inner_slope,
                                         std::int32_t width)
    : light_(light),
      color_(color),
      outer_slope_(outer_slope),
      inner_slope_(inner_slope),
      width_(std::clamp(width, 0, kMaxWidth)) {}

// The copy gets the same clamped width and starts with no rows built.
ColorFunctionRef TLRoundedFaskaImage::Clone() const {
  const std::lock_guard hold(table_mutex_);
  return MakeColorFunction<TLRoundedFaskaImage>(color_, light_, outer_slope_, inner_slope_, width_);
}

std::vector<double> TLRoundedFaskaImage::RowTilts() const {
  // Rows per whole pixel of the width, rounded up; a width of 0 gives the
  // one row of the inner slope.
  const std::int32_t rows = ((width_ - 1) >> 5) + 1;
  const double outer = Radians(outer_slope_);
  // Every row starts at the outer slope, which is the whole answer when the two slopes are equal.
  std::vector<double> tilts(static_cast<std::size_t>(rows) + 1, outer);
  if (outer_slope_ == inner_slope_) {
    return tilts;
  }
  const double inner = Radians(inner_slope_);
  // The arc that turns the surface from the outer to the inner slope over
  // the width; row j lies j pixels along it.
  const double width = static_cast<double>(static_cast<float>(width_) / 32.0f);
  // Over w pixels of width, the tilt's sine rises linearly from sin(outer) at j = 0 to sin(inner)
  // at j = w, by 1 / radius per pixel.
  const double radius = width / (std::sin(inner) - std::sin(outer));
  const double start = std::sin(outer) * radius;
  for (std::int32_t j = 1; j < rows; ++j) {
    // Example: outer 0, inner 90, width 64 (2 pixels) give radius 2 and start 0, so row 1 has sine
    // 0.5, a tilt of 30 degrees.
    const double sine = (j + start) / radius;
    // Slopes whose sines coincide have no arc: those rows keep the outer slope.
    if (std::isfinite(sine)) {
      // The clamp keeps rounding from taking asin outside its domain.
      tilts[static_cast<std::size_t>(j)] = std::asin(std::clamp(sine, -1.0, 1.0));
    }
  }
  // The last row holds the inner slope exactly, even when the width is not a whole number of
  // pixels.
  tilts[static_cast<std::size_t>(rows)] = inner;
  return tilts;
}

std::unique_ptr<RPhiColorPass> TLRoundedFaskaImage::StartRPhiPass(const PlacementRecord&) {
  const std::lock_guard hold(table_mutex_);
  // Rebuilt only when valid_ is false; one LightModel serves every row, and rows_ is replaced
  // whole so running passes keep the rows they started with.
  if (!valid_) {
    const std::vector<double> tilts = RowTilts();
    auto rows = std::make_shared<BevelRows>(tilts.size());
    const LightModel light(light_);
    for (std::size_t j = 0; j < tilts.size(); ++j) {
      light.FillBevelRow(color_, tilts[j], (*rows)[j]);
    }
    rows_ = std::move(rows);
    valid_ = true;
  }
  return std::make_unique<RoundedBevelPass>(rows_, width_);
}

bool TLRoundedFaskaImage::TableValid() const {
  const std::lock_guard hold(table_mutex_);
  return valid_;
}

std::span<const BevelRow> TLRoundedFaskaImage::Rows() const {
  const std::lock_guard hold(table_mutex_);
  return rows_ != nullptr ? std::span<const BevelRow>(*rows_) : std::span<const BevelRow>();
}

bool TLRoundedFaskaImage::IsEqual(const TLColorFunction* other) const {
  if (other == nullptr || !other->IsA(classes::TLRoundedFaskaImage)) {
    return false;
  }
  const auto& bevel = static_cast<const TLRoundedFaskaImage&>(*other);
  return bevel.light_ == light_ && bevel.color_ == color_ && bevel.outer_slope_ == outer_slope_ &&
         bevel.inner_slope_ == inner_slope_ && bevel.width_ == width_;
}

// 36 bytes: light, both slopes as 90 minus the slope, width, then colour.
void TLRoundedFaskaImage::GetParams(std::span<std::uint8_t> out) const {
  FieldWriter writer(out);
  WriteLight(writer, light_);
  writer.I32(NinetyMinus(outer_slope_));
  writer.I32(NinetyMinus(inner_slope_));
  writer.I32(width_);
  writer.U32(color_);
}

// Widths from a record are clamped to 0..1600 as SetWidth clamps them; any record marks the rows
// stale.
void TLRoundedFaskaImage::SetParams(std::span<const std::uint8_t> in) {
  FieldReader reader(in);
  const LightParameters light = ReadLight(reader);
  const std::int32_t outer_slope = NinetyMinus(reader.I32());
  const std::int32_t inner_slope = NinetyMinus(reader.I32());
  const std::int32_t width = reader.I32();
  const EffectColor color = reader.U32();
  const std::lock_guard hold(table_mutex_);
  light_ = light;
  outer_slope_ = outer_slope;
  inner_slope_ = inner_slope;
  width_ = std::clamp(width, 0, kMaxWidth);
  color_ = color;
  valid_ = false;
}

void TLRoundedFaskaImage::SetColor(EffectColor color) {
  const std::lock_guard hold(table_mutex_);
  if (Change(color_, color)) {
    valid_ = false;
  }
}

// Clamped before comparing, so asking for 2000 when the width is already 1600 keeps the rows.
void TLRoundedFaskaImage::SetWidth(std::int32_t width) {
  const std::lock_guard hold(table_mutex_);
  if (Change(width_, std::clamp(width, 0, kMaxWidth))) {
    valid_ = false;
  }
}

void TLRoundedFaskaImage::SetLight(const LightParameters& light) {
  const std::lock_guard hold(table_mutex_);
  if (Change(light_, light)) {
    valid_ = false;
  }
}

void TLRoundedFaskaImage::SetOuterSlope(std::int32_t slope) {
  const std::lock_guard hold(table_mutex_);
  if (Change(outer_slope_, slope)) {
    valid_ = false;
  }
}

void TLRoundedFaskaImage::SetInnerSlope(std::int32_t slope) {
  const std::lock_guard hold(table_mutex_);
  if (Change(inner_slope_, slope)) {
    valid_ = false;
  }
}

}  // namespace captrix
