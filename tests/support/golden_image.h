#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "engine/raster/pixel_buffer.h"

namespace captrix::testing {

// Compares an image of engine pixels (width by height, rows bottom-up) with
// the reviewed golden PNG tests/data/golden/<name>.png, exactly. Goldens
// hold each pixel as it renders (GoldenPixelOf).
//
// With CAPTRIX_UPDATE_GOLDENS=1 in the environment the golden is written
// instead; regenerated goldens are looked at before they are committed.
// An engine pixel as a golden holds it, 0xAARRGGBB: its opacity (255 minus
// the transparency) as alpha, and its colour bytes, which the engine keeps
// premultiplied by that opacity, divided by it (rounded, at most 255).
std::uint32_t GoldenPixelOf(Pixel32 pixel);

::testing::AssertionResult MatchesGolden(const std::string& name, std::span<const Pixel32> pixels,
                                         int width, int height);

}  // namespace captrix::testing
