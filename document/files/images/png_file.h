#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/core/byte_stream.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// Writes a PNG file of `pixels` (width x height, rows bottom-up, the top
// byte the transparency t): 8 bits a sample, red, green, blue and alpha
// 255 - t, or without alpha when every pixel is opaque. Each row is
// filtered with the one fixed filter and the rows are compressed at a fast
// level: a batch run writes many titles, and the time goes to the encode,
// not the title. Lossless; any PNG reader reads it. Returns 0 or an Errors
// code: kWriteFailure on a short write, kBadParameter when the size is not
// 1 to 2^31-1 each way or the pixels do not cover it, kOutOfMemory. Any
// thread.
int WritePngFile(ByteSink& sink, std::span<const Pixel32> pixels, std::int32_t width,
                 std::int32_t height);
// The same into the file at `path`, replaced only once the new one is
// complete.
int WritePngFile(const std::filesystem::path& path, std::span<const Pixel32> pixels,
                 std::int32_t width, std::int32_t height);

}  // namespace captrix
