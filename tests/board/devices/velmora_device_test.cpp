/*
 * Tests which board commands a VelmoraDevice offers and how alignment codes place an image within
 * a region. TestDevice takes the opened flag and still-only value a case needs and registers
 * itself as the current board device. Its destructor clears that registration, so only one may
 * exist at a time and each case must end its device before the next begins. ToolbarBoardButtons
 * turns the offered commands into the toolbar's state and collects the board buttons the toolbar
 * would build, so every case checks the offered list and the toolbar against one expectation.
 */
#include "board/devices/velmora_device.h"

#include <gtest/gtest.h>

#include <vector>

#include "resources/command_ids.h"
#include "shell/toolbars/toolbar_gadgets.h"

namespace captrix {
namespace {

// A device whose opened and still-only values a test chooses; current for
// its lifetime.
class TestDevice final : public VelmoraDevice {
 public:
  TestDevice(bool opened, std::uint32_t still_only) : VelmoraDevice(still_only) {
    SetOpened(opened);
    SetCurrentBoardDevice(this);
  }
  ~TestDevice() override { SetCurrentBoardDevice(nullptr); }
  TestDevice(const TestDevice&) = delete;
  TestDevice& operator=(const TestDevice&) = delete;

  // Every board action does nothing and reports false, because these tests only read the offered
  // commands and the alignments.
  void LoadSettings() override {}
  void SaveSettings() override {}
  bool Prepare(Rect& /*rect*/) override { return false; }
  bool Show(std::span<const Pixel32> /*pixels*/, std::int32_t /*width*/,
            std::int32_t /*height*/) override {
    return false;
  }
  bool Clear() override { return false; }
  void Release() override {}
};

std::vector<int> ToolbarBoardButtons() {
  const std::vector<int> offered = OfferedBoardCommands(CurrentBoardDevice());
  BoardButtons board;
  board.device_open = !offered.empty();
  // Exactly four offered commands, the full set in the cases below, allow crawl and roll. The
  // still-only pair of two does not.
  board.roll_crawl_allowed = offered.size() == 4;
  std::vector<int> buttons;
  for (const TGadgetDescr& gadget : MainToolsGadgets(board)) {
    // Keeps only buttons whose command lies numerically between kBoardClear and kBoardRoll, so
    // separators and other tools drop out.
    if (gadget.kind == GadgetKind::kButton && gadget.command >= cmd::kBoardClear &&
        gadget.command <= cmd::kBoardRoll) {
      buttons.push_back(gadget.command);
    }
  }
  return buttons;
}

TEST(VelmoraDeviceTest, NoDeviceOffersNothing) {
  // Holds only while no TestDevice is alive, since each one clears the registration when
  // destroyed.
  ASSERT_EQ(CurrentBoardDevice(), nullptr);
  EXPECT_EQ(CurrentVelmoraDevice(), nullptr);
  EXPECT_TRUE(OfferedBoardCommands(nullptr).empty());
  EXPECT_TRUE(ToolbarBoardButtons().empty());
}

TEST(VelmoraDeviceTest, OfferedCommandsFollowOpenedAndStillOnly) {
  const std::vector<int> still = {cmd::kBoardClear, cmd::kBoardPreview};
  const std::vector<int> full = {cmd::kBoardClear, cmd::kBoardPreview, cmd::kBoardCrawl,
                                 cmd::kBoardRoll};
  struct Case {
    bool opened;
    std::uint32_t still_only;
    std::vector<int> offered;
  };
  const Case cases[] = {
      {false, 0, {}},  // closed: nothing, whatever it could do
      {false, 1, {}},
      {true, 1, still},  // still-only: clear and preview
      {true, 0, full},   // full: also crawl and roll
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so the previous case's device has already cleared the registration
    // before this one sets it.
    const TestDevice device(c.opened, c.still_only);
    EXPECT_EQ(CurrentVelmoraDevice(), &device);
    EXPECT_EQ(OfferedBoardCommands(CurrentBoardDevice()), c.offered)
        << c.opened << " " << c.still_only;
    EXPECT_EQ(ToolbarBoardButtons(), c.offered);
  }
}

TEST(VelmoraDeviceTest, AlignmentsStartCentred) {
  const TestDevice device(true, 0);
  EXPECT_EQ(device.HorizontalAlignment(), kAlignCentre);
  EXPECT_EQ(device.VerticalAlignment(), kAlignCentre);
}

TEST(VelmoraDeviceTest, AlignmentCodesPlaceANarrowerImage) {
  // A 720-pixel image of a 1000-pixel region scrolled to 100.
  struct Case {
    std::uint32_t code;
    std::int32_t offset;
  };
  // The free space is 1000 - 720 = 280. Code 3 gives all of it, codes 2 and 4 give half (140),
  // code 0 gives the scroll position 100, and code 1 and the unlisted code 9 give 0.
  const Case cases[] = {{0, 100}, {1, 0}, {2, 140}, {3, 280}, {4, 140}, {9, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(AlignedOffset(c.code, 1000, 720, 100), c.offset) << c.code;
  }
  // An image as long as the region, or longer, is never offset.
  EXPECT_EQ(AlignedOffset(kAlignEnd, 720, 720, 100), 0);
  // The scroll position of 100 is ignored here too.
  EXPECT_EQ(AlignedOffset(kAlignAsScroll, 640, 720, 100), 0);
}

}  // namespace
}  // namespace captrix
