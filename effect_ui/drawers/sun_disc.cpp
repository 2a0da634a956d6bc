/*
 * Renders the lighting preview: a bevel effect and a fill effect, both blue and given the same
 * light values, painted in that order over a disc-shaped distance mask. SetLights keeps the shown
 * order and passes the engine's stored order to both colour functions, and the constructor applies
 * the default lights_ the same way.
 */
#include "effect_ui/drawers/sun_disc.h"

#include <algorithm>
#include <cmath>

#include "effect_ui/drawers/sample_masks.h"
#include "engine/effects/lighting_effects.h"

namespace captrix {
namespace {

// The disc's colour before lighting: blue.
constexpr EffectColor kDiscColour = 0x000000FF;

}  // namespace

SunDisc::SunDisc()
    : bevel_(std::make_unique<TLNRoundedFaskaEffect>()),
      fill_(std::make_unique<TLNSunColorEffect>()) {
  for (TLBaseEffect* effect : {bevel_.get(), fill_.get()}) {
    if (TLColorFunction* function = effect->ColorFunction()) {
      function->SetColor(kDiscColour);
    }
  }
  // Pushes the default values so both effects are lit from the start.
  SetLights(lights_);
}

SunDisc::~SunDisc() = default;

float SunDisc::Radius(int width, int height) {
  // E.g. 200 by 120 gives 54, held to 48; 40 by 40 gives 14; sides under 12 give a negative radius
  // and a mask wholly outside.
  return std::min(static_cast<float>(std::min(width, height)) * 0.5f - 6.0f, 48.0f);
}

void SunDisc::SetLights(const ShownLights& lights) {
  lights_ = lights;
  const LightParameters stored = StoredLightOrder(lights);
  for (TLBaseEffect* effect : {bevel_.get(), fill_.get()}) {
    if (TLColorFunction* function = effect->ColorFunction()) {
      function->SetLight(stored);
    }
  }
}

PixelBuffer32 SunDisc::Render(int width, int height) const {
  if (width <= 0 || height <= 0) {
    return {};
  }
  MaskInfo mask = SampleMask(width, height);
  if (!mask.mask) {
    return {};
  }
  const float r = Radius(width, height);
  // The signed distance to the disc's edge in 1/32 pixel, positive inside.
  for (int y = 0; y < height; ++y) {
    // Offsets are taken from each pixel's corner, not its centre as in RadialSampleMask.
    const double dy = y - height * 0.5;
    for (int x = 0; x < width; ++x) {
      const double dx = x - width * 0.5;
      const double d = std::sqrt(dy * dy + dx * dx);
      // trunc(x + 0.5) rounds to the nearest unit, then the value is held to the 16-bit cell
      // range.
      const double v =
          std::clamp(std::trunc((static_cast<double>(r) - d) * 32.0 + 0.5), -32768.0, 32767.0);
      mask.mask[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x)] = static_cast<std::int16_t>(v);
    }
  }
  auto* bevel = static_cast<TLStripeEffect*>(bevel_.get());
  // The bevel reaches one pixel past the radius so it spans the whole disc: r = 48 gives 1568.
  bevel->SetWidth(static_cast<std::int32_t>((r + 1.0f) * 32.0f));
  bevel->SetOffset(0);
  const Rect frame{0, 0, width, height};
  PixelBuffer32 buffer(frame, kTransparentPixel);
  const ReferenceRects rects{frame, frame, frame, frame};
  for (const TLBaseEffect* effect : {bevel_.get(), fill_.get()}) {
    effect->Draw(buffer.Pixels(), frame, frame, rects, 0, 0, mask);
  }
  // Only the colour is kept; ImageOfPixels supplies the opacity.
  for (Pixel32& pixel : buffer.Pixels()) {
    pixel &= 0x00FFFFFFu;
  }
  return buffer;
}

}  // namespace captrix
