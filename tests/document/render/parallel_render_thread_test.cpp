// Renders of regions that need new glyph masks, on a render pool of four
// threads, two at once from two threads, as batch titles render: each as
// drawn alone, also when both draw the same characters of one font with
// other effect lists, and whatever help each asks of the pool. Also built
// with ThreadSanitizer by the test script.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "bench/title_scene.h"
#include "document/render/object_bands.h"
#include "engine/core/class_records.h"
#include "engine/core/worker_pool.h"
#include "tests/document/render/render_scenes.h"

namespace captrix {
namespace {

using testing::EvictEveryGlyphMask;

std::vector<Pixel32> Draw(const std::vector<DrawnObject>& objects, const Rect& region,
                          HelpWanted help = HelpWanted::kAllThatFindsWork) {
  PixelBuffer32 frame(region);
  DrawObjectsInBands(objects, frame.Pixels(), region, region, {}, {}, help);
  return std::vector<Pixel32>(frame.Pixels().begin(), frame.Pixels().end());
}

void FreeShapeMasks(const std::vector<DrawnObject>& objects) {
  for (const DrawnObject& drawn : objects) {
    if (drawn.object->IsA(classes::TGraphObject)) {
      static_cast<TGraphObject*>(drawn.object)->FreeMask();
    }
  }
}

TEST(ParallelRenderThreadTest, TwoRendersThatNeedNewMasksRunAtOnce) {
  RegisterClassRecords();
  testing::ScopedFakeImporter importer;
  testing::AddSceneTexture(*importer);
  // The title and the title on its band share their glyphs; the plain
  // title has the same characters in the same font with another effect
  // list, whose masks have another margin; the other region has glyphs of
  // its own, shapes, a symbol, bevels, gradients and textures.
  const bench::TitleScene title(false);
  const bench::TitleScene title_on_band(true);
  ASSERT_TRUE(title.IsReady());
  testing::RenderScene plain;
  plain.region = bench::kRegion;
  plain.objects.push_back(testing::SceneText(Rect{0, 200, 720, 400}, "\xD2\xC8\xD2\xD0 Title 2026",
                                             72, testing::ListOf({})));
  const testing::RenderScene kinds = testing::EveryEffectKindScene(231, 149);
  const struct {
    std::vector<DrawnObject> objects;
    Rect region;
  } regions[] = {
      {title.Objects(), bench::kRegion},
      {title_on_band.Objects(), bench::kRegion},
      {kinds.Drawn(), kinds.region},
      {plain.Drawn(), plain.region},
  };
  std::vector<std::vector<Pixel32>> alone;
  for (const auto& region : regions) {
    alone.push_back(Draw(region.objects, region.region));
  }

  WorkerPool pool(4);
  InstallRenderPool(&pool);
  const std::pair<std::size_t, std::size_t> pairs[] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 1}};
  for (const auto& [a, b] : pairs) {
    EvictEveryGlyphMask();
    FreeShapeMasks(regions[a].objects);
    FreeShapeMasks(regions[b].objects);
    std::vector<Pixel32> first;
    std::vector<Pixel32> second;
    // One asks for help only where it pays, as a window's repaint does.
    std::thread one([&, a = a] {
      first = Draw(regions[a].objects, regions[a].region, HelpWanted::kWhereItPays);
    });
    std::thread other([&, b = b] { second = Draw(regions[b].objects, regions[b].region); });
    one.join();
    other.join();
    EXPECT_TRUE(first == alone[a]) << "region " << a << " beside region " << b;
    EXPECT_TRUE(second == alone[b]) << "region " << b << " beside region " << a;
  }
  InstallRenderPool(nullptr);
}

}  // namespace
}  // namespace captrix
