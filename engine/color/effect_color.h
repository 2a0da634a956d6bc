#pragma once

#include <cstdint>

namespace captrix {

// The engine's colour word, laid out like a pixel: blue in bits 0-7, green
// 8-15, red 16-23 and the transparency in 24-31 (0 opaque, 255 clear).
using EffectColor = std::uint32_t;

// Fully transparent black: the colour of nothing.
inline constexpr EffectColor kNoColor = 0xFF000000;

// A colour's opacity in 1/256: 256 when its transparency is 0, else
// 255 - transparency. Every kernel scales its coverage by it.
constexpr std::uint32_t ColorOpacity(EffectColor color) {
  const std::uint32_t transparency = color >> 24;
  return transparency == 0 ? 256 : 255 - transparency;
}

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
