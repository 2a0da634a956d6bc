/*
 * Gives each gradient kind its default colour function. The 4-point kinds get the default corners.
 * The horizontal and vertical kinds get a blue-cyan-blue gradient placed over the string's
 * rectangle. The radial kind gets a blue-cyan-blue radial gradient whose radius equals its stored
 * band width. The radial kind refuses old records, and after each width change it stores whatever
 * width its colour function then reports.
 */
#include "engine/effects/gradient_effects.h"

#include "engine/core/errors.h"

namespace captrix {
namespace {

// Both axes from the string's rectangle.
constexpr std::int32_t kStringReference = 0x44;
// Band width of a new radial gradient. It is given both to StoreWidth and to the gradient, so band
// and radius start equal.
constexpr std::int32_t kRadialWidth = 640;

}  // namespace

TLNFlatGradientEffect::TLNFlatGradientEffect() {
  SetColorFunction(MakeColorFunction<TLFlatGradientImage>(kDefaultCorners));
}

TLNFlatOutlineGradientEffect::TLNFlatOutlineGradientEffect() {
  SetColorFunction(MakeColorFunction<TLFlatGradientImage>(kDefaultCorners));
}

TLNHGradientEffect::TLNHGradientEffect() {
  SetPlacementReference(kStringReference);
  SetColorFunction(MakeColorFunction<TLHorizontalGradient>(kBlue, kCyan, kBlue));
}

TLNHOutlineGradientEffect::TLNHOutlineGradientEffect() {
  SetPlacementReference(kStringReference);
  SetColorFunction(MakeColorFunction<TLHorizontalGradient>(kBlue, kCyan, kBlue));
}

TLNVGradientEffect::TLNVGradientEffect() {
  SetPlacementReference(kStringReference);
  SetColorFunction(MakeColorFunction<TLVerticalGradient>(kBlue, kCyan, kBlue));
}

TLNVOutlineGradientEffect::TLNVOutlineGradientEffect() {
  SetPlacementReference(kStringReference);
  SetColorFunction(MakeColorFunction<TLVerticalGradient>(kBlue, kCyan, kBlue));
}

TLNRadialGradientEffect::TLNRadialGradientEffect() {
  StoreWidth(kRadialWidth);
  SetColorFunction(MakeColorFunction<TLRadialGradient>(kBlue, kCyan, kBlue, kRadialWidth));
}

// Nothing is read; every record is refused.
int TLNRadialGradientEffect::LoadOldRecord(std::span<const std::uint8_t>) {
  return Errors::kBadFormat;
}

// The base class applies the width first. The stored width is then replaced by the one the colour
// function reports, so both agree afterwards. Without a colour function, the base's width stands.
void TLNRadialGradientEffect::SetWidth(std::int32_t width) {
  TLStripeEffect::SetWidth(width);
  if (const TLColorFunction* function = ColorFunction()) {
    StoreWidth(function->GetWidth());
  }
}

}  // namespace captrix
