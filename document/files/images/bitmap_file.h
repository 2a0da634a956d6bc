#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

#include "document/files/images/file_image.h"
#include "engine/core/byte_stream.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// The 40-byte information header of a Windows Bitmap, as the published
// format defines it.
struct BitmapInfoHeader {
  std::uint32_t size = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;  // positive: rows bottom-up
  std::uint16_t planes = 0;
  std::uint16_t bit_count = 0;
  std::uint32_t compression = 0;
  std::uint32_t size_image = 0;
  std::int32_t x_pels_per_meter = 0;
  std::int32_t y_pels_per_meter = 0;
  std::uint32_t colors_used = 0;
  std::uint32_t colors_important = 0;
};

inline constexpr std::size_t kBitmapFileHeaderSize = 14;
inline constexpr std::size_t kBitmapInfoHeaderSize = 40;

// The bytes of a 24-bit row of `width` pixels padded to a multiple of 4.
std::uint64_t BitmapRowBytes24(std::int32_t width);

// Fills a header for a 24-bit bottom-up image without compression; its
// image size is BitmapRowBytes24(width) x height (kept in 32 bits).
void InitBitmapInfoHeader24(BitmapInfoHeader& header, std::int32_t width, std::int32_t height);
// Fills a header for a 32-bit bottom-up image without compression, as the
// video board takes one: rows need no padding, so its image size is
// width x height x 4 (kept in 32 bits).
void InitBitmapInfoHeader32(BitmapInfoHeader& header, std::int32_t width, std::int32_t height);

// The header's 40 bytes, little-endian.
std::array<std::uint8_t, kBitmapInfoHeaderSize> EncodeBitmapInfoHeader(
    const BitmapInfoHeader& header);

// Reads an uncompressed Windows Bitmap of 1, 4, 8, 24 or 32 bits per pixel,
// with the core information header or the 40-byte one or a longer version
// of it, rows bottom-up or top-down. A 32-bit image may give its channels
// by bit masks, the alpha mask among them; every other pixel comes out
// opaque. Returns 0 or an Errors code: kBadFormat for another kind of file,
// header, compression, bit count or mask, a size that is not positive, an
// image size too small for its rows, more colours than the bit count can
// index or an index past the colour table; kReadFailure when the file ends
// early; kOutOfMemory. On a failure `image` is left empty. The bytes are
// the whole file.
int ReadBmpFile(std::span<const std::uint8_t> file, FileImage& image);
int ReadBmpFile(const std::filesystem::path& path, FileImage& image);

// Writes `pixels` (width x height, rows bottom-up) as a 24-bit Bitmap; the
// transparency is dropped. Returns 0 or an Errors code: kWriteFailure on a
// short write, kBadParameter when the size is not positive, does not fit
// the file's 32-bit sizes, or the pixels do not cover it. The file is
// replaced only once the new one is complete.
int WriteBmpFile(ByteSink& sink, std::span<const Pixel32> pixels, std::int32_t width,
                 std::int32_t height);
int WriteBmpFile(const std::filesystem::path& path, std::span<const Pixel32> pixels,
                 std::int32_t width, std::int32_t height);

}  // namespace captrix
