#pragma once

#include <cstdint>
#include <istream>
#include <vector>

namespace captrix {

// The 18-byte header of a Targa file, as far as the screen background
// reads it.
struct TargaHeader {
  std::uint8_t id_length = 0;
  std::uint8_t color_map_type = 0;
  std::uint8_t image_type = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t bits_per_pixel = 0;
  std::uint8_t descriptor = 0;
};

// False when fewer than 18 bytes could be read.
bool ReadTargaHeader(std::istream& file, TargaHeader& header);

// The screen background takes only uncompressed true-colour images without
// an id or colour map: 24 bits without alpha bits, or 32 bits with 8.
bool IsAcceptedScreenTarga(const TargaHeader& header);

// The screen background image: rows bottom-up as the file stores them,
// each pixel blue, green, red and the transparency left (0 opaque).
struct ScreenBackgroundImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Reads the pixels that follow an accepted header. Returns 0, or the
// `Errors` code: kReadFailure when the file is shorter than the image
// (checked before anything is allocated, so no half-filled image is left),
// kOutOfMemory when the buffer cannot be had.
int ReadTargaPixels(std::istream& file, const TargaHeader& header, ScreenBackgroundImage& image);

// The bytes the pixels of `header` take in memory (64-bit: 65535 squared
// times 4 does not fit in 32).
std::uint64_t TargaBufferBytes(const TargaHeader& header);

}  // namespace captrix
