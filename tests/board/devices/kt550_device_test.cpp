/*
 * Tests KT550Device against the kt550 test library, which records each driver call with its
 * object, arguments and record bytes. The library can also be told to fail chosen calls, use a
 * given mode size or report a busy lock. The device opens through LoadSettings or Open and lays a
 * background layer and a 10 MB output layer. Show and Clear then commit frames and set fade
 * properties on the output layer. Tests find each layer by the size passed to CreateBuffer and
 * read the calls made on it, and TearDown requires every driver object to have been released.
 */
#include "board/kt550/kt550_device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "board/kt550/layer_grid.h"
#include "tests/board/binders/stand_in_library.h"
#include "tests/board/devices/stand_in_handles.h"
#include "tests/board/stand_in_paths.h"
#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

using testing::CallsNamed;
using testing::kKt550StandIn;
using testing::Kt550Call;
using testing::OwnedStandIn;

// Keeps each requested pause in milliseconds, so tests can check both how many waits happened and
// how long each was.
class RecordingSleeper final : public Sleeper {
 public:
  void SleepFor(std::chrono::milliseconds duration) override {
    waits.push_back(static_cast<int>(duration.count()));
  }
  std::vector<int> waits;
};

class Kt550DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(library_.IsLoaded());
    CAPTRIX_STAND_IN_CALL(library_, kt550_standin_reset)();
  }
  void TearDown() override {
    EXPECT_EQ(CAPTRIX_STAND_IN_CALL(library_, kt550_standin_live_objects)(), 0)
        << "every driver object is given back";
  }

  std::vector<Kt550Call> Calls() const { return testing::Kt550Calls(library_); }
  std::vector<Kt550Call> Calls(const char* name) const { return CallsNamed(Calls(), name); }
  // The serial number of the buffer made with `size` bytes, last first.
  std::int32_t BufferOfSize(std::int64_t size) const {
    const auto made = Calls("CreateBuffer");
    // Searches newest first, so when a size was made more than once the latest buffer wins.
    // arguments[1] holds the size, arguments[3] holds the serial, and 0 means no buffer matched.
    for (auto call = made.rbegin(); call != made.rend(); ++call) {
      if (call->arguments[1] == size) {
        return static_cast<std::int32_t>(call->arguments[3]);
      }
    }
    return 0;
  }
  // Narrows the calls of one name to those on one driver object, keyed by the serial that
  // BufferOfSize returns.
  std::vector<Kt550Call> CallsOn(std::int32_t object, const char* name) const {
    std::vector<Kt550Call> calls;
    for (const Kt550Call& call : Calls(name)) {
      if (call.object == object) {
        calls.push_back(call);
      }
    }
    return calls;
  }
  // Each call queues one more failure for the next call of that name, so times = 3 makes the next
  // three calls fail.
  void Fail(const char* name, int times = 1) {
    for (int i = 0; i < times; ++i) {
      CAPTRIX_STAND_IN_CALL(library_, kt550_standin_fail_next)(name, kt550::kFail);
    }
  }

  const testing::LibraryPathOverride path_{kKt550LibraryVariable, kKt550StandIn};
  const OwnedStandIn library_{kKt550StandIn};
  testing::MemorySettingsStore store_;
  RecordingSleeper sleeper_;
};

TEST_F(Kt550DeviceTest, OpensInTheFirstModeAndPrepareAnswersTheModeSize) {
  CAPTRIX_STAND_IN_CALL(library_, kt550_standin_set_mode)(768, 576);
  KT550Device device(sleeper_);
  EXPECT_FALSE(device.IsOpen());
  // StillOnly is already 1 before opening, so it comes from the device type rather than from an
  // open board.
  EXPECT_EQ(device.StillOnly(), 1u);
  device.LoadSettings();
  ASSERT_TRUE(device.IsOpen());
  EXPECT_EQ(device.DriverState(), KT550Device::State::kOpen);
  EXPECT_EQ(OfferedBoardCommands(&device).size(), 2u);
  // Both a smaller and a larger wish come back as exactly the mode, 768 by 576 at the origin.
  for (const Rect wanted : {Rect{0, 0, 640, 480}, Rect{0, 0, 1000, 2000}}) {
    Rect rect = wanted;
    EXPECT_TRUE(device.Prepare(rect));
    EXPECT_EQ(rect.right, 768);
    EXPECT_EQ(rect.bottom, 576);
    EXPECT_EQ(rect.left + rect.top, 0);
  }
  // The overlay mode: a small clear background of 4096 bytes.
  const auto modes = Calls("SelectMode");
  ASSERT_EQ(modes.size(), 1u);
  EXPECT_EQ(modes[0].arguments[0], static_cast<std::int64_t>(kt550::ModeId::kOverlay));
  const std::int32_t background = BufferOfSize(4096);
  const auto placed = CallsOn(background, "SetProperty");
  ASSERT_EQ(placed.size(), 1u);
  // In the background's placement record, the fifth word holds -2001, the depth that steps down
  // when depths are taken in the next test.
  EXPECT_EQ(placed[0].arguments[0], 31);
  EXPECT_EQ(placed[0].arguments[1], 0) << "flags point at a zero word";
  const std::int32_t expected[] = {0, 0, 16, 2, -2001, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(placed[0].RecordValue(static_cast<std::size_t>(i) * 4), expected[i]) << i;
  }
  // The clear background stays hidden (0) in the overlay mode.
  EXPECT_EQ(CallsOn(background, "SetVisible")[0].arguments[1], 0);
  // Opening makes exactly one 100 ms pause, passed through the injected sleeper.
  EXPECT_EQ(sleeper_.waits, std::vector<int>{100});
  // The output layer: 10 MB, placed over everything.
  const std::int32_t output = BufferOfSize(0xA00000);
  const auto output_placed = CallsOn(output, "SetProperty");
  ASSERT_EQ(output_placed.size(), 1u);
  // The output record carries the mode size and depth 1000, against -2001 for the background.
  const std::int32_t output_expected[] = {0, 0, 768, 576, 1000, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(output_placed[0].RecordValue(static_cast<std::size_t>(i) * 4), output_expected[i]);
  }
}

TEST_F(Kt550DeviceTest, AFilledModeShowsTheTransparencyGridBehind) {
  CAPTRIX_STAND_IN_CALL(library_, kt550_standin_set_mode)(32, 8);
  // With the overlay mode refused, the device falls back to kFilledPal. There the background holds
  // a mode-sized picture: 32*8*4 = 1024 bytes plus the 4096 of the overlay background, 5120 in
  // all.
  Fail("SelectMode");      // the overlay mode is refused
  Fail("SetProperty", 3);  // the background's first three depths are taken
  SetCheckerSize(4);
  SetGridColors(0x00112233, 0x00445566);
  KT550Device device(sleeper_);
  ASSERT_TRUE(device.Open(0));
  const auto modes = Calls("SelectMode");
  ASSERT_EQ(modes.size(), 2u);
  EXPECT_EQ(modes[1].arguments[0], static_cast<std::int64_t>(kt550::ModeId::kFilledPal));
  const std::int32_t background = BufferOfSize(32 * 8 * 4 + 4096);
  ASSERT_NE(background, 0);
  const auto placed = CallsOn(background, "SetProperty");
  ASSERT_EQ(placed.size(), 4u);
  // Depths -2001, -2002 and -2003 fail, so the fourth placement uses -2004. Offset 20 holds 255
  // here, where the overlay record held 0, and offset 8 holds the width 32.
  EXPECT_EQ(placed[3].RecordValue(16), -2004);
  EXPECT_EQ(placed[3].RecordValue(20), 255);
  EXPECT_EQ(placed[3].RecordValue(8), 32);
  const auto commits = CallsOn(background, "Commit");
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0].arguments[1], 32 * 8 * 4);
  EXPECT_EQ(commits[0].RecordValue(4), 0) << "the first frame";
  std::vector<Pixel32> grid(32 * 8);
  FillLayerGrid(grid, 32, 8, 4, 0x00112233, 0x00445566);
  // Commit bytes begin with a 16-byte header whose word at offset 4 is the frame number. The grid
  // follows, built here with the same FillLayerGrid arguments the device is expected to use.
  ASSERT_EQ(commits[0].bytes.size(), 16 + grid.size() * 4);
  EXPECT_EQ(std::memcmp(commits[0].bytes.data() + 16, grid.data(), grid.size() * 4), 0);
  // Unlike the overlay case, the filled background is shown.
  EXPECT_EQ(CallsOn(background, "SetVisible")[0].arguments[1], 1);
  // The checker size is set through a free function, so its value outlives the device; putting 8
  // back keeps 4 from reaching later tests.
  SetCheckerSize(8);
}

TEST(LayerGridTest, CellsAlternateAlongRowsAndBetweenRowsOfCells) {
  std::vector<Pixel32> grid(8 * 4);
  // With size 2 on an 8 by 4 image, the first pair of rows starts with the second colour and the
  // next pair with the first. FillLayerGrid also sets an opaque alpha byte on both colours.
  FillLayerGrid(grid, 8, 4, 2, 0x000000AA, 0x000000BB);
  const Pixel32 a = 0xFF0000AA;
  const Pixel32 b = 0xFF0000BB;
  const std::vector<Pixel32> expected = {b, b, a, a, b, b, a, a,  //
                                         b, b, a, a, b, b, a, a,  //
                                         a, a, b, b, a, a, b, b,  //
                                         a, a, b, b, a, a, b, b};
  EXPECT_EQ(grid, expected);
  // With size 0 there are no cells, and the first colour is written without its alpha byte being
  // set.
  FillLayerGrid(grid, 8, 4, 0, 0x000000AA, 0x000000BB);
  EXPECT_EQ(grid, std::vector<Pixel32>(32, 0x000000AA)) << "no grid: the first colour as it is";
}

TEST_F(Kt550DeviceTest, WithoutAnyModeTheDeviceStaysClosed) {
  // Three refusals fail every mode the device tries, and the attempts leave no driver object
  // behind.
  Fail("SelectMode", 3);
  KT550Device device(sleeper_);
  EXPECT_FALSE(device.Open(0));
  EXPECT_FALSE(device.IsOpen());
  EXPECT_EQ(device.DriverState(), KT550Device::State::kClosed);
  EXPECT_EQ(Calls("SelectMode").size(), 3u);
  EXPECT_EQ(CAPTRIX_STAND_IN_CALL(library_, kt550_standin_live_objects)(), 0);
}

TEST_F(Kt550DeviceTest, ShowFlipsTheRowsMakesOpacityAndFadesIn) {
  CAPTRIX_STAND_IN_CALL(library_, kt550_standin_set_mode)(4, 2);
  store_.values["KT550/ShowTime"] = std::uint32_t{7};
  KT550Device device(sleeper_);
  device.LoadSettings();
  ASSERT_TRUE(device.IsOpen());
  EXPECT_EQ(device.ShowTime(), 7);
  // Bottom-up: the second row in memory is the top of the picture.
  const std::vector<Pixel32> image = {0x00000001, 0xFF000002, 0x80000003, 0x01000004,
                                      0x00000011, 0x10000012, 0x20000013, 0x30000014};
  // A height of 1 does not match the 4 by 2 mode, and a span one pixel short is refused even with
  // the right size.
  EXPECT_FALSE(device.Show(image, 4, 1)) << "only the mode size";
  EXPECT_FALSE(device.Show(std::span(image).first(7), 4, 2));
  ASSERT_TRUE(device.Show(image, 4, 2));
  EXPECT_EQ(device.DriverState(), KT550Device::State::kShown);
  const std::int32_t output = BufferOfSize(0xA00000);
  const auto commits = CallsOn(output, "Commit");
  ASSERT_EQ(commits.size(), 1u);
  // 32 bytes is 4 by 2 pixels of 4 bytes each; the record words at 8 and 12 repeat the width and
  // height.
  EXPECT_EQ(commits[0].arguments[1], 32);
  EXPECT_EQ(commits[0].RecordValue(8), 4);
  EXPECT_EQ(commits[0].RecordValue(12), 2);
  // The second row in memory comes first, and each alpha becomes 255 minus itself: 0x00 becomes
  // 0xFF, 0x80 becomes 0x7F, and 0x10 becomes 0xEF.
  const std::vector<Pixel32> expected = {0xFF000011, 0xEF000012, 0xDF000013, 0xCF000014,
                                         0xFF000001, 0x00000002, 0x7F000003, 0xFE000004};
  std::vector<Pixel32> sent(8);
  ASSERT_EQ(commits[0].bytes.size(), 16u + 32u);
  std::memcpy(sent.data(), commits[0].bytes.data() + 16, 32);
  EXPECT_EQ(sent, expected);
  const auto visible = CallsOn(output, "SetVisible");
  ASSERT_FALSE(visible.empty());
  EXPECT_EQ(visible.back().arguments[0], 1);
  EXPECT_EQ(visible.back().arguments[1], 1);
  // The fade-in: the last property set on the output layer.
  const auto properties = CallsOn(output, "SetProperty");
  ASSERT_EQ(properties.size(), 2u);
  EXPECT_EQ(properties[1].arguments[0], 32);
  ASSERT_EQ(properties[1].bytes.size(), 48u);
  for (std::size_t offset = 0; offset < 48; offset += 4) {
    // The 48-byte fade record holds the target 255 at offset 32, -ShowTime (-7) at offset 40, and
    // zero everywhere else.
    const std::int32_t want = offset == 32 ? 255 : offset == 40 ? -7 : 0;
    EXPECT_EQ(properties[1].RecordValue(offset), want) << offset;
  }
  // A second picture is the next frame.
  ASSERT_TRUE(device.Show(image, 4, 2));
  // The frame number in the commit header counts up with each Show, from 0 to 1.
  EXPECT_EQ(CallsOn(output, "Commit")[1].RecordValue(4), 1);
}

TEST_F(Kt550DeviceTest, ClearFadesOutOnlyAShownImage) {
  CAPTRIX_STAND_IN_CALL(library_, kt550_standin_set_mode)(4, 2);
  store_.values["KT550/HideTime"] = std::uint32_t{9};
  KT550Device device(sleeper_);
  device.LoadSettings();
  const std::int32_t output = BufferOfSize(0xA00000);
  // Clear without a shown image returns true and sets nothing; the one SetProperty so far is the
  // output layer's placement.
  EXPECT_TRUE(device.Clear()) << "nothing shown: nothing to do, and fine";
  EXPECT_EQ(CallsOn(output, "SetProperty").size(), 1u);
  ASSERT_TRUE(device.Show(std::vector<Pixel32>(8), 4, 2));
  EXPECT_TRUE(device.Clear());
  EXPECT_EQ(device.DriverState(), KT550Device::State::kOpen);
  const auto properties = CallsOn(output, "SetProperty");
  ASSERT_EQ(properties.size(), 3u);
  EXPECT_EQ(properties[2].arguments[0], 32);
  // The fade-out targets 0 at offset 32 and uses -HideTime, -9, at offset 40.
  EXPECT_EQ(properties[2].RecordValue(32), 0);
  EXPECT_EQ(properties[2].RecordValue(36), 0);
  EXPECT_EQ(properties[2].RecordValue(40), -9);
  // The first Clear put the state back to kOpen, so the second has nothing to fade.
  EXPECT_TRUE(device.Clear());
  EXPECT_EQ(CallsOn(output, "SetProperty").size(), 3u) << "cleared once";
}

TEST_F(Kt550DeviceTest, ABusyLayerIsAskedThirtyThreeTimesAndAFailureAborts) {
  CAPTRIX_STAND_IN_CALL(library_, kt550_standin_set_mode)(4, 2);
  KT550Device device(sleeper_);
  ASSERT_TRUE(device.Open(0));
  const std::int32_t output = BufferOfSize(0xA00000);
  const std::vector<Pixel32> image(8);
  struct Case {
    std::int32_t short_locks;
    bool fail;
    bool shown;
    std::size_t locks;
  };
  // Each short lock is followed by one 33 ms wait, the 33rd included. 32 short locks give 33 Lock
  // calls and 32 waits, then a commit. 33 short locks give 33 calls, 33 waits and no commit. A
  // failed Lock stops at once, with no wait.
  const Case cases[] = {
      {32, false, true, 33},   // free at the last attempt
      {33, false, false, 33},  // never free: nothing shown
      {0, true, false, 1},     // a failure ends it at once
  };
  for (const Case& c : cases) {
    // The device keeps its Lock and Commit history across the cases, so counts are taken as
    // differences.
    const std::size_t locks_before = CallsOn(output, "Lock").size();
    const std::size_t commits_before = CallsOn(output, "Commit").size();
    sleeper_.waits.clear();
    CAPTRIX_STAND_IN_CALL(library_, kt550_standin_set_short_locks)(c.short_locks);
    if (c.fail) {
      CAPTRIX_STAND_IN_CALL(library_, kt550_standin_fail_next)("Lock", kt550::kFail);
    }
    EXPECT_EQ(device.Show(image, 4, 2), c.shown) << c.short_locks;
    EXPECT_EQ(CallsOn(output, "Lock").size() - locks_before, c.locks);
    EXPECT_EQ(CallsOn(output, "Commit").size() - commits_before, c.shown ? 1u : 0u);
    EXPECT_EQ(sleeper_.waits.size(), static_cast<std::size_t>(c.short_locks));
    for (const int wait : sleeper_.waits) {
      EXPECT_EQ(wait, 33);
    }
  }
}

TEST_F(Kt550DeviceTest, AFailedReopenClosesButKeepsTheSavedBoardIndex) {
  store_.values["KT550/ShowTime"] = std::uint32_t{3};
  store_.values["KT550/HorizontalAlignment"] = std::uint32_t{kAlignEnd};
  KT550Device device(sleeper_);
  device.LoadSettings();
  ASSERT_TRUE(device.IsOpen());
  EXPECT_EQ(device.HorizontalAlignment(), kAlignEnd);
  EXPECT_EQ(device.HideTime(), 5) << "absent: the field's own value";
  // Opening the index that is already open keeps the board and selects no mode again.
  EXPECT_TRUE(device.Open(0)) << "the open board is kept";
  EXPECT_EQ(Calls("SelectMode").size(), 1u);

  // The library reports one board, so index 1 fails. The driver state closes and every driver
  // object is released, yet IsOpen keeps reporting the earlier success.
  EXPECT_FALSE(device.Open(1));  // the stand-in has one board
  EXPECT_EQ(device.DriverState(), KT550Device::State::kClosed);
  EXPECT_TRUE(device.IsOpen()) << "the opened flag stays";
  EXPECT_EQ(CAPTRIX_STAND_IN_CALL(library_, kt550_standin_live_objects)(), 0);
  // While the driver is closed, Show refuses but Clear still returns true.
  EXPECT_FALSE(device.Show(std::vector<Pixel32>(720 * 576), 720, 576));
  EXPECT_TRUE(device.Clear());
  store_.values.clear();
  // SaveSettings writes five values, and the board index saved is still 0, not the 1 that failed.
  device.SaveSettings();
  EXPECT_EQ(std::get<std::uint32_t>(store_.values["KT550/BoardIndex"]), 0u);
  EXPECT_EQ(std::get<std::uint32_t>(store_.values["KT550/ShowTime"]), 3u);
  EXPECT_EQ(std::get<std::uint32_t>(store_.values["KT550/HorizontalAlignment"]), kAlignEnd);
  EXPECT_EQ(store_.values.size(), 5u);

  // A later open succeeds again.
  EXPECT_TRUE(device.Open(0));
  EXPECT_EQ(device.DriverState(), KT550Device::State::kOpen);
}

TEST_F(Kt550DeviceTest, WithoutThePlugInNothingOpens) {
  // With the library missing, LoadSettings makes no driver call at all.
  const testing::LibraryPathOverride missing(kKt550LibraryVariable, "/nonexistent/libkt550.so");
  KT550Device device(sleeper_);
  device.LoadSettings();
  EXPECT_FALSE(device.IsOpen());
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace captrix
