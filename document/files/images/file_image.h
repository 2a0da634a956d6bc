#pragma once

#include <cstdint>
#include <vector>

#include "engine/raster/pixel_buffer.h"

namespace captrix {

// An image read from a Targa or Bitmap file: width x height engine pixels,
// rows bottom-up, the top byte the transparency still left (0 opaque).
struct FileImage {
  std::vector<Pixel32> pixels;
  std::int32_t width = 0;
  std::int32_t height = 0;
  // True when every pixel is opaque.
  bool opaque = false;
};

// The most pixel bytes an image file may ask for; a file that states more
// is refused as out of memory (Errors::kOutOfMemory) before anything is
// allocated.
inline constexpr std::uint64_t kMaxFileImageBytes = std::uint64_t{1} << 30;

}  // namespace captrix
