#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/geometry.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// The placement word of a region's background image: a 4-bit code for each
// direction (bits 28-31 across, 24-27 down) and a 3-bit extra field.
namespace placement_code {
inline constexpr std::uint32_t kStart = 1;   // left or top
inline constexpr std::uint32_t kCentre = 2;  // centred
inline constexpr std::uint32_t kEnd = 3;     // right or bottom
inline constexpr std::uint32_t kTile = 4;
inline constexpr std::uint32_t kScale = 5;  // resampled to the region, then centred
// The extra field's value that fits the region to the image once loaded.
inline constexpr std::uint32_t kFitRegion = 5;
// Centred both ways, what a region fitted to its image keeps.
inline constexpr std::uint32_t kCentred = 0x22000000;

constexpr std::uint32_t Horizontal(std::uint32_t placement) {
  return (placement >> 28) & 0xF;
}
constexpr std::uint32_t Vertical(std::uint32_t placement) {
  return (placement >> 24) & 0xF;
}
constexpr std::uint32_t Extra(std::uint32_t placement) {
  return placement & 7;
}
}  // namespace placement_code

// Where copies of the image go along one direction: from `start`, `count`
// copies one image length apart.
struct TileRun {
  std::int32_t start = 0;
  std::int32_t count = 1;
  bool operator==(const TileRun&) const = default;
};

// The copies along one direction for `code`, a region `region_length`
// long, an image `image_length` long and a buffer from `buffer_start` to
// `buffer_end`; nothing for a code that places no image.
std::optional<TileRun> PlaceAlong(std::uint32_t code, std::int32_t region_length,
                                  std::int32_t image_length, std::int32_t buffer_start,
                                  std::int32_t buffer_end);

// Paints the background image (`image_width` x `image_height` pixels, rows
// bottom-up, top byte the transparency) under what `buffer` (covering
// `buffer_rect`, rows bottom-up) holds, within `clip`, placed by
// `placement` in a region of `region_size`. Nothing when either direction
// places no image.
void DrawBackgroundImage(std::span<const Pixel32> image, std::int32_t image_width,
                         std::int32_t image_height, std::uint32_t placement, Point region_size,
                         std::span<Pixel32> buffer, const Rect& buffer_rect, const Rect& clip);

}  // namespace captrix
