#include "editor/canvas/region_render.h"

#include <algorithm>
#include <stdexcept>

#include "document/region/region_model.h"
#include "document/render/object_bands.h"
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
  // Most of a title is left untouched by its objects: what the colour makes
  // of an empty pixel is worked out once.
  const Pixel32 over_nothing = CompositePixelUnder(color, kTransparentPixel);
  for (std::int32_t y = area.top; y < area.bottom; ++y) {
    Pixel32* row = buffer.data() + static_cast<std::size_t>(buffer_rect.bottom - 1 - y) * width;
    for (std::int32_t x = area.left; x < area.right; ++x) {
      Pixel32& pixel = row[x - buffer_rect.left];
      // An opaque pixel hides the colour: it stays as it is.
      if ((pixel >> 24) == 0) {
        continue;
      }
      pixel = pixel == kTransparentPixel ? over_nothing : CompositePixelUnder(color, pixel);
    }
  }
  return color_transparency != 0;
}

bool RenderRegion(RegionModel& region, const BackgroundImage& background, std::span<Pixel32> buffer,
                  const Rect& buffer_rect, const Rect& clip, std::uint32_t flags, HelpWanted help) {
  const std::vector<DrawnObject> objects = region.Objects().ObjectsToDraw();
  return RenderScene(objects, region.State(), background, buffer, buffer_rect, clip, flags, help);
}

bool RenderScene(std::span<const DrawnObject> objects, const RegionState& state,
                 const BackgroundImage& background, std::span<Pixel32> buffer,
                 const Rect& buffer_rect, const Rect& clip, std::uint32_t flags, HelpWanted help) {
  const bool with_background = (flags & render_flag::kNoBackground) == 0;
  // Every step works row by row, so the bands of the objects' draw take
  // the clearing and the background along.
  DrawObjectsInBands(
      objects, buffer, buffer_rect, clip,
      [&](const Rect& band) {
        if ((flags & render_flag::kClear) != 0) {
          FillRectTransparent(buffer, buffer_rect, band);
        }
      },
      [&](const Rect& band) {
        if (!with_background) {
          return;
        }
        if (!background.IsEmpty() && state.placement != 0) {
          DrawBackgroundImage(background.Pixels(), background.Width(), background.Height(),
                              state.placement, Point{state.width, state.height}, buffer,
                              buffer_rect, band);
        }
        BlendBackgroundColor(buffer, buffer_rect, band, state.background_color);
      },
      help);
  // An opaque background colour leaves nothing transparent.
  return !with_background || (state.background_color >> 24) != 0;
}

}  // namespace captrix
