#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/raster/pixel_buffer.h"

namespace captrix {

// The clipboard's device-independent bitmap of an image: the 40-byte
// header of a 24-bit bottom-up image, then each row's blue, green and red
// bytes padded with (width AND 3) zero bytes to a multiple of four.
// `pixels` are width x height straight colours, rows bottom-up. Empty when
// the size is not positive or the pixels do not cover it. Any thread.
std::vector<std::uint8_t> BuildClipboardBitmap(std::span<const Pixel32> pixels, std::int32_t width,
                                               std::int32_t height);

}  // namespace captrix
