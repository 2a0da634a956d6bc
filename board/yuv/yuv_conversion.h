#pragma once

#include <cstdint>
#include <span>

#include "engine/raster/pixel_buffer.h"

namespace captrix {

// Rows of engine pixels (blue, green, red, transparency left) turned into
// YUV 4:2:2 for the video board and its files. Luma is
// 0.2991197 R + 0.584945 G + 0.115935 B; neighbouring lumas (and alphas)
// are pulled towards each other so that they differ by at most 128 (96),
// which the board's filters need; chroma is taken from the limited byte
// luma: Cr = (R - Y) / 1.375 + 128, Cb = (B - Y) / 1.734375 + 128. Pure
// functions, any thread; they allocate nothing and throw std::length_error,
// before writing, when a span is shorter than the width asks.

// A value made a byte: below 0.5 gives 0, from 254.5 on 255, otherwise
// trunc(v + 0.499).
std::uint8_t YuvByte(double value);

// Pulls `p` and `q` towards each other until they differ by at most
// `limit` plus one: each moves by half the excess (truncated).
void LimitPair(std::int32_t& p, std::int32_t& q, std::int32_t limit);

inline constexpr std::int32_t kLumaPairLimit = 128;
inline constexpr std::int32_t kAlphaPairLimit = 96;

// The byte luma of a pixel, before pair limiting.
std::uint8_t LumaOf(Pixel32 pixel);
// The chroma of a pixel whose limited byte luma is `luma`.
std::uint8_t CrOf(Pixel32 pixel, std::int32_t luma);
std::uint8_t CbOf(Pixel32 pixel, std::int32_t luma);

// The board's groups of four pixels with alpha: width cut down to a
// multiple of 4, 12 bytes a group (Cb01 Y0 a0 Y3 Cr01 Y1 Cr23 a1 Cb23 Y2 a2
// a3). `out` holds 3 bytes a pixel.
void RgbaToBoardYuv(std::span<const Pixel32> row, std::int32_t width, std::span<std::uint8_t> out);

// Pixel pairs of a YUV file: width cut down to even, 4 bytes a pair
// (Cb Y0 Cr Y1) into `yuv` and with alpha 2 opacity bytes into `alpha`.
void RgbaToYuvWithAlpha(std::span<const Pixel32> row, std::int32_t width,
                        std::span<std::uint8_t> yuv, std::span<std::uint8_t> alpha);
void RgbaToYuv(std::span<const Pixel32> row, std::int32_t width, std::span<std::uint8_t> yuv);

}  // namespace captrix
