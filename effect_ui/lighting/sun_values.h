#pragma once

#include <cstdint>

#include "effect_ui/drawers/light_order.h"

namespace captrix {

// The five light values of the lighting window, in the order shown:
// elevation and azimuth in degrees, diffuse light in percent, the matte
// value p3 (shown as 100 - p3 percent) and the shine value (shown as a
// percent on a logarithmic scale).
enum LightIndex : std::size_t { kElevation, kAzimuth, kDiffuse, kMatte, kShine };

struct LightLimits {
  std::int32_t minimum;
  std::int32_t maximum;
};
LightLimits LimitsOf(LightIndex index);

// Each value held to its limits: above the maximum gives the maximum, then
// below the minimum the minimum.
ShownLights ClampLights(const ShownLights& lights);

// The shine percent of a shine value: trunc(ln(shine / 2) * K), K =
// 100 / ln(100 / 2), so 2 gives 0 % and 100 gives 100 %.
std::int32_t ShinePercent(std::int32_t shine);
// The shine value of a percent: trunc(2 * exp(percent / K)).
std::int32_t ShineOfPercent(std::int32_t percent);

// The values the lighting window starts with, and takes again when the
// start-up restore reopens it.
inline constexpr ShownLights kStartLights = {0, 135, 25, 100, 10};

// The lighting window's values, process-wide; they outlive the window.
// User-interface thread only.
ShownLights& CurrentLights();

// The light direction picked at (x, y) on a preview of `width` by `height`
// whose disc has radius `radius` (held at 1 or more): the azimuth from the
// direction of the point from the centre, the elevation from its distance
// (the centre gives 90, the rim and beyond -90).
struct PickedLight {
  std::int32_t elevation;
  std::int32_t azimuth;
};
PickedLight PickLight(int x, int y, int width, int height, float radius);

}  // namespace captrix
