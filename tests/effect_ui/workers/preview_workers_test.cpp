// The lighting and texture workers with a fake client standing for their
// windows. Also built with ThreadSanitizer by the test script.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "effect_ui/workers/sun_control_thread.h"
#include "effect_ui/workers/texture_control_thread.h"
#include "effect_ui/workers/texture_preview.h"
#include "tests/engine/color/fake_image_importer.h"

namespace captrix {
namespace {

using namespace std::chrono_literals;
using testing::MakeImage;
using testing::ScopedFakeImporter;

// What a window would receive from its worker, by the worker's calls.
struct FakeClient {
  std::mutex lock;
  std::condition_variable changed;
  std::vector<PixelBuffer32> pictures;
  std::vector<SunRequest> shown;
  std::vector<std::pair<int, std::string>> reports;

  void Picture(PixelBuffer32 picture) {
    const std::lock_guard hold(lock);
    pictures.push_back(std::move(picture));
    changed.notify_all();
  }
  void Report(int result, const std::string& name) {
    const std::lock_guard hold(lock);
    reports.emplace_back(result, name);
    changed.notify_all();
  }
  // Waits until `ready` holds under the lock; false after 10 seconds.
  template <typename Ready>
  bool WaitFor(Ready ready) {
    std::unique_lock hold(lock);
    return changed.wait_for(hold, 10s, ready);
  }
};

// Whether each colour byte of `pixel` lies within 4 of `colour`'s: the
// engine's compositing truncates a little off full colours.
bool Near(Pixel32 pixel, Pixel32 colour) {
  for (int shift = 0; shift < 24; shift += 8) {
    const int a = static_cast<int>((pixel >> shift) & 0xFF);
    const int b = static_cast<int>((colour >> shift) & 0xFF);
    if (a - b > 4 || b - a > 4) {
      return false;
    }
  }
  return true;
}

// ---- lighting

TEST(SunControlThreadTest, DrawsTheLatestRequestForItsClient) {
  FakeClient client;
  TSunControlThread worker([&client](PixelBuffer32 picture, const SunRequest& shown) {
    const std::lock_guard hold(client.lock);
    client.shown.push_back(shown);
    client.pictures.push_back(std::move(picture));
    client.changed.notify_all();
  });
  ASSERT_TRUE(worker.Start());
  const SunRequest last{{45, 90, 25, 100, 10}, 200, 200};
  for (int elevation = -90; elevation < 45; elevation += 15) {
    worker.Request(SunRequest{{elevation, 135, 25, 100, 10}, 200, 200});
  }
  worker.Request(last);
  ASSERT_TRUE(client.WaitFor([&] { return !client.shown.empty() && client.shown.back() == last; }));
  worker.Request(last);  // unchanged: no further picture
  worker.Stop();
  const std::lock_guard hold(client.lock);
  EXPECT_LE(client.pictures.size(), std::size_t{11});
  const PixelBuffer32& picture = client.pictures.back();
  ASSERT_EQ(picture.Width(), 200);
  ASSERT_EQ(picture.Height(), 200);
  // The disc's centre is lit blue, its corner outside the disc is black;
  // every pixel is opaque.
  const Pixel32 centre = picture.At(100, 100);
  EXPECT_GT(centre & 0xFF, (centre >> 16) & 0xFF);
  EXPECT_EQ(picture.At(2, 2), 0u);
  for (const Pixel32 pixel : picture.Pixels()) {
    ASSERT_EQ(pixel >> 24, 0u);
  }
  // The same request drawn apart gives the same picture.
  SunDisc disc;
  disc.SetLights(last.lights);
  const PixelBuffer32 alone = disc.Render(200, 200);
  EXPECT_TRUE(std::equal(alone.Pixels().begin(), alone.Pixels().end(), picture.Pixels().begin()));
}

// ---- texture placement

TEST(TexturePreviewTest, CachedImageRectangle) {
  struct Case {
    int cw, ch, tw, th;
    std::uint32_t flags;
    Rect expected;
  };
  const Case cases[] = {
      {300, 150, 100, 50, 0x11, Rect{0, 0, 100, 50}},    // within 200 by 100: its own size
      {300, 150, 400, 100, 0x11, Rect{0, 0, 200, 50}},   // fitted to the width limit
      {300, 150, 100, 400, 0x11, Rect{0, 0, 25, 100}},   // fitted to the height limit
      {300, 150, 400, 100, 0x14, Rect{0, 0, 300, 50}},   // horizontal scale: the whole width
      {300, 150, 400, 100, 0x41, Rect{0, 0, 200, 150}},  // vertical scale: the whole height
      {300, 150, 0, 100, 0x11, Rect{}},                  // no texture
      {0, 150, 100, 100, 0x11, Rect{}},                  // no client
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TexturePreviewRect(c.cw, c.ch, c.tw, c.th, c.flags), c.expected)
        << c.tw << "x" << c.th << " flags " << c.flags;
  }
}

TEST(TexturePreviewTest, PlacementRuns) {
  struct Case {
    std::uint32_t mode;
    int size;
    PreviewRun expected;
  };
  const Case cases[] = {
      {1, 64, {0, 1}},  {2, 64, {118, 1}}, {3, 64, {236, 1}},
      {4, 300, {0, 1}}, {5, 64, {0, 5}},  // tiles across the whole 300 pixels
      {0, 64, {0, 0}},  {6, 64, {0, 0}},   {5, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    const PreviewRun run = PreviewRunOf(c.mode, 0, 300, c.size);
    EXPECT_EQ(run.origin, c.expected.origin) << c.mode;
    EXPECT_EQ(run.count, c.expected.count) << c.mode;
  }
}

TEST(TexturePreviewTest, ComposesTheImageWhereTheFlagsPlaceIt) {
  const Rect client{0, 0, 8, 4};
  const Rect image_rect{0, 0, 2, 2};
  const std::vector<Pixel32> image(4, 0x00FF0000);  // opaque red
  std::vector<Pixel32> pixels(32);
  SetCheckerSize(0);
  SetGridColors(0xFFFFFF, 0xD4D4D4);
  ComposeTexturePreview(pixels, client, image, image_rect, 0x33);  // right, bottom
  const auto at = [&pixels](int x, int y) {
    return pixels[static_cast<std::size_t>(3 - y) * 8 + x];
  };
  EXPECT_TRUE(Near(at(6, 2), 0x00FF0000u));
  EXPECT_TRUE(Near(at(7, 3), 0x00FF0000u));
  EXPECT_TRUE(Near(at(5, 3), 0x00FFFFFFu));
  EXPECT_TRUE(Near(at(0, 0), 0x00FFFFFFu));
  ComposeTexturePreview(pixels, client, image, image_rect, 0x55);  // tiled both ways
  for (const Pixel32 pixel : pixels) {
    ASSERT_TRUE(Near(pixel, 0x00FF0000u));
  }
  SetCheckerSize(8);
}

// ---- texture loading

TextureParams Params(std::uint32_t flags, const std::string& name) {
  TextureParams params;
  params.flags = flags;
  std::memcpy(params.file_name.data(), name.data(), name.size());
  return params;
}

class TextureControlThreadTest : public ::testing::Test {
 protected:
  TextureControlThreadTest() {
    importer_->Add("stripes.png",
                   MakeImage(40, 20, [](int x, int) { return x < 20 ? 0xFF0000 : 0x00FF00; }));
    importer_->Add("dots.png", MakeImage(10, 10, [](int, int) { return 0x0000FF; }));
  }

  ScopedFakeImporter importer_;
  FakeClient client_;
  TTextureControlThread worker_{
      90, 60, [this](int result, const std::string& name) { client_.Report(result, name); },
      [this](PixelBuffer32 picture) { client_.Picture(std::move(picture)); }};
};

TEST_F(TextureControlThreadTest, LoadsOnlyWhenTheNameChanges) {
  ASSERT_TRUE(worker_.Start());
  worker_.RequestPicture();
  ASSERT_TRUE(client_.WaitFor([&] { return client_.pictures.size() == 1; }));
  EXPECT_TRUE(client_.reports.empty());  // the built-in texture needs no load
  worker_.SetRequest(Params(0x22, "stripes.png"));
  ASSERT_TRUE(client_.WaitFor([&] { return client_.pictures.size() == 2; }));
  worker_.SetRequest(Params(0x55, "stripes.png"));
  ASSERT_TRUE(client_.WaitFor([&] { return client_.pictures.size() == 3; }));
  worker_.SetRequest(Params(0x55, "stripes.png"));  // nothing changed: no pass
  worker_.SetFileName("dots.png");
  ASSERT_TRUE(client_.WaitFor([&] { return client_.pictures.size() == 4; }));
  worker_.Stop();
  EXPECT_EQ(importer_->opens.load(), 2);
  const std::lock_guard hold(client_.lock);
  EXPECT_EQ(client_.reports,
            (std::vector<std::pair<int, std::string>>{{0, "stripes.png"}, {0, "dots.png"}}));
  // Centred, the 40 by 20 stripes stand at their own size in the middle:
  // red left of the centre, green right of it; tiled, they fill the corner.
  const PixelBuffer32& centred = client_.pictures[1];
  EXPECT_TRUE(Near(centred.At(44, 30), 0xFF0000u));
  EXPECT_TRUE(Near(centred.At(46, 30), 0x00FF00u));
  EXPECT_FALSE(Near(centred.At(2, 2), 0xFF0000u));
  EXPECT_TRUE(Near(client_.pictures[2].At(2, 2), 0xFF0000u));
  EXPECT_TRUE(Near(client_.pictures[3].At(45, 30), 0x0000FFu));
}

// An effect without a file of its own asks for the built-in texture: after
// a file, the worker goes back to it and says so, as for any load.
TEST_F(TextureControlThreadTest, TheBuiltInTextureComesBackAfterAFile) {
  ASSERT_TRUE(worker_.Start());
  worker_.SetRequest(Params(0x22, "dots.png"));
  ASSERT_TRUE(client_.WaitFor([&] { return client_.pictures.size() == 1; }));
  worker_.SetRequest(Params(0x22, ""));
  ASSERT_TRUE(client_.WaitFor([&] { return client_.pictures.size() == 2; }));
  worker_.Stop();
  const std::lock_guard hold(client_.lock);
  EXPECT_EQ(client_.reports, (std::vector<std::pair<int, std::string>>{{0, "dots.png"}, {0, ""}}));
  EXPECT_TRUE(Near(client_.pictures[0].At(45, 30), 0x0000FFu));
  EXPECT_FALSE(Near(client_.pictures[1].At(45, 30), 0x0000FFu));
}

TEST_F(TextureControlThreadTest, AFileThatCannotBeReadKeepsTheTextureAndIsReportedOnce) {
  ASSERT_TRUE(worker_.Start());
  worker_.SetRequest(Params(0x55, "stripes.png"));
  ASSERT_TRUE(client_.WaitFor([&] { return client_.pictures.size() == 1; }));
  worker_.SetFileName("missing.png");
  ASSERT_TRUE(client_.WaitFor([&] { return client_.pictures.size() == 2; }));
  worker_.SetRequest(Params(0x11, "missing.png"));  // a new placement: no second try
  ASSERT_TRUE(client_.WaitFor([&] { return client_.pictures.size() == 3; }));
  worker_.Stop();
  const std::lock_guard hold(client_.lock);
  ASSERT_EQ(client_.reports.size(), std::size_t{2});
  EXPECT_NE(client_.reports[1].first, 0);
  EXPECT_EQ(client_.reports[1].second, "missing.png");
  // The stripes still show.
  EXPECT_TRUE(std::equal(client_.pictures[0].Pixels().begin(), client_.pictures[0].Pixels().end(),
                         client_.pictures[1].Pixels().begin()));
  EXPECT_TRUE(Near(client_.pictures[2].At(2, 2), 0xFF0000u));
}

}  // namespace
}  // namespace captrix
