#pragma once

#include <cstdint>

#include "engine/color/effect_color.h"

namespace captrix {

// A Windows colour reference (red in the lowest byte, as a screen pixel or
// the screen colour setting holds it) as an opaque colour word, and an
// opaque colour word as a colour reference: the outer bytes swap.
constexpr EffectColor EffectColorFromReference(std::uint32_t reference) {
  return ((reference & 0xFF) << 16) | (reference & 0xFF00) | ((reference >> 16) & 0xFF);
}
constexpr std::uint32_t ColorReferenceFromEffectColor(EffectColor color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

}  // namespace captrix
