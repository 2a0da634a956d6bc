#include "editor/canvas/region_render.h"

#include <algorithm>

#include "document/region/region_model.h"
#include "editor/background/background_image.h"
#include "editor/background/background_placement.h"

namespace captrix {

bool BlendBackgroundColor(std::span<Pixel32> buffer, const Rect& buffer_rect, const Rect& clip,
                          std::uint32_t color) {
  const std::uint32_t color_transparency = color >> 24;
  if (color_transparency == 255) {
    return true;
  }
  const Rect area = Intersect(clip, buffer_rect);
  // 64-bit: colour x K x t reaches beyond 32 bits.
  const std::uint64_t k = std::uint64_t{255 - color_transparency} * 256;
  const auto width = static_cast<std::size_t>(buffer_rect.Width());
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    Pixel32* row = buffer.data() + static_cast<std::size_t>(buffer_rect.bottom - 1 - y) * width;
    for (std::int32_t x = area.left; x < area.right; ++x) {
      Pixel32& pixel = row[x - buffer_rect.left];
      const std::uint64_t t = pixel >> 24;
      if (t == 0) {
        continue;
      }
      Pixel32 result = static_cast<Pixel32>(((65536 - k) * t) >> 16) << 24;
      for (unsigned shift = 0; shift < 24; shift += 8) {
        const std::uint64_t own = (pixel >> shift) & 0xFF;
        const std::uint64_t added = ((color >> shift) & 0xFF) * k * t >> 24;
        result |= static_cast<Pixel32>(std::min<std::uint64_t>(own + added, 255)) << shift;
      }
      pixel = result;
    }
  }
  return color_transparency != 0;
}

bool RenderRegion(RegionModel& region, const BackgroundImage& background, std::span<Pixel32> buffer,
                  const Rect& buffer_rect, const Rect& clip, std::uint32_t flags) {
  if ((flags & render_flag::kClear) != 0) {
    FillRectTransparent(buffer, buffer_rect, clip);
  }
  region.Objects().DrawObjects(buffer, buffer_rect, clip);
  if ((flags & render_flag::kNoBackground) != 0) {
    return true;
  }
  const RegionState& state = region.State();
  if (!background.IsEmpty() && state.placement != 0) {
    DrawBackgroundImage(background.Pixels(), background.Width(), background.Height(),
                        state.placement, Point{state.width, state.height}, buffer, buffer_rect,
                        clip);
  }
  return BlendBackgroundColor(buffer, buffer_rect, clip, state.background_color);
}

}  // namespace captrix
