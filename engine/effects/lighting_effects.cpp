/*
 * Builds the lighting effects (lit fill, lit outline, bevel and rounded bevel) with default colour
 * functions, and reads their older binary records. Each loader first refuses a record shorter than
 * its fixed part. It then reads the fields in order through a FieldReader and stores offset, shift
 * and width on the effect. It passes the record and the fixed length to ReadOldTail. Last, it
 * swaps in a colour function built from the read colour and light through ReplaceColorFunction.
 */
#include "engine/effects/lighting_effects.h"

#include <new>

#include "engine/core/errors.h"
#include "engine/core/field_io.h"

namespace captrix {
namespace {

// Old fill records carry no azimuth, so every loaded fill gets this one.
constexpr std::int32_t kOldLayoutAzimuth = 135;

// Gives the effect a new colour function of its own from `make`; without
// memory for one it is left without (and draws nothing).
template <typename Make>
void ReplaceColorFunction(TLBaseEffect& effect, Make make) {
  // Cleared before make() runs, so that a failed allocation leaves no function at all rather than
  // the old one.
  effect.SetColorFunction(nullptr);
  try {
    effect.SetColorFunction(make());
  } catch (const std::bad_alloc&) {
  }
}

// What the two older bevel layouts share: colour, offset, band width,
// shift x, shift y, elevation, azimuth, diffuse, matte, shine.
// Stores offset and shift in the effect and returns the rest.
struct OldBevel {
  EffectColor color;
  std::int32_t band_width;
  LightParameters light;
};

// Reads ten 4-byte fields, 40 bytes; the bevel's 44-byte minimum adds one slope word, the rounded
// bevel's 48 adds two. Nothing here checks the size; the callers have already done so.
OldBevel ReadOldBevel(TLBaseEffect& effect, FieldReader& reader) {
  const EffectColor color = reader.U32();
  effect.SetOffset(reader.I32());
  const std::int32_t band_width = reader.I32();
  // Shift x is read into a variable first because the order in which function arguments are
  // evaluated is unspecified. Reading both in one call could swap x and y.
  const std::int32_t shift_x = reader.I32();
  effect.SetShift(shift_x, reader.I32());
  const std::int32_t elevation = reader.I32();
  const std::int32_t azimuth = reader.I32();
  const std::int32_t diffuse = reader.I32();
  const std::int32_t matte = reader.I32();
  const std::int32_t shine = reader.I32();
  return OldBevel{color, band_width, {diffuse, matte, shine, elevation, azimuth}};
}

}  // namespace

// --- "Fill 3D-color" and "Outline 3D-color" -------------------------------

TLNSunColorEffect::TLNSunColorEffect() {
  SetColorFunction(MakeColorFunction<TLSunColorFunction>(kCyan, kNewEffectLight));
}

int TLNSunColorEffect::LoadOldRecord(std::span<const std::uint8_t> record) {
  // Nine 4-byte words. A shorter record is refused before anything on the effect changes.
  constexpr std::size_t kMinimum = 36;
  if (record.size() < kMinimum) {
    return Errors::kBadFormat;
  }
  FieldReader reader(record);
  const EffectColor color = reader.U32();
  reader.U32();
  SetOffset(reader.I32());
  const std::int32_t shift_x = reader.I32();
  SetShift(shift_x, reader.I32());
  const std::int32_t elevation = reader.I32();
  const std::int32_t diffuse = reader.I32();
  const std::int32_t matte = reader.I32();
  const std::int32_t shine = reader.I32();
  const LightParameters light = {diffuse, matte, shine, elevation, kOldLayoutAzimuth};
  // Anything past the fixed 36 bytes is left to ReadOldTail.
  ReadOldTail(*this, record, kMinimum);
  // Built last, from the values just read. If memory runs out, the offset and shift already set
  // remain but the effect has no colour function.
  ReplaceColorFunction(*this, [&] { return MakeColorFunction<TLSunColorFunction>(color, light); });
  return 0;
}

TLNOutlineSunColorEffect::TLNOutlineSunColorEffect() {
  SetColorFunction(MakeColorFunction<TLSunColorFunction>(kCyan, kNewEffectLight));
}

int TLNOutlineSunColorEffect::LoadOldRecord(std::span<const std::uint8_t>) {
  return Errors::kBadFormat;
}

// --- "Bevel" ----------------------------------------------------------------

TLNFaskaEffect::TLNFaskaEffect() {
  SetColorFunction(MakeColorFunction<TLFaskaImage>(kCyan, kDefaultLight, 45));
}

int TLNFaskaEffect::LoadOldRecord(std::span<const std::uint8_t> record) {
  constexpr std::size_t kMinimum = 44;
  if (record.size() < kMinimum) {
    return Errors::kBadFormat;
  }
  FieldReader reader(record);
  const OldBevel bevel = ReadOldBevel(*this, reader);
  // The width is stored before the image is built, so it survives even when the image cannot be
  // made.
  StoreWidth(bevel.band_width);
  // The record holds 90 minus the slope; NinetyMinus yields the value handed to the image as its
  // slope.
  const std::int32_t slope = NinetyMinus(reader.I32());
  ReadOldTail(*this, record, kMinimum);
  ReplaceColorFunction(
      *this, [&] { return MakeColorFunction<TLFaskaImage>(bevel.color, bevel.light, slope); });
  return 0;
}

// --- "Rounded Bevel" --------------------------------------------------------

TLNRoundedFaskaEffect::TLNRoundedFaskaEffect() {
  // The image's width starts from the base class's current band width, so image and band begin
  // equal.
  SetColorFunction(MakeColorFunction<TLRoundedFaskaImage>(kCyan, kDefaultLight, 90, 0,
                                                          TLStripeEffect::GetWidth()));
}

int TLNRoundedFaskaEffect::LoadOldRecord(std::span<const std::uint8_t> record) {
  constexpr std::size_t kMinimum = 48;
  if (record.size() < kMinimum) {
    return Errors::kBadFormat;
  }
  FieldReader reader(record);
  const OldBevel bevel = ReadOldBevel(*this, reader);
  StoreWidth(bevel.band_width);
  const std::int32_t outer_slope = NinetyMinus(reader.I32());
  const std::int32_t inner_slope = NinetyMinus(reader.I32());
  ReadOldTail(*this, record, kMinimum);
  ReplaceColorFunction(*this, [&] {
    return MakeColorFunction<TLRoundedFaskaImage>(bevel.color, bevel.light, outer_slope,
                                                  inner_slope, bevel.band_width);
  });
  return 0;
}

// The base class applies the width, then the stored width is replaced by the one the image
// reports. Without an image, the base's width stands.
void TLNRoundedFaskaEffect::SetWidth(std::int32_t width) {
  TLStripeEffect::SetWidth(width);
  if (const TLColorFunction* function = ColorFunction()) {
    StoreWidth(function->GetWidth());
  }
}

}  // namespace captrix
