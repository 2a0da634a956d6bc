/*
 * Reads an uncompressed Targa image for the screen background. ReadTargaHeader takes the 18 header
 * bytes, and IsAcceptedScreenTarga decides whether the pixels can be read. ReadTargaPixels then
 * reads from just after the header, which is where the pixels start when there is no id or colour
 * map. It packs each pixel into one 32-bit value with transparency in the top byte, and
 * TargaBufferBytes gives the memory that result takes.
 */
#include "shell/mdi/targa_background.h"

#include <array>
#include <new>

#include "engine/core/errors.h"

namespace captrix {
namespace {

constexpr std::size_t kHeaderSize = 18;
constexpr std::uint8_t kUncompressedTrueColor = 2;

// The bytes left in `file` from its current position.
std::uint64_t RemainingBytes(std::istream& file) {
  // tellg gives -1 when the position cannot be told; 0 bytes are then reported, which
  // ReadTargaPixels treats as too short.
  const std::istream::pos_type here = file.tellg();
  file.seekg(0, std::ios::end);
  const std::istream::pos_type end = file.tellg();
  file.seekg(here);
  if (here < 0 || end < here) {
    return 0;
  }
  return static_cast<std::uint64_t>(end - here);
}

}  // namespace

bool ReadTargaHeader(std::istream& file, TargaHeader& header) {
  std::array<std::uint8_t, kHeaderSize> bytes{};
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (file.gcount() != static_cast<std::streamsize>(bytes.size())) {
    return false;
  }
  const auto u16 = [&bytes](std::size_t at) {
    // Targa fields are little-endian, low byte first.
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
  };
  header.id_length = bytes[0];
  header.color_map_type = bytes[1];
  header.image_type = bytes[2];
  // Bytes 3 to 11: the colour map fields and the image origin.
  header.width = u16(12);
  header.height = u16(14);
  header.bits_per_pixel = bytes[16];
  header.descriptor = bytes[17];
  return true;
}

bool IsAcceptedScreenTarga(const TargaHeader& header) {
  if (header.id_length != 0 || header.color_map_type != 0 ||
      header.image_type != kUncompressedTrueColor) {
    return false;
  }
  // In the descriptor, the low four bits count alpha bits and bits 4 and 5 give the origin, so 0
  // and 8 also require rows stored bottom-up.
  return (header.bits_per_pixel == 24 && header.descriptor == 0) ||
         (header.bits_per_pixel == 32 && header.descriptor == 8);
}

std::uint64_t TargaBufferBytes(const TargaHeader& header) {
  // Four bytes per pixel in memory whatever the file's depth: 1920 by 1080 takes 8,294,400 bytes.
  return std::uint64_t{header.width} * header.height * 4;
}

int ReadTargaPixels(std::istream& file, const TargaHeader& header, ScreenBackgroundImage& image) {
  const std::size_t bytes_per_pixel = header.bits_per_pixel / 8u;
  const std::size_t width = header.width;
  const std::size_t height = header.height;
  // The product is formed in 64 bits, so 65535 by 65535 by 4 cannot wrap.
  if (RemainingBytes(file) < std::uint64_t{width} * height * bytes_per_pixel) {
    return Errors::kReadFailure;
  }
  std::vector<std::uint32_t> pixels;
  try {
    pixels.resize(width * height);
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  }
  std::vector<std::uint8_t> row(width * bytes_per_pixel);
  for (std::size_t y = 0; y < height; ++y) {
    file.read(reinterpret_cast<char*>(row.data()), static_cast<std::streamsize>(row.size()));
    if (file.gcount() != static_cast<std::streamsize>(row.size())) {
      return Errors::kReadFailure;
    }
    std::uint32_t* out = pixels.data() + y * width;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint8_t* in = row.data() + x * bytes_per_pixel;
      const std::uint32_t colour =
          in[0] | (std::uint32_t{in[1]} << 8) | (std::uint32_t{in[2]} << 16);
      // Targa alpha 255 (opaque) becomes transparency 0.
      const std::uint32_t transparency = bytes_per_pixel == 4 ? 255u - in[3] : 0u;
      out[x] = colour | (transparency << 24);
    }
  }
  // The image is assigned only after every row is read, so a failed read leaves it unchanged.
  image.width = header.width;
  image.height = header.height;
  image.pixels = std::move(pixels);
  return 0;
}

}  // namespace captrix
