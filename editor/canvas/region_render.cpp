#include "editor/canvas/region_render.h"

#include <algorithm>
#include <stdexcept>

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
  const auto width_pixels = static_cast<std::size_t>(std::max(buffer_rect.Width(), 0));
  if (buffer.size() < width_pixels * static_cast<std::size_t>(std::max(buffer_rect.Height(), 0))) {
    throw std::length_error("background blend buffer smaller than its rectangle");
  }
  const Rect area = Intersect(clip, buffer_rect);
  const auto width = static_cast<std::size_t>(buffer_rect.Width());
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    Pixel32* row = buffer.data() + static_cast<std::size_t>(buffer_rect.bottom - 1 - y) * width;
    for (std::int32_t x = area.left; x < area.right; ++x) {
      Pixel32& pixel = row[x - buffer_rect.left];
      pixel = CompositePixelUnder(color, pixel);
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
