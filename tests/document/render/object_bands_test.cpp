// Objects drawn in bands on render pools of several sizes: the same image
// and the same glyph cache as drawing them on one thread, whatever the
// split, the clip and the room in the glyph heap.
#include "document/render/object_bands.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "bench/title_scene.h"
#include "engine/core/class_records.h"
#include "engine/core/worker_pool.h"
#include "engine/masks/glyph_heap.h"
#include "tests/document/render/render_scenes.h"

namespace captrix {
namespace {

using testing::EveryEffectKindScene;
using testing::EvictEveryGlyphMask;
using testing::RenderScene;
using testing::ScopedFakeImporter;

constexpr std::size_t kThreadCounts[] = {1, 2, 3, 8};

// What the glyph cache holds of the records a render looked up: each
// record's fields, its cells, and its stamp counted from the render's start
// (0 for a record the render did not look up).
struct GlyphState {
  std::uint32_t stamp;
  std::int16_t needed_extent;
  std::int16_t margin;
  std::int16_t advance;
  std::int32_t left, top, right, bottom;
  std::vector<std::int16_t> cells;
  bool operator==(const GlyphState&) const = default;
};

struct CacheState {
  std::vector<GlyphState> glyphs;
  std::uint32_t look_ups = 0;
  std::size_t heap_bytes = 0;
  bool operator==(const CacheState&) const = default;
};

// Every glyph record of every font, metrics and masks.
CacheState CacheAfter(std::uint32_t counter_before) {
  const std::lock_guard hold(GlyphCacheLock());
  CacheState state;
  for (TLFont* font = TLFont::First(); font != nullptr; font = font->Next()) {
    font->ForEachGlyphRecord([&](const MaskInfo& record) {
      GlyphState glyph{record.stamp > counter_before ? record.stamp - counter_before : 0,
                       record.needed_extent,
                       record.margin,
                       record.advance,
                       record.left,
                       record.top,
                       record.right,
                       record.bottom,
                       {}};
      if (record.HasMask()) {
        glyph.cells.assign(record.mask.get(),
                           record.mask.get() + std::size_t(record.Width()) * record.Height());
      }
      state.glyphs.push_back(std::move(glyph));
    });
  }
  state.look_ups = TLFont::UseCounter() - counter_before;
  state.heap_bytes = GlyphHeapBytesInUse();
  return state;
}

// One cold render: no glyph mask built, the objects' own masks dropped.
struct Render {
  std::vector<Pixel32> pixels;
  CacheState cache;
};

Render DrawCold(const std::vector<DrawnObject>& objects, const Rect& buffer, const Rect& clip,
                std::size_t threads) {
  WorkerPool pool(threads);
  InstallRenderPool(&pool);
  EvictEveryGlyphMask();
  for (const DrawnObject& drawn : objects) {
    if (drawn.object->IsA(classes::TGraphObject)) {
      static_cast<TGraphObject*>(drawn.object)->FreeMask();
    }
  }
  PixelBuffer32 frame(buffer);
  const std::uint32_t before = TLFont::UseCounter();
  const std::size_t heap_before = GlyphHeapBytesInUse();
  DrawObjectsInBands(objects, frame.Pixels(), buffer, clip,
                     [&](const Rect& band) { FillRectTransparent(frame.Pixels(), buffer, band); },
                     {});
  InstallRenderPool(nullptr);
  Render render{std::vector<Pixel32>(frame.Pixels().begin(), frame.Pixels().end()),
                CacheAfter(before)};
  render.cache.heap_bytes -= heap_before;
  return render;
}

class ObjectBandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClassRecords();
    testing::AddSceneTexture(*importer_);
    limit_ = GlyphHeapLimit();
  }
  void TearDown() override { SetGlyphHeapLimit(limit_); }

  ScopedFakeImporter importer_;
  std::size_t limit_ = 0;
};

struct SceneCase {
  const char* scene;
  Rect buffer;
  Rect clip;
};

// Draws `objects` with every thread count and checks each image and cache
// against the one thread's.
void ExpectSameForEveryThreadCount(const std::vector<DrawnObject>& objects, const SceneCase& c) {
  const Render serial = DrawCold(objects, c.buffer, c.clip, 1);
  ASSERT_NE(serial.cache.look_ups, 0U) << c.scene << ": the draw looks glyphs up";
  for (const std::size_t threads : kThreadCounts) {
    const Render parallel = DrawCold(objects, c.buffer, c.clip, threads);
    EXPECT_TRUE(parallel.pixels == serial.pixels) << c.scene << ", " << threads << " threads";
    EXPECT_TRUE(parallel.cache == serial.cache)
        << c.scene << ", " << threads << " threads: the cache differs (" << parallel.cache.look_ups
        << " look-ups against " << serial.cache.look_ups << ")";
  }
}

TEST_F(ObjectBandsTest, EveryThreadCountDrawsTheSameImageAndCache) {
  const bench::TitleScene title(false);
  const bench::TitleScene title_on_band(true);
  ASSERT_TRUE(title.IsReady());
  const RenderScene odd = EveryEffectKindScene(301, 173);
  const RenderScene small = EveryEffectKindScene(97, 61);
  const struct {
    SceneCase c;
    std::vector<DrawnObject> objects;
  } cases[] = {
      {{"title", bench::kRegion, bench::kRegion}, title.Objects()},
      {{"title on its band", bench::kRegion, bench::kRegion}, title_on_band.Objects()},
      // A clip that splits into bands unevenly and a buffer away from the
      // origin.
      {{"title, clipped", Rect{-31, 150, 700, 437}, Rect{5, 151, 691, 436}},
       title_on_band.Objects()},
      {{"every effect kind", odd.region, odd.region}, odd.Drawn()},
      {{"every effect kind, clipped", Rect{-3, -5, 298, 170}, Rect{17, 9, 280, 150}}, odd.Drawn()},
      {{"every effect kind, small", small.region, small.region}, small.Drawn()},
  };
  for (const auto& [c, objects] : cases) {
    ExpectSameForEveryThreadCount(objects, c);
  }
}

// A heap that cannot keep every mask of the draw at once: the objects draw
// themselves one by one on this thread, evicting as they go, whatever the
// number of threads.
TEST_F(ObjectBandsTest, AFullHeapDrawsOnOneThreadAndEvictsTheSame) {
  const bench::TitleScene title(false);
  ASSERT_TRUE(title.IsReady());
  const std::vector<DrawnObject> objects = title.Objects();
  EvictEveryGlyphMask();
  const std::size_t in_use = GlyphHeapBytesInUse();
  // Room for a few of the title's eleven glyph masks at a time.
  SetGlyphHeapLimit(in_use + 60 * 1024);
  const std::uint64_t evictions = GlyphHeapEvictions();
  ExpectSameForEveryThreadCount(objects,
                                SceneCase{"title, full heap", bench::kRegion, bench::kRegion});
  EXPECT_GT(GlyphHeapEvictions(), evictions) << "the heap was too small for the title";
}

TEST(SplitIntoBandsTest, BandsCoverTheAreaRowByRow) {
  struct BandCase {
    Rect area;
    std::size_t threads;
    std::size_t bands;
  };
  for (const BandCase& c :
       {BandCase{Rect{0, 0, 720, 576}, 8, 32}, BandCase{Rect{3, -7, 50, 60}, 8, 9},
        BandCase{Rect{0, 0, 10, 5}, 8, 1}, BandCase{Rect{0, 0, 10, 500}, 1, 1},
        BandCase{Rect{0, 0, 10, 100}, 3, 12}}) {
    const std::vector<Rect> bands = SplitIntoBands(c.area, c.threads);
    ASSERT_EQ(bands.size(), c.bands);
    std::int32_t top = c.area.top;
    for (const Rect& band : bands) {
      EXPECT_EQ(band.left, c.area.left);
      EXPECT_EQ(band.right, c.area.right);
      EXPECT_EQ(band.top, top);
      EXPECT_GT(band.bottom, band.top);
      top = band.bottom;
    }
    EXPECT_EQ(top, c.area.bottom);
  }
}

}  // namespace
}  // namespace captrix
