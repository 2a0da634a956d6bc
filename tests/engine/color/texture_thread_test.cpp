// Two threads rendering one shared texture, as the user-interface thread and
// the texture tool window's worker do. Also built with ThreadSanitizer by the
// test script.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "engine/effects/effect_tables.h"
#include "engine/effects/texture_effects.h"
#include "tests/engine/color/fake_image_importer.h"
#include "tests/engine/effects/effect_test_support.h"

namespace captrix {
namespace {

using testing::MakeImage;
using testing::ScopedFakeImporter;

constexpr int kPasses = 60;
constexpr Rect kArea{0, 0, 48, 48};

// A disc of radius 20 pixels in the middle of the area.
MaskInfo DiscMask() {
  return testing::MakeMask(
      48, 48, 2,
      [](int column, int row) {
        const float dx = static_cast<float>(column) - 23.5f;
        const float dy = static_cast<float>(row) - 23.5f;
        return static_cast<int>((20.0f - std::sqrt(dx * dx + dy * dy)) * 32.0f);
      },
      -24, -24);
}

std::vector<Pixel32> Render(const TLBaseEffect& effect, const MaskInfo& mask) {
  PixelBuffer32 buffer(kArea);
  effect.Draw(buffer.Pixels(), kArea, kArea, ReferenceRects{kArea, kArea, kArea, kArea}, 24, 24,
              mask);
  return std::vector<Pixel32>(buffer.Pixels().begin(), buffer.Pixels().end());
}

// What one thread saw: its first image and how many later ones differed.
struct RenderLog {
  std::vector<Pixel32> first;
  int differing = 0;
};

TEST(TextureThreadTest, TwoThreadsRenderOneSharedTexture) {
  ScopedFakeImporter importer;
  importer->Add("shared.png", MakeImage(40, 24, [](int x, int y) { return x * 0x060000 + y * 9; }));
  importer->Add("other.png", MakeImage(8, 8, [](int x, int) { return x * 0x1F00; }));
  SetEdgeType(0);
  const MaskInfo mask = DiscMask();

  // The document's effect tiles the texture; the worker's effect scales it,
  // as the tool window's preview does. Neither has loaded it yet: the first
  // pass of either thread does.
  TLNTextureEffect document_effect;
  ASSERT_EQ(document_effect.SetTextureFile("shared.png", false), 0);
  document_effect.SetTextureFlags(0x55);
  TLNTextureEffect worker_effect;
  ASSERT_EQ(worker_effect.SetTextureFile("shared.png", false), 0);
  worker_effect.SetTextureFlags(0x44);
  TLTexture* const shared = document_effect.Texture();
  ASSERT_EQ(worker_effect.Texture(), shared);
  ASSERT_EQ(shared->PendingChanges(), 1);

  std::atomic<bool> go{false};
  RenderLog document_log;
  RenderLog worker_log;
  std::thread document_thread([&] {
    while (!go.load()) {
      std::this_thread::yield();
    }
    for (int pass = 0; pass < kPasses; ++pass) {
      std::vector<Pixel32> image = Render(document_effect, mask);
      if (document_log.first.empty()) {
        document_log.first = std::move(image);
      } else if (image != document_log.first) {
        ++document_log.differing;
      }
    }
  });
  std::thread worker_thread([&] {
    while (!go.load()) {
      std::this_thread::yield();
    }
    for (int pass = 0; pass < kPasses; ++pass) {
      switch (pass % 6) {
        case 2:
          // Loads the file again and swaps the pixels into the shared
          // texture while the other thread renders it.
          EXPECT_EQ(worker_effect.SetTextureFile("shared.png", true), 0);
          break;
        case 4:
          // Lets the shared texture go and takes another.
          EXPECT_EQ(worker_effect.SetTextureFile("other.png", false), 0);
          Render(worker_effect, mask);
          EXPECT_EQ(worker_effect.SetTextureFile("shared.png", false), 0);
          break;
        default:
          break;
      }
      std::vector<Pixel32> image = Render(worker_effect, mask);
      if (worker_log.first.empty()) {
        worker_log.first = std::move(image);
      } else if (image != worker_log.first) {
        ++worker_log.differing;
      }
    }
  });
  go.store(true);
  document_thread.join();
  worker_thread.join();

  EXPECT_EQ(document_log.differing, 0);
  EXPECT_EQ(worker_log.differing, 0);
  EXPECT_EQ(document_log.first, Render(document_effect, mask));
  EXPECT_EQ(worker_log.first, Render(worker_effect, mask));
  EXPECT_NE(document_log.first, worker_log.first) << "tiled and scaled differ";
  EXPECT_EQ(worker_effect.Texture(), shared);
  EXPECT_EQ(shared->ReferenceCount(), 2);
  EXPECT_EQ(shared->PendingChanges(), 0);
}

}  // namespace
}  // namespace captrix
