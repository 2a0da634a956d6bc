/*
 * Tests the function that picks and builds the current board device from whichever driver
 * libraries load, and the output object that owns that device. Each test points the library path
 * variables at the test libraries or at kMissing through LibraryPathOverride. It then calls
 * CreateBoardDevice or StartBoardOutput and inspects the global device through
 * CurrentVelmoraDevice and CurrentBoardDevice. The fixture shares one kt550 library whose live
 * object count must be back at zero after every test. Tests therefore rely on TearDown destroying
 * the device and unloading Velmlink before that check.
 */
#include "board/factory/board_device_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/binders/velmlink_binder.h"
#include "board/kt550/kt550_device.h"
#include "board/kt550/kt550_driver_library.h"
#include "board/older/old_velmora_device.h"
#include "board/startup/velmora_output.h"
#include "resources/command_ids.h"
#include "tests/board/binders/stand_in_library.h"
#include "tests/board/devices/stand_in_handles.h"
#include "tests/board/stand_in_paths.h"
#include "tests/support/memory_settings_store.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

using testing::kKt550StandIn;
using testing::kVelmlinkStandIn;
using testing::LibraryPathOverride;
using testing::OwnedStandIn;
// A path that never loads, used to make either driver library absent.
const std::string kMissing = "/nonexistent/libmissing.so";

class CountingSleeper final : public Sleeper {
 public:
  // Counts waits instead of sleeping, so device code that pauses does not slow the tests.
  void SleepFor(std::chrono::milliseconds /*duration*/) override { ++waits; }
  int waits = 0;
};

class BoardDeviceFactoryTest : public ::testing::Test {
 protected:
  // Resets the kt550 library's call records and counters before each test, and hands the devices
  // this sleeper through services_.
  void SetUp() override {
    ASSERT_TRUE(kt550_.IsLoaded());
    CAPTRIX_STAND_IN_CALL(kt550_, kt550_standin_reset)();
    services_.sleeper = &sleeper_;
  }
  // The device is destroyed before the check, since driver objects it still held would otherwise
  // show up as live.
  void TearDown() override {
    DestroyBoardDevice();
    UnloadVelmlink();
    EXPECT_EQ(CAPTRIX_STAND_IN_CALL(kt550_, kt550_standin_live_objects)(), 0);
  }
  std::int32_t LiveDriverObjects() const {
    return CAPTRIX_STAND_IN_CALL(kt550_, kt550_standin_live_objects)();
  }

  const OwnedStandIn kt550_{kKt550StandIn};
  testing::MemorySettingsStore store_;
  testing::RecordingUiHooks ui_;
  CountingSleeper sleeper_;
  BoardDeviceServices services_;
};

TEST_F(BoardDeviceFactoryTest, TheKt550BoardWinsAndTheOlderDeviceStaysWithoutIt) {
  const std::vector<int> still = {cmd::kBoardClear, cmd::kBoardPreview};
  const std::vector<int> full = {cmd::kBoardClear, cmd::kBoardPreview, cmd::kBoardCrawl,
                                 cmd::kBoardRoll};
  struct Case {
    bool kt550;
    bool velmlink;
    bool is_kt550;
    bool opened;
    std::uint32_t still_only;
    std::vector<int> offered;
  };
  // Four library combinations. kt550 wins whenever it loads, and Velmlink alone gives the older
  // device with all four commands. With neither, an older device is still made, but it stays
  // closed and offers nothing.
  const Case cases[] = {
      {true, true, true, true, 1, still},
      {true, false, true, true, 1, still},
      {false, true, false, true, 0, full},
      {false, false, false, false, 0, {}},
  };
  for (const Case& c : cases) {
    const LibraryPathOverride kt550(kKt550LibraryVariable, c.kt550 ? kKt550StandIn : kMissing);
    const LibraryPathOverride velmlink(kVelmlinkLibraryVariable,
                                       c.velmlink ? kVelmlinkStandIn : kMissing);
    CreateBoardDevice(services_);
    VelmoraDevice* device = CurrentVelmoraDevice();
    // A device is expected in every case, so a null stops the loop; the streamed flags name the
    // failing case.
    ASSERT_NE(device, nullptr) << c.kt550 << c.velmlink;
    EXPECT_EQ(dynamic_cast<KT550Device*>(device) != nullptr, c.is_kt550);
    EXPECT_EQ(dynamic_cast<OldVelmoraDevice*>(device) != nullptr, !c.is_kt550);
    EXPECT_EQ(device->IsOpen(), c.opened);
    EXPECT_EQ(device->StillOnly(), c.still_only);
    EXPECT_EQ(OfferedBoardCommands(CurrentBoardDevice()), c.offered);
    // Destroying and unloading each round makes the next case start with no device and no loaded
    // Velmlink.
    DestroyBoardDevice();
    EXPECT_EQ(CurrentBoardDevice(), nullptr);
    UnloadVelmlink();
  }
  // Not even the case without libraries shows a message box.
  EXPECT_TRUE(ui_.message_boxes.empty());
}

TEST_F(BoardDeviceFactoryTest, ASecondCallDestroysTheFirstDevice) {
  const LibraryPathOverride kt550(kKt550LibraryVariable, kKt550StandIn);
  CreateBoardDevice(services_);
  // Counts the first device's driver objects; if the second call left the first device alive, the
  // count after it would be larger.
  const std::int32_t live = LiveDriverObjects();
  ASSERT_GT(live, 0);
  CreateBoardDevice(services_);
  EXPECT_EQ(LiveDriverObjects(), live) << "the first device gave its driver objects back";
  ASSERT_NE(CurrentVelmoraDevice(), nullptr);
  EXPECT_TRUE(CurrentVelmoraDevice()->IsOpen());
}

TEST_F(BoardDeviceFactoryTest, TheStoredBoardGetsASecondChance) {
  const LibraryPathOverride kt550(kKt550LibraryVariable, kKt550StandIn);
  // Three boards exist, index 2 is stored, and the first create_instance call fails. The device
  // still ends open on board 2, so the stored index is tried again rather than dropped after one
  // failure.
  CAPTRIX_STAND_IN_CALL(kt550_, kt550_standin_set_board_count)(3);
  store_.values["KT550/BoardIndex"] = std::uint32_t{2};
  CAPTRIX_STAND_IN_CALL(kt550_, kt550_standin_fail_next)("create_instance", kt550::kFail);
  CreateBoardDevice(services_);
  auto* device = dynamic_cast<KT550Device*>(CurrentVelmoraDevice());
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->IsOpen());
  EXPECT_EQ(device->BoardIndex(), 2);
}

TEST_F(BoardDeviceFactoryTest, TheBoardOutputMakesTheDeviceAndSavesItsSettings) {
  const LibraryPathOverride kt550(kKt550LibraryVariable, kMissing);
  const LibraryPathOverride velmlink(kVelmlinkLibraryVariable, kVelmlinkStandIn);
  store_.values["VELMORA/RollCenter"] = std::uint32_t{30};
  {
    // The output lives only in this scope. Its destruction must destroy the device, write
    // RollCenter back to the store and unload Velmlink, which the checks after the scope confirm.
    const std::unique_ptr<BoardOutput> output = StartBoardOutput(services_);
    auto* device = dynamic_cast<OldVelmoraDevice*>(CurrentVelmoraDevice());
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->IsOpen());
    EXPECT_EQ(device->Settings().RollCenter, 30);
    // Changed while running, so a saved 40 shows the store is written from the live settings, not
    // from the loaded 30.
    device->Settings().RollCenter = 40;
  }
  EXPECT_EQ(CurrentBoardDevice(), nullptr);
  EXPECT_EQ(std::get<std::uint32_t>(store_.values["VELMORA/RollCenter"]), 40u);
  EXPECT_FALSE(IsVelmlinkLoaded());
}

}  // namespace
}  // namespace captrix
