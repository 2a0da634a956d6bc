#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/raster/pixel_buffer.h"

namespace captrix::testing {

// Compares an image of engine pixels (width by height, rows bottom-up) with
// the reviewed golden PNG tests/data/golden/<name>.png, exactly. Goldens
// keep each pixel's colour bytes as they are and its opacity (255 minus the
// transparency) as alpha.
//
// With CAPTRIX_UPDATE_GOLDENS=1 in the environment the golden is written
// instead; regenerated goldens are looked at before they are committed.
::testing::AssertionResult MatchesGolden(const std::string& name, std::span<const Pixel32> pixels,
                                         int width, int height);

}  // namespace captrix::testing
