#pragma once

#include <cstdint>
#include <span>

#include "document/objects/graphic_object.h"
#include "engine/core/geometry.h"
#include "engine/core/worker_pool.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

class BackgroundImage;
class RegionModel;
struct RegionState;

// What RenderRegion does besides drawing the objects.
namespace render_flag {
inline constexpr std::uint32_t kClear = 1;         // clear the clip area first
inline constexpr std::uint32_t kNoBackground = 4;  // leave out the image and the colour
}  // namespace render_flag

// Blends the background colour `color` (an engine colour word; its top byte
// the transparency) under every pixel of `clip` in `buffer` (covering
// `buffer_rect`, rows bottom-up) that still lets something through. False
// when the colour is opaque: nothing transparent remains.
bool BlendBackgroundColor(std::span<Pixel32> buffer, const Rect& buffer_rect, const Rect& clip,
                          std::uint32_t color);

// Renders the part `clip` of a scene into `buffer` as RenderRegion does:
// `objects` front to back, then, unless render_flag::kNoBackground, the
// background image placed by `state`'s placement word for `state`'s size
// and the background colour under them. Returns what RenderRegion does.
bool RenderScene(std::span<const DrawnObject> objects, const RegionState& state,
                 const BackgroundImage& background, std::span<Pixel32> buffer,
                 const Rect& buffer_rect, const Rect& clip, std::uint32_t flags,
                 HelpWanted help = HelpWanted::kAllThatFindsWork);

// Renders the part `clip` of `region` into `buffer` (covering
// `buffer_rect`, region pixels, rows bottom-up): the objects front to back,
// then, unless render_flag::kNoBackground, the background image placed by
// the region's placement word and the background colour under them. True
// when some transparency remains (the caller shows the grid through it).
// `help` is the help its bands ask of the render pool.
bool RenderRegion(RegionModel& region, const BackgroundImage& background, std::span<Pixel32> buffer,
                  const Rect& buffer_rect, const Rect& clip, std::uint32_t flags,
                  HelpWanted help = HelpWanted::kAllThatFindsWork);

}  // namespace captrix
