/*
 * Gives each constant-colour effect its defaults in its constructor, and reads its old binary
 * record. Loading checks the record's minimum size, reads fixed fields in order through a
 * FieldReader, passes the record on to ReadOldTail, then sets the colour last. Fill and shadow
 * share one layout, the three glow kinds share another, and the outline reads its own. A record
 * that is too short gives Errors::kBadFormat and leaves the effect unchanged; success gives 0.
 */
#include "engine/effects/constant_color_effects.h"

#include <new>

#include "engine/core/errors.h"
#include "engine/core/field_io.h"

namespace captrix {
namespace {

constexpr EffectColor kShadowBlack = 0x80000000;

ColorFunctionRef ConstantColor(EffectColor color) {
  return MakeColorFunction<TLConstColorFunction>(color);
}

// Gives the effect a constant colour function of its own; without memory
// for one it is left without (and draws nothing).
void ReplaceColor(TLBaseEffect& effect, EffectColor color) {
  effect.SetColorFunction(nullptr);
  try {
    // Only std::bad_alloc is caught here; any other exception from building the function reaches
    // the loader's caller.
    effect.SetColorFunction(ConstantColor(color));
  } catch (const std::bad_alloc&) {
  }
}

// Fill layout: colour, (unused), offset, shift x, shift y.
int LoadOldFill(TLBaseEffect& effect, std::span<const std::uint8_t> record) {
  // Five four-byte fields, 20 bytes, checked before any read.
  constexpr std::size_t kMinimum = 20;
  if (record.size() < kMinimum) {
    return Errors::kBadFormat;
  }
  FieldReader reader(record);
  const EffectColor color = reader.U32();
  // The unused field is still read, so that the offset comes from bytes 8 to 11.
  reader.U32();
  effect.SetOffset(reader.I32());
  // Shift x gets its own variable because function arguments are evaluated in unspecified order;
  // two reads in one call could swap x and y.
  const std::int32_t shift_x = reader.I32();
  effect.SetShift(shift_x, reader.I32());
  ReadOldTail(effect, record, kMinimum);
  ReplaceColor(effect, color);
  return 0;
}

// Glow layout: colour, fall-off kind, glow width, inner offset, shift x,
// shift y.
int LoadOldGlow(TLGlowEffect& effect, std::span<const std::uint8_t> record) {
  // Six four-byte fields make 24 bytes.
  constexpr std::size_t kMinimum = 24;
  if (record.size() < kMinimum) {
    return Errors::kBadFormat;
  }
  FieldReader reader(record);
  const EffectColor color = reader.U32();
  const std::int32_t kind = reader.I32();
  const std::int32_t width = reader.I32();
  const std::int32_t inner_offset = reader.I32();
  const std::int32_t shift_x = reader.I32();
  effect.SetShift(shift_x, reader.I32());
  ReadOldTail(effect, record, kMinimum);
  // The fields are read as kind, width, inner offset, but passed as width, inner offset, kind.
  effect.SetGlow(width, inner_offset, kind);
  ReplaceColor(effect, color);
  return 0;
}

}  // namespace

TLFillColorEffect::TLFillColorEffect() {
  SetColorFunction(ConstantColor(kCyan));
}

int TLFillColorEffect::LoadOldRecord(std::span<const std::uint8_t> record) {
  return LoadOldFill(*this, record);
}

TLNShadowEffect::TLNShadowEffect() {
  SetPassNumber(3);
  SetShift(5, 5);
  SetColorFunction(ConstantColor(kShadowBlack));
}

int TLNShadowEffect::LoadOldRecord(std::span<const std::uint8_t> record) {
  return LoadOldFill(*this, record);
}

TLNOutlineEffect::TLNOutlineEffect() {
  SetColorFunction(ConstantColor(kCyan));
}

int TLNOutlineEffect::LoadOldRecord(std::span<const std::uint8_t> record) {
  // Stripe layout: colour, offset, band width, shift x, shift y.
  constexpr std::size_t kMinimum = 20;
  if (record.size() < kMinimum) {
    return Errors::kBadFormat;
  }
  FieldReader reader(record);
  const EffectColor color = reader.U32();
  SetOffset(reader.I32());
  StoreWidth(reader.I32());
  const std::int32_t shift_x = reader.I32();
  SetShift(shift_x, reader.I32());
  ReadOldTail(*this, record, kMinimum);
  ReplaceColor(*this, color);
  return 0;
}

TLNGlowColorEffect::TLNGlowColorEffect() {
  SetPassNumber(2);
  SetColorFunction(ConstantColor(kBlue));
}

int TLNGlowColorEffect::LoadOldRecord(std::span<const std::uint8_t> record) {
  return LoadOldGlow(*this, record);
}

TLNOutlineGlowColorEffect::TLNOutlineGlowColorEffect() {
  SetPassNumber(2);
  SetColorFunction(ConstantColor(kBlue));
}

int TLNOutlineGlowColorEffect::LoadOldRecord(std::span<const std::uint8_t> record) {
  return LoadOldGlow(*this, record);
}

TLNFuzzyShadowEffect::TLNFuzzyShadowEffect() {
  SetPassNumber(3);
  SetShift(5, 5);
  // In the argument order LoadOldGlow uses: glow width 160, inner offset -32, fall-off kind 0.
  SetGlow(160, -32, 0);
  SetColorFunction(ConstantColor(kShadowBlack));
}

// Uses the glow layout, so a loaded record can replace the glow defaults set in the constructor.
int TLNFuzzyShadowEffect::LoadOldRecord(std::span<const std::uint8_t> record) {
  return LoadOldGlow(*this, record);
}

}  // namespace captrix
