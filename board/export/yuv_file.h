#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "document/export/export_bands.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// YUV files for the board: a 32-byte header (tag, three zero words, width,
// height, bits per pixel, data size; little-endian), the even lines' field,
// the odd lines' field and, with the opaque mask, the even and odd alpha
// fields. Lines count from the top; the size is the region's cut down to
// even. Any thread.

enum class YuvFileKind {
  kYuv,           // "YUV ", 16 bits a pixel
  kYuvWithAlpha,  // "YUVA", 24 bits a pixel: one opacity byte a pixel more
};

// The sizes of the file of a region `region_width` by `region_height`.
struct YuvFileLayout {
  std::int32_t width = 0;  // cut down to even
  std::int32_t height = 0;
  std::uint64_t data_bytes = 0;
  std::uint64_t file_bytes = 0;
  // What a failed allocation reports: 6 (7 with alpha) bytes a pixel.
  std::uint64_t reported_bytes = 0;
};
inline constexpr std::uint64_t kYuvHeaderBytes = 32;
YuvFileLayout YuvLayoutOf(std::int32_t region_width, std::int32_t region_height, YuvFileKind kind);

// The file's bytes from `image`, the rendered region of layout.width by
// layout.height pixels (rows bottom-up, premultiplied as the engine draws):
// made straight, smoothed and split into fields; `image` is changed.
// Throws std::bad_alloc when the file cannot be held and std::length_error
// when `image` is short.
std::vector<std::uint8_t> BuildYuvFile(std::span<Pixel32> image, const YuvFileLayout& layout,
                                       YuvFileKind kind);

// Renders the region and writes its YUV file to `path` through the atomic
// file write, so that a failure leaves no partial file (nor a damaged old
// one). 0 or an Errors code: kOutOfMemory (nothing is written),
// kCannotOpenFile when the file cannot be made, kWriteFailure when writing
// it fell short (a full disk).
int WriteRegionYuvFile(const RegionRenderer& render, std::int32_t region_width,
                       std::int32_t region_height, const std::filesystem::path& path,
                       YuvFileKind kind);

}  // namespace captrix
