#pragma once

#include <array>
#include <cstdint>

namespace captrix {

// The colour modes of the colour dialog and its controls: a colour model
// and the order of its three components as they are passed.
//   0 RGB (R, G, B)   1 RGB (G, B, R)   2 RGB (B, R, G)   3-8 no conversion
//   9 HLS (H, L, S)  10 HLS (L, H, S)  11 HLS (S, H, L)
//  12 HSV (H, S, V)  13 HSV (S, H, V)  14 HSV (V, H, S)
//  15 HLS (H, S, L)  16 HLS (S, H, L)  17 HLS (L, H, S)
// Hue runs 0..359, lightness, saturation and value 0..100, R, G, B 0..255.
using ColorMode = std::uint32_t;
inline constexpr ColorMode kColorModeCount = 18;

// The largest value of each argument position: a mode m the dialog shows
// in its fields takes entries m, m + 1 and m + 2.
inline constexpr std::array<std::int32_t, kColorModeCount> kColorModeMaxima = {
    255, 255, 255, 255, 255, 255, 255, 255, 255, 359, 100, 100, 359, 100, 100, 359, 100, 100};

// The colour word (red in bits 16-23, green 8-15, blue 0-7, top byte 0) of
// the three components `a1`, `a2`, `a3` in `mode`, each first held to its
// range. Modes 3-8 and above 17 give 0. Thread-safe (no state).
std::uint32_t ModelToColor(ColorMode mode, std::int32_t a1, std::int32_t a2, std::int32_t a3);

// The three components of `colour` (its top byte ignored) in `mode`'s
// order. Modes 3-8 and above 17 write nothing. Thread-safe (no state).
void ColorToModel(std::uint32_t colour, ColorMode mode, std::int32_t& a1, std::int32_t& a2,
                  std::int32_t& a3);

}  // namespace captrix
