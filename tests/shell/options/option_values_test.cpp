// The option pages' value rules: frame-style radio buttons, grid sizes and
// presets, the grid preview's cells, and the stored frame styles.
#include "shell/options/option_values.h"

#include <gtest/gtest.h>

#include "shell/options/frame_styles.h"
#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

// Two-way groups have only thin and thick buttons, so every style except 1 shows as thick,
// including 0 and an out-of-range 7.
TEST(FrameChoiceTest, TwoWayGroupsShowThinOnlyForOne) {
  EXPECT_EQ(TwoWayFrameChoice(kNoFrame), FrameChoice::kThick) << "0 shows as thick";
  EXPECT_EQ(TwoWayFrameChoice(kThinFrame), FrameChoice::kThin);
  EXPECT_EQ(TwoWayFrameChoice(kThickFrame), FrameChoice::kThick);
  EXPECT_EQ(TwoWayFrameChoice(7), FrameChoice::kThick);
}

// Three-way groups add a none button. Only 1 and 2 pick thin and thick, and any other value, such
// as -1, falls to none rather than thick.
TEST(FrameChoiceTest, ThreeWayGroupsShowNoneForAnythingElse) {
  EXPECT_EQ(ThreeWayFrameChoice(kNoFrame), FrameChoice::kNone);
  EXPECT_EQ(ThreeWayFrameChoice(kThinFrame), FrameChoice::kThin);
  EXPECT_EQ(ThreeWayFrameChoice(kThickFrame), FrameChoice::kThick);
  EXPECT_EQ(ThreeWayFrameChoice(-1), FrameChoice::kNone);
}

// This is the reverse mapping, used when a button is checked: thick stores 2, thin 1 and none 0. A
// thin or thick style therefore round-trips through TwoWayFrameChoice unchanged.
TEST(FrameChoiceTest, ACheckedButtonStoresItsStyle) {
  EXPECT_EQ(FrameStyleOf(FrameChoice::kThick), 2);
  EXPECT_EQ(FrameStyleOf(FrameChoice::kThin), 1);
  EXPECT_EQ(FrameStyleOf(FrameChoice::kNone), 0);
}

// The offered sizes map to radio indexes: 0 to 0, 4 to 1, 8 to 2 and 16 to 3. A size not on offer,
// such as 12 or -4, checks index 2, the button for 8.
TEST(GridSizeRadioTest, SizesNotOfferedCheckMedium) {
  EXPECT_EQ(GridSizeRadio(0), 0);
  EXPECT_EQ(GridSizeRadio(4), 1);
  EXPECT_EQ(GridSizeRadio(8), 2);
  EXPECT_EQ(GridSizeRadio(16), 3);
  EXPECT_EQ(GridSizeRadio(12), 2);
  EXPECT_EQ(GridSizeRadio(-4), 2);
}

// Index 0 is the custom entry and holds no colour pair, as do indexes below 0 or above 8. Indexes
// 1 to 8 each give a first and a second colour.
TEST(GridPresetTest, CustomAndUnknownIndexesHoldNoColours) {
  EXPECT_FALSE(GridPresetColors(0).has_value());
  EXPECT_FALSE(GridPresetColors(9).has_value());
  EXPECT_FALSE(GridPresetColors(-1).has_value());
  EXPECT_EQ(GridPresetColors(1)->first, 0xFFFFFFu);
  EXPECT_EQ(GridPresetColors(1)->second, 0xD4D4D4u);
  EXPECT_EQ(GridPresetColors(3)->first, 0x333333u);
  EXPECT_EQ(GridPresetColors(3)->second, 0x666666u);
  EXPECT_EQ(GridPresetColors(8)->second, 0xDCCCF8u);
}

// With a cell size of 8, pixel (x, y) lies in cell (x/8, y/8). Cells whose two indexes add up to
// an even number, like (0,0) and (1,1), take the second colour; odd cells take the first. A size
// of 0 means no grid and gives the first colour.
TEST(CheckerPixelTest, EvenCellsTakeTheSecondColour) {
  constexpr std::uint32_t kFirst = 0x111111;
  constexpr std::uint32_t kSecond = 0x222222;
  EXPECT_EQ(CheckerPixelColor(0, 0, 8, kFirst, kSecond), kSecond);
  EXPECT_EQ(CheckerPixelColor(7, 7, 8, kFirst, kSecond), kSecond);
  EXPECT_EQ(CheckerPixelColor(8, 0, 8, kFirst, kSecond), kFirst);
  EXPECT_EQ(CheckerPixelColor(0, 8, 8, kFirst, kSecond), kFirst);
  EXPECT_EQ(CheckerPixelColor(8, 8, 8, kFirst, kSecond), kSecond);
  EXPECT_EQ(CheckerPixelColor(5, 9, 0, kFirst, kSecond), kFirst) << "no grid";
}

// Reads and writes go to the in-memory store while it lives. With nothing stored, loading gives 1,
// 0, 1 and 2 for the static, move, size and focus frames.
TEST(FrameStylesTest, LoadAndSaveTheObjectSection) {
  testing::MemorySettingsStore store;
  LoadFrameStyles();
  EXPECT_EQ(SelectionFrameStyles().static_frame, 1);
  EXPECT_EQ(SelectionFrameStyles().move_frame, 0);
  EXPECT_EQ(SelectionFrameStyles().size_frame, 1);
  EXPECT_EQ(SelectionFrameStyles().focus_frame, 2);
  SelectionFrameStyles().move_frame = 2;
  // Saving writes every style, so both the changed move frame and the untouched static frame read
  // back.
  SaveFrameStyles();
  EXPECT_EQ(ReadSetting(kMoveFrameSetting), 2u);
  EXPECT_EQ(ReadSetting(kStaticFrameSetting), 1u);
  // The styles are process-wide, so they are reset to a default FrameStyles for the tests that
  // follow.
  SelectionFrameStyles() = FrameStyles{};
}

}  // namespace
}  // namespace captrix
