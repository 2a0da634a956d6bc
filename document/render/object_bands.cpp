#include "document/render/object_bands.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <shared_mutex>

#include "engine/core/worker_pool.h"
#include "engine/masks/glyph_heap.h"
#include "engine/masks/glyph_mask_batch.h"
#include "engine/support/held_messages.h"

namespace captrix {
namespace {

// Bands a thread: bands full of text take far longer than empty ones.
constexpr std::int64_t kBandsPerThread = 4;
// Fewer rows make every band walk the objects for too little work.
constexpr std::int64_t kMinBandRows = 8;

void Run(const BandWork& work, const Rect& band) {
  if (work) {
    work(band);
  }
}

// Draws the objects over the whole clip on this thread, each looking its
// glyphs up as it goes. The caller holds the glyph cache lock, so that no
// other render evicts a mask between its look-up and its use.
void DrawOnThisThread(std::span<const DrawnObject> objects, std::span<Pixel32> pixels,
                      const Rect& buffer, const Rect& clip, const BandWork& before,
                      const BandWork& after) {
  Run(before, clip);
  for (const DrawnObject& drawn : objects) {
    drawn.object->Draw(pixels, buffer, clip, drawn.rects);
  }
  Run(after, clip);
}

}  // namespace

std::vector<Rect> SplitIntoBands(const Rect& area, std::size_t threads) {
  const std::int64_t height = std::max(area.Height(), 0);
  if (threads <= 1 || height <= kMinBandRows) {
    return {area};
  }
  const auto wanted = static_cast<std::int64_t>(threads) * kBandsPerThread;
  const std::int64_t rows = std::max(kMinBandRows, (height + wanted - 1) / wanted);
  std::vector<Rect> bands;
  for (std::int64_t top = 0; top < height; top += rows) {
    const std::int64_t bottom = std::min(top + rows, height);
    bands.push_back(Rect{area.left, static_cast<std::int32_t>(area.top + top), area.right,
                         static_cast<std::int32_t>(area.top + bottom)});
  }
  return bands;
}

void DrawObjectsInBands(std::span<const DrawnObject> objects, std::span<Pixel32> pixels,
                        const Rect& buffer, const Rect& clip, const BandWork& before,
                        const BandWork& after, HelpWanted help) {
  WorkerPool& pool = RenderPool();
  const Rect area = Intersect(clip, buffer);
  std::unique_lock cache(GlyphCacheLock());
  if (pool.ThreadCount() <= 1 || area.Height() <= kMinBandRows) {
    DrawOnThisThread(objects, pixels, buffer, clip, before, after);
    return;
  }
  GlyphMaskBatch batch;
  std::size_t shape_bytes = 0;
  for (const DrawnObject& drawn : objects) {
    shape_bytes += drawn.object->PlanDraw(clip, batch);
  }
  batch.Build(pool);
  // Bands paint from masks looked up beforehand: every mask the draw needs
  // must stay at once. When the heap cannot keep them all, the objects draw
  // themselves one after the other, evicting as they go.
  if (GlyphHeapBytesInUse() + batch.HeapBytes() + shape_bytes > GlyphHeapLimit()) {
    DrawOnThisThread(objects, pixels, buffer, clip, before, after);
    return;
  }
  const std::uint64_t evictions = GlyphHeapEvictions();
  std::vector<std::unique_ptr<PreparedDraw>> prepared;
  prepared.reserve(objects.size());
  for (const DrawnObject& drawn : objects) {
    prepared.push_back(drawn.object->PrepareDraw(clip, drawn.rects, batch));
  }
  if (GlyphHeapEvictions() != evictions) {
    // Not foreseen by the plan: a looked-up mask may be gone. Drawn again,
    // looking up as it goes.
    prepared.clear();
    DrawOnThisThread(objects, pixels, buffer, clip, before, after);
    return;
  }
  const std::vector<Rect> bands = SplitIntoBands(area, pool.ThreadCount());
  std::vector<HeldMessages> messages(bands.size());
  {
    // Painters read the masks they looked up; other renders may look up
    // and build from here on, but free no mask until the bands are done.
    const std::shared_lock painting(GlyphPaintLock());
    cache.unlock();
    pool.ForEach(
        bands.size(),
        [&](std::size_t index) {
          const HoldMessages hold(messages[index]);
          const Rect& band = bands[index];
          Run(before, band);
          for (const auto& draw : prepared) {
            draw->Paint(pixels, buffer, band);
          }
          Run(after, band);
        },
        help);
  }
  for (const HeldMessages& held : messages) {
    held.Show();
  }
}

}  // namespace captrix
