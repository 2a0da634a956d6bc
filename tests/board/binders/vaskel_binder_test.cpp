#include "board/binders/vaskel_binder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/stand_ins/stand_in_control.h"
#include "tests/board/binders/stand_in_library.h"
#include "tests/board/stand_in_paths.h"
#include "tests/support/scratch_folder.h"

namespace captrix {
namespace {

using testing::IsLibraryLoaded;
using testing::kPartialVaskelStandIn;
using testing::kVaskelStandIn;
using testing::LibraryPathOverride;
using testing::LoadedStandIn;

class VaskelBinderTest : public ::testing::Test {
 protected:
  void TearDown() override { UnloadVaskel(); }
};

// What the fallbacks answer: the usual frame rate and screen, each with
// "no hardware", and no handles.
void ExpectFallbacks() {
  // Starts at 0 so that reading 25 proves the fallback wrote through the pointer.
  double rate = 0.0;
  EXPECT_EQ(Vaskel().Vaskel_GetFrameRate(&rate), kVaskelNoHardware);
  EXPECT_EQ(rate, 25.0);
  VaskelRect screen{};
  EXPECT_EQ(Vaskel().Vaskel_GetScreenSize(0, &screen), kVaskelNoHardware);
  EXPECT_EQ(screen.right, 720);
  EXPECT_EQ(screen.bottom, 576);
  EXPECT_EQ(Vaskel().Vaskel_AllocateScreen(&screen, 0), 0u);
  EXPECT_EQ(Vaskel().Vaskel_MakeImage(nullptr, nullptr), 0u);
  EXPECT_EQ(Vaskel().Vaskel_StartScreenPlayback(1, 1), kVaskelNoHardware);
  EXPECT_EQ(Vaskel().Vaskel_GetLastError(), kVaskelNoHardware);
}

// The path cannot be opened, so loading fails and the fallbacks stay bound.
TEST_F(VaskelBinderTest, WithoutTheLibraryTheFallbacksAnswer) {
  const LibraryPathOverride path(kVaskelLibraryVariable, "/nonexistent/libvaskel.so");
  EXPECT_FALSE(LoadVaskel());
  EXPECT_FALSE(IsVaskelLoaded());
  ExpectFallbacks();
}

// A library lacking one export is rejected as a whole, and the binder is expected to close it
// again, which `IsLibraryLoaded` checks with a no-load open.
TEST_F(VaskelBinderTest, ALibraryWithoutOneExportIsNotUsed) {
  const LibraryPathOverride path(kVaskelLibraryVariable, kPartialVaskelStandIn);
  EXPECT_FALSE(LoadVaskel());
  EXPECT_FALSE(IsVaskelLoaded());
  EXPECT_FALSE(IsLibraryLoaded(kPartialVaskelStandIn));
  ExpectFallbacks();
}

// If the second load opened the library again, one unload would leave a reference behind and
// `IsLibraryLoaded` would still find it.
TEST_F(VaskelBinderTest, LoadingTwiceOpensOnceAndUnloadingRebindsTheFallbacks) {
  const LibraryPathOverride path(kVaskelLibraryVariable, kVaskelStandIn);
  ASSERT_TRUE(LoadVaskel());
  ASSERT_TRUE(LoadVaskel());
  VaskelRect screen{};
  EXPECT_EQ(Vaskel().Vaskel_GetScreenSize(0, &screen), 0);
  EXPECT_FALSE(UnloadVaskel());
  EXPECT_FALSE(IsLibraryLoaded(kVaskelStandIn)) << "one unload freed the one open";
  ExpectFallbacks();
}

// A crawl of a 4 x 2 image through an 8-pixel window of a 16-pixel strip,
// as the crawl command drives the library, with the stand-in's clock
// stepped by hand.
TEST_F(VaskelBinderTest, TheStandInPlaysARegionToItsEnd) {
  const testing::ScratchFolder frames("captrix-vaskel-frames");
  const LibraryPathOverride folder("CAPTRIX_VASKEL_FRAMES", frames.Path().string());
  const LibraryPathOverride path(kVaskelLibraryVariable, kVaskelStandIn);
  ASSERT_TRUE(LoadVaskel());
  // Reaches the copy the binder loaded, so the control calls act on the same state the slots use.
  const LoadedStandIn library(kVaskelStandIn);
  // With the manual clock, frames advance only through `step`, which keeps the positions below
  // exact.
  library.Get<decltype(&vaskel_standin_use_manual_clock)>("vaskel_standin_use_manual_clock")(1);
  const auto step = library.Get<decltype(&vaskel_standin_step)>("vaskel_standin_step");

  const VaskelSlots& v = Vaskel();
  // The first byte, 40, is the header's own size; the 32 at byte 14 matches the 32-bit pixels
  // below, and all other bytes stay zero.
  std::uint8_t header[40] = {40};
  header[4] = 4;   // width
  header[8] = 2;   // height, rows bottom-up
  header[12] = 1;  // planes
  header[14] = 32;
  // Eight pixels fill the 4 x 2 image.
  const std::vector<std::uint32_t> pixels(8, 0xFFFF0000);  // opaque red
  const VaskelHandle image = v.Vaskel_MakeImage(header, pixels.data());
  ASSERT_NE(image, 0u);
  const VaskelPoint at{6, 0};
  // Places the 4-wide image at x 6 of a 16 x 2 strip; the source image is deleted right after and
  // the strip is still played.
  const VaskelHandle strip = v.Vaskel_ComposeImage(16, 2, 1, &at, &image, 0);
  ASSERT_NE(strip, 0u);
  EXPECT_EQ(v.Vaskel_DeleteImage(image), 0);
  // An 8 x 2 window on the screen at (100, 200), matching the region's 8 x 2 size.
  const VaskelRect window{100, 200, 108, 202};
  const VaskelHandle screen = v.Vaskel_AllocateScreen(&window, 0);
  const VaskelRect region_rect{0, 0, 8, 2};
  const VaskelHandle region =
      v.Vaskel_AllocateRegion(screen, &region_rect, 0.0, 2.0, 3, 1, &strip, 0);
  ASSERT_NE(region, 0u);
  int callbacks = 0;
  // The captureless lambda converts to a plain function pointer; in this test the callback runs
  // once per step.
  v.Vaskel_SetRegionCallback(
      region, [](void* count) { ++*static_cast<int*>(count); }, &callbacks);
  EXPECT_EQ(v.Vaskel_PrepareScreenPlayback2(screen, 25), 0);
  EXPECT_EQ(v.Vaskel_StartScreenPlayback(screen, 1), 0);

  // The region moves 2 pixels per step: after two steps the 8-pixel view spans 4 to 12.
  step(2);
  std::int32_t frame = -1;
  EXPECT_EQ(v.Vaskel_GetCurrentFrame(screen, &frame), 0);
  EXPECT_EQ(frame, 2);
  VaskelRect on_air{};
  EXPECT_EQ(v.Vaskel_GetRegionPosition(screen, region, &on_air, &frame), 0);
  EXPECT_EQ(on_air.left, 4);
  EXPECT_EQ(on_air.right, 12);
  EXPECT_EQ(callbacks, 2);
  // A speed scale of 0 holds the region where it is.
  EXPECT_EQ(v.Vaskel_SetRegionSpeedScale(region, 0.0), 0);
  // Three held steps leave the view at 4, but each still shows a frame.
  step(3);
  EXPECT_EQ(v.Vaskel_GetRegionPosition(screen, region, &on_air, &frame), 0);
  EXPECT_EQ(on_air.left, 4);
  EXPECT_EQ(v.Vaskel_SetRegionSpeedScale(region, 1.0), 0);
  step(2);  // the window reaches the strip's end: 8 of 16
  // Two more steps bring the view to 8..16, the strip's end, so playback ends and the current
  // frame reads as not played.
  EXPECT_EQ(v.Vaskel_GetCurrentFrame(screen, &frame), kVaskelNotPlayed);
  EXPECT_EQ(v.Vaskel_ReleaseRegion(screen, region), 0);
  EXPECT_EQ(v.Vaskel_ReleaseScreen(screen), 0);
  EXPECT_EQ(v.Vaskel_DeleteImage(strip), 0);
  // The start and each of the seven steps showed a frame.
  EXPECT_TRUE(std::filesystem::exists(frames / "frame_00000.png"));
  // Frames 0 to 7 are the start plus the 2 + 3 + 2 steps; no ninth exists.
  EXPECT_TRUE(std::filesystem::exists(frames / "frame_00007.png"));
  EXPECT_FALSE(std::filesystem::exists(frames / "frame_00008.png"));
}

TEST_F(VaskelBinderTest, TheStandInInjectsAFailure) {
  const LibraryPathOverride path(kVaskelLibraryVariable, kVaskelStandIn);
  ASSERT_TRUE(LoadVaskel());
  const LoadedStandIn library(kVaskelStandIn);
  // Arms a failure of -11 for the next `Vaskel_AllocateScreen` only.
  library.Get<decltype(&vaskel_standin_fail_next)>("vaskel_standin_fail_next")(
      "Vaskel_AllocateScreen", 0, -11);
  const VaskelRect window{0, 0, 720, 576};
  // The failed call returns a zero handle and leaves its code for `Vaskel_GetLastError`.
  EXPECT_EQ(Vaskel().Vaskel_AllocateScreen(&window, 0), 0u);
  EXPECT_EQ(Vaskel().Vaskel_GetLastError(), -11);
  EXPECT_NE(Vaskel().Vaskel_AllocateScreen(&window, 0), 0u) << "only the next call fails";
}

}  // namespace
}  // namespace captrix
