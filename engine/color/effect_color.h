#pragma once

#include <cstdint>

namespace captrix {

// The engine's colour word, laid out like a pixel: blue in bits 0-7, green
// 8-15, red 16-23 and the transparency in 24-31 (0 opaque, 255 clear).
using EffectColor = std::uint32_t;

// Fully transparent black: the colour of nothing.
inline constexpr EffectColor kNoColor = 0xFF000000;

// Opaque colours the effects name: the kinds start with blue and cyan, and
// white is drawn where a mask is only to be shown.
inline constexpr EffectColor kBlue = 0x000000FF;
inline constexpr EffectColor kCyan = 0x0000FFFF;
inline constexpr EffectColor kWhite = 0x00FFFFFF;

// A colour's opacity in 1/256: 256 when its transparency is 0, else
// 255 - transparency. Every kernel scales its coverage by it.
constexpr std::uint32_t ColorOpacity(EffectColor color) {
  const std::uint32_t transparency = color >> 24;
  return transparency == 0 ? 256 : 255 - transparency;
}

}  // namespace captrix
