#pragma once

#include <array>
#include <cstdint>

#include "engine/color/color_function.h"

namespace captrix {

// The five light values as the lighting window, its preview and the sun
// box show them: elevation, azimuth, diffuse, matte, shine. The engine
// keeps them as diffuse, matte, shine, elevation, azimuth.
using ShownLights = std::array<std::int32_t, 5>;

inline ShownLights ShownLightOrder(const LightParameters& stored) {
  return {stored[3], stored[4], stored[0], stored[1], stored[2]};
}

inline LightParameters StoredLightOrder(const ShownLights& shown) {
  return {shown[2], shown[3], shown[4], shown[0], shown[1]};
}

}  // namespace captrix
