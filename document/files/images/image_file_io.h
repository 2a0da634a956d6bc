#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "document/files/images/file_image.h"
#include "engine/core/byte_stream.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// Reads the whole file at `path` into `bytes`. Returns 0, or the Errors code
// of the failure: kCannotOpenFile when it cannot be opened, kReadFailure
// when reading fails.
int ReadImageFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes);

// Reads the image of a whole file's bytes into `image`; throws Errors.
using ImageBytesReader = void (*)(std::span<const std::uint8_t> file, FileImage& image);
// Writes an image (width x height, rows bottom-up) to `sink`; returns 0 or
// an Errors code.
using ImageWriter = int (*)(ByteSink& sink, std::span<const Pixel32> pixels, std::int32_t width,
                            std::int32_t height);

// Runs `reader` on the bytes, or on the file at `path`, and answers its
// Errors code (0 on success); on a failure `image` is left empty.
int ReadImageBytes(std::span<const std::uint8_t> file, FileImage& image, ImageBytesReader reader);
int ReadImageFile(const std::filesystem::path& path, FileImage& image, ImageBytesReader reader);

// Runs `writer` into memory, then replaces the file at `path` by the
// result through the atomic save. Returns 0 or an Errors code
// (kWriteFailure when the file cannot be replaced).
int WriteImageFile(const std::filesystem::path& path, std::span<const Pixel32> pixels,
                   std::int32_t width, std::int32_t height, ImageWriter writer);

}  // namespace captrix
