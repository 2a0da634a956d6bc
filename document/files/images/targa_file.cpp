/*
 * Reads and writes uncompressed true-colour Targa images. ReadTga checks the 18-byte header and
 * caps the pixel memory. It then checks that every row is present and converts each stored
 * blue-green-red(-alpha) pixel into a Pixel32 whose top byte is the transparency 255 - alpha. The
 * public readers run it through ReadImageBytes or ReadImageFile, which turn its throws into codes.
 * WriteTgaFile always writes the 32-bit form, with rows in buffer order under a bottom-left
 * origin, so reading the file back gives the same pixels.
 */
#include "document/files/images/targa_file.h"

#include <new>
#include <vector>

#include "document/files/images/image_file_io.h"
#include "engine/core/errors.h"

namespace captrix {
namespace {

constexpr std::uint8_t kTrueColorType = 2;
constexpr std::uint8_t kAlphaBits8 = 8;
// The largest side the header's 16-bit width and height fields can hold.
constexpr std::uint16_t kMaxTgaSide = 0xFFFF;

void InitTgaHeader(TgaHeader& header, std::uint16_t width, std::uint16_t height, std::uint8_t depth,
                   std::uint8_t descriptor) {
  // Every other field stays zero: no identification field, no colour map and origin coordinates 0.
  header.fill(0);
  header[2] = kTrueColorType;
  // Sides are stored little-endian; a width of 640 (0x0280) is stored as 0x80 then 0x02.
  header[12] = static_cast<std::uint8_t>(width);
  header[13] = static_cast<std::uint8_t>(width >> 8);
  header[14] = static_cast<std::uint8_t>(height);
  header[15] = static_cast<std::uint8_t>(height >> 8);
  header[16] = depth;
  header[17] = descriptor;
}

std::uint16_t U16At(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void ReadTga(std::span<const std::uint8_t> file, FileImage& image) {
  if (file.size() < kTgaHeaderSize) {
    throw Errors(Errors::kReadFailure);
  }
  const std::uint8_t id_length = file[0];
  const std::uint8_t color_map_type = file[1];
  const std::uint8_t image_type = file[2];
  const std::uint8_t depth = file[16];
  const std::uint8_t descriptor = file[17];
  // The descriptor must match exactly, so any other bit set, such as 0x28 (top-left origin with 8
  // alpha bits), fails both tests.
  const bool is_32 = depth == 32 && descriptor == kAlphaBits8;
  const bool is_24 = depth == 24 && descriptor == 0;
  // A top-left origin (descriptor bit 5) fails both descriptor tests.
  if (id_length != 0 || color_map_type != 0 || image_type != kTrueColorType || !(is_32 || is_24)) {
    throw Errors(Errors::kBadFormat);
  }
  const std::uint16_t width = U16At(file, 12);
  const std::uint16_t height = U16At(file, 14);
  if (width == 0 || height == 0) {
    throw Errors(Errors::kBadFormat);
  }
  const std::uint64_t pixel_count = std::uint64_t{width} * height;
  // This is checked in 64 bits before any allocation. A 16384 x 16384 image needs exactly 2^30
  // bytes and passes, while 65535 x 65535 needs about 17 GB and is refused.
  if (pixel_count * sizeof(Pixel32) > kMaxFileImageBytes) {
    throw Errors(Errors::kOutOfMemory);
  }
  const std::size_t bytes_per_pixel = depth / 8;
  const std::size_t row_bytes = std::size_t{width} * bytes_per_pixel;
  // The rows must be there before the pixels are allocated.
  if (file.size() - kTgaHeaderSize < row_bytes * height) {
    throw Errors(Errors::kReadFailure);
  }
  image.pixels.resize(static_cast<std::size_t>(pixel_count));
  bool opaque = true;
  for (std::size_t row = 0; row < height; ++row) {
    // File rows run bottom-up, as the buffer's do.
    const std::span<const std::uint8_t> source =
        file.subspan(kTgaHeaderSize + row * row_bytes, row_bytes);
    Pixel32* target = image.pixels.data() + row * width;
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint8_t* p = &source[x * bytes_per_pixel];
      const Pixel32 color = p[0] | (Pixel32{p[1]} << 8) | (Pixel32{p[2]} << 16);
      // A 24-bit pixel is always opaque. Stored alpha 255 gives transparency 0, and alpha 0 gives
      // 255.
      const std::uint8_t transparency = is_32 ? static_cast<std::uint8_t>(255 - p[3]) : 0;
      opaque = opaque && transparency == 0;
      target[x] = color | (Pixel32{transparency} << 24);
    }
  }
  // The size is set only after every pixel is converted, so a throw never leaves a sized image
  // with missing pixels.
  image.width = width;
  image.height = height;
  image.opaque = opaque;
}

}  // namespace

void InitTgaHeader32(TgaHeader& header, std::uint16_t width, std::uint16_t height) {
  InitTgaHeader(header, width, height, 32, kAlphaBits8);
}

void InitTgaHeader24(TgaHeader& header, std::uint16_t width, std::uint16_t height) {
  InitTgaHeader(header, width, height, 24, 0);
}

int ReadTgaFile(std::span<const std::uint8_t> file, FileImage& image) {
  return ReadImageBytes(file, image, ReadTga);
}

int ReadTgaFile(const std::filesystem::path& path, FileImage& image) {
  return ReadImageFile(path, image, ReadTga);
}

int WriteTgaFile(ByteSink& sink, std::span<const Pixel32> pixels, std::int32_t width,
                 std::int32_t height) {
  // The sides are checked against the 16-bit limit before the narrowing casts below, so those
  // casts never truncate.
  if (width <= 0 || height <= 0 || width > kMaxTgaSide || height > kMaxTgaSide ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return Errors::kBadParameter;
  }
  TgaHeader header;
  InitTgaHeader32(header, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height));
  try {
    if (sink.Write(header) != header.size()) {
      return Errors::kWriteFailure;
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 4);
    for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
      for (std::size_t x = 0; x < static_cast<std::size_t>(width); ++x) {
        const Pixel32 pixel = pixels[y * static_cast<std::size_t>(width) + x];
        row[x * 4] = static_cast<std::uint8_t>(pixel);
        row[x * 4 + 1] = static_cast<std::uint8_t>(pixel >> 8);
        row[x * 4 + 2] = static_cast<std::uint8_t>(pixel >> 16);
        // Transparency sits in the top byte and is stored as alpha 255 - t, the inverse of
        // ReadTga's conversion.
        row[x * 4 + 3] = static_cast<std::uint8_t>(255 - (pixel >> 24));
      }
      if (sink.Write(row) != row.size()) {
        return Errors::kWriteFailure;
      }
    }
  } catch (const std::bad_alloc&) {
    return Errors::kOutOfMemory;
  }
  return 0;
}

int WriteTgaFile(const std::filesystem::path& path, std::span<const Pixel32> pixels,
                 std::int32_t width, std::int32_t height) {
  // The capture-free lambda converts to the ImageWriter function pointer and selects the sink
  // overload.
  return WriteImageFile(path, pixels, width, height,
                        [](ByteSink& sink, std::span<const Pixel32> p, std::int32_t w,
                           std::int32_t h) { return WriteTgaFile(sink, p, w, h); });
}

}  // namespace captrix
