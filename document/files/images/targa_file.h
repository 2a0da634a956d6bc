#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

#include "document/files/images/file_image.h"
#include "engine/core/byte_stream.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// The 18-byte header of a Targa file, little-endian.
inline constexpr std::size_t kTgaHeaderSize = 18;
using TgaHeader = std::array<std::uint8_t, kTgaHeaderSize>;

// Fill the header of an uncompressed true-colour image with its origin at
// the bottom left: 32 bits with 8 alpha bits, or 24 bits.
void InitTgaHeader32(TgaHeader& header, std::uint16_t width, std::uint16_t height);
void InitTgaHeader24(TgaHeader& header, std::uint16_t width, std::uint16_t height);

// Reads an uncompressed true-colour Targa file (type 2) of 24 bits or of 32
// bits with 8 alpha bits, bottom-left origin, no identification field and
// no colour map. Stored alpha a becomes transparency 255 - a. Returns 0 or
// an Errors code: kBadFormat for any other kind of Targa or an empty image,
// kReadFailure when the file ends early, kOutOfMemory; on a failure
// `image` is left empty. The bytes are the whole file.
int ReadTgaFile(std::span<const std::uint8_t> file, FileImage& image);
int ReadTgaFile(const std::filesystem::path& path, FileImage& image);

// Writes a 32-bit Targa file of `pixels` (width x height, rows bottom-up),
// each pixel's transparency t stored as alpha 255 - t, so that reading the
// file gives the same pixels. Returns 0 or an Errors code: kWriteFailure on
// a short write, kBadParameter when the size cannot be stored (1 to 65535
// each way) or the pixels do not cover it. The file is replaced only once
// the new one is complete.
int WriteTgaFile(ByteSink& sink, std::span<const Pixel32> pixels, std::int32_t width,
                 std::int32_t height);
int WriteTgaFile(const std::filesystem::path& path, std::span<const Pixel32> pixels,
                 std::int32_t width, std::int32_t height);

}  // namespace captrix
