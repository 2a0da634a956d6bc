#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "document/objects/graphic_object.h"
#include "engine/core/geometry.h"
#include "engine/core/worker_pool.h"
#include "engine/raster/pixel_buffer.h"

namespace captrix {

// Work a band does on its own rows besides drawing the objects: clearing
// them before, the background under the objects after.
using BandWork = std::function<void(const Rect& band)>;

// The bands `area` is drawn in by `threads` threads: whole rows from the
// top, a few bands a thread so that bands full of text and empty ones even
// out, none under a few rows. One band for one thread.
std::vector<Rect> SplitIntoBands(const Rect& area, std::size_t threads);

// Draws `objects` front to back into `pixels` (the buffer of rectangle
// `buffer`, rows bottom-up) inside `clip`, running `before` and `after`
// (either may be empty) on the same rows. The image is the same however it
// is drawn:
// - with a render pool of more than one thread, the glyph masks the draw
//   needs and the cache lacks are built together on the pool and taken
//   into the cache in the order the objects' draws would look them up, so
//   the cache ends as after drawing on one thread; then the area is drawn
//   in horizontal bands on the pool, each band drawing every pass of every
//   object that reaches it;
// - with one thread, or when the glyph heap could not keep every mask of
//   the draw at once, each object draws itself over the whole clip on this
//   thread, looking its glyphs up as it goes, as it always did.
// Messages shown by the bands are shown here afterwards, in band order.
// The objects belong to the calling thread for the time of the call; other
// threads may draw other objects at the same time. `help` is the help the
// bands ask of the render pool's sleeping workers.
void DrawObjectsInBands(std::span<const DrawnObject> objects, std::span<Pixel32> pixels,
                        const Rect& buffer, const Rect& clip, const BandWork& before,
                        const BandWork& after, HelpWanted help = HelpWanted::kAllThatFindsWork);

}  // namespace captrix
