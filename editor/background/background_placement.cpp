/*
 * Works out where copies of a region's background image fall and paints them under a bottom-up
 * buffer. PlaceAlong turns one direction's 4-bit code into a TileRun. DrawBackgroundImage calls it
 * once across and once down, then walks every copy in the grid. It skips copies that miss the
 * clipped area and hands the rest to CompositeUnder. Coordinates are computed in 64 bits and
 * saturated back to int32.
 */
#include "editor/background/background_placement.h"

#include <algorithm>

#include "engine/core/saturate.h"

namespace captrix {
namespace {

// Floor and ceiling of a quotient by a positive divisor.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
  // Integer division truncates toward zero, so an inexact negative quotient must step down: -5 / 4
  // gives -1, remainder -1, so the floor is -2.
  const std::int64_t q = value / divisor;
  return (value % divisor != 0 && value < 0) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t value, std::int64_t divisor) {
  // Only an inexact positive quotient steps up: 5 / 4 gives 1 and rounds to 2, while -5 / 4 stays
  // -1.
  const std::int64_t q = value / divisor;
  return (value % divisor != 0 && value > 0) ? q + 1 : q;
}

}  // namespace

std::optional<TileRun> PlaceAlong(std::uint32_t code, std::int32_t region_length,
                                  std::int32_t image_length, std::int32_t buffer_start,
                                  std::int32_t buffer_end) {
  switch (code) {
    case placement_code::kStart:
      // One copy at the region's start.
      return TileRun{0, 1};
    case placement_code::kCentre:
    case placement_code::kScale:
      // kScale is placed exactly like kCentre. With region 100 and image 60 the start is 20. With
      // region 40 and image 60 it is -10, so the image overhangs both sides.
      return TileRun{SaturateToInt32((std::int64_t{region_length} - image_length) / 2), 1};
    case placement_code::kEnd:
      // With region 100 and image 60 the copy starts at 40, ending flush with the region's end.
      return TileRun{SaturateToInt32(std::int64_t{region_length} - image_length), 1};
    case placement_code::kTile: {
      // Guards the divisions below against a zero or negative length.
      if (image_length < 1) {
        return std::nullopt;
      }
      // Covers the buffer with whole tiles aligned to 0. With image 64 and a buffer from 100 to
      // 300: first is 1 and the ceiling is 5, so 4 copies start at 64 and cover 64 to 320.
      const std::int64_t first = FloorDiv(buffer_start, image_length);
      const std::int64_t count = CeilDiv(buffer_end, image_length) - first;
      return TileRun{SaturateToInt32(first * image_length),
                     SaturateToInt32(std::max<std::int64_t>(count, 0))};
    }
    default:
      // Any other code, including 0 and 6 to 15, places no image.
      return std::nullopt;
  }
}

void DrawBackgroundImage(std::span<const Pixel32> image, std::int32_t image_width,
                         std::int32_t image_height, std::uint32_t placement, Point region_size,
                         std::span<Pixel32> buffer, const Rect& buffer_rect, const Rect& clip) {
  // Refuses an image span too short for its stated size, since copies read width x height pixels
  // from it.
  if (image_width < 1 || image_height < 1 ||
      image.size() <
          static_cast<std::size_t>(image_width) * static_cast<std::size_t>(image_height)) {
    return;
  }
  const std::optional<TileRun> across =
      PlaceAlong(placement_code::Horizontal(placement), region_size.x, image_width,
                 buffer_rect.left, buffer_rect.right);
  const std::optional<TileRun> down = PlaceAlong(placement_code::Vertical(placement), region_size.y,
                                                 image_height, buffer_rect.top, buffer_rect.bottom);
  if (!across || !down) {
    return;
  }
  // Copies are drawn only where the clip and the buffer overlap.
  const Rect area = Intersect(clip, buffer_rect);
  for (std::int32_t row = 0; row < down->count; ++row) {
    // The offset is computed in 64 bits so a long tile run cannot overflow before saturation.
    const std::int64_t y = std::int64_t{down->start} + std::int64_t{row} * image_height;
    for (std::int32_t column = 0; column < across->count; ++column) {
      const std::int64_t x = std::int64_t{across->start} + std::int64_t{column} * image_width;
      const Rect place{SaturateToInt32(x), SaturateToInt32(y), SaturateToInt32(x + image_width),
                       SaturateToInt32(y + image_height)};
      // Near the int32 limits, saturation can shorten a copy's rectangle. Such a copy no longer
      // matches the image size, so it is skipped along with copies that miss the area.
      if (!Overlaps(place, area) || place.Width() != image_width ||
          place.Height() != image_height) {
        continue;
      }
      CompositeUnder(image, place, buffer, buffer_rect, area);
    }
  }
}

}  // namespace captrix
