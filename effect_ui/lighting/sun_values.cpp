/*
 * Holds the limits, conversions and shared storage of the five light values, and turns a point on
 * the preview into elevation and azimuth.
 */
#include "effect_ui/lighting/sun_values.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/effects/effect_tables.h"

namespace captrix {
namespace {

// Indexed by LightIndex: elevation, azimuth, diffuse, matte, shine.
constexpr std::array<LightLimits, 5> kLimits = {{{-90, 90}, {0, 359}, {0, 50}, {0, 100}, {2, 100}}};

// From the largest shine value, 100: its percent is 100.
double ShineScale() {
  // Computed once, on the first call: 100 / ln(50) is about 25.56.
  static const double k = 100.0 / std::log(100.0 / 2.0);
  return k;
}

constexpr double kPi = 3.14159265358979323846;

}  // namespace

LightLimits LimitsOf(LightIndex index) {
  return kLimits[index];
}

ShownLights ClampLights(const ShownLights& lights) {
  ShownLights clamped{};
  for (std::size_t i = 0; i < lights.size(); ++i) {
    // For example, an elevation of 120 becomes 90 and a shine of 0 becomes 2.
    clamped[i] = std::max(std::min(lights[i], kLimits[i].maximum), kLimits[i].minimum);
  }
  return clamped;
}

std::int32_t ShinePercent(std::int32_t shine) {
  // Held at 2 or more, so the logarithm is never negative and the percent is never below 0.
  shine = std::max(shine, kLimits[kShine].minimum);
  return static_cast<std::int32_t>(std::trunc(std::log(shine / 2.0) * ShineScale()));
}

std::int32_t ShineOfPercent(std::int32_t percent) {
  return static_cast<std::int32_t>(std::trunc(2.0 * std::exp(percent / ShineScale())));
}

ShownLights& CurrentLights() {
  // Starts as kStartLights at the first call and keeps every later write.
  static ShownLights lights = kStartLights;
  return lights;
}

PickedLight PickLight(int x, int y, int width, int height, float radius) {
  // dx grows to the left of the centre and dy grows downwards.
  const std::int32_t dx = width / 2 - x;
  const std::int32_t dy = y - height / 2;
  // A control too small for a disc still picks without dividing by zero.
  const float r_max = std::max(radius, 1.0f);
  const float r = std::min(std::sqrt(static_cast<float>(dx) * static_cast<float>(dx) +
                                     static_cast<float>(dy) * static_cast<float>(dy)),
                           r_max);
  // The direction of (dx, dy); the centre has none and gives 0.
  const std::int32_t angle = EdgeAngle(dx, dy);
  const double tilt = std::trunc(std::asin(static_cast<double>(r / r_max)) * 180.0 / kPi);
  return PickedLight{90 - 2 * static_cast<std::int32_t>(tilt), (angle + 180) % 360};
}

}  // namespace captrix
