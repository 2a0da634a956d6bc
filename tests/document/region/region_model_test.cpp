#include "document/region/region_model.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/memory_settings_store.h"

namespace captrix {
namespace {

TEST(RegionModelTest, ANewRegionTakesTheStoredBackgroundColour) {
  testing::MemorySettingsStore settings;
  EXPECT_EQ(RegionModel(640, 480).State().background_color, 0x80u);
  settings.WriteDword("REGION", "FonColor", 0x00204060);
  const RegionModel region(720, 576);
  EXPECT_EQ(region.State().background_color, 0x00204060u);
  EXPECT_EQ(region.Width(), 720);
  EXPECT_EQ(region.Height(), 576);
  EXPECT_FALSE(region.IsModified());
}

// Paths are held whole: a background in a deep folder keeps its name.
TEST(RegionModelTest, TheBackgroundNameIsKeptWhole) {
  RegionModel region(640, 480);
  region.SetBackgroundImage(std::string(400, 'p'), 0x11000000);
  EXPECT_EQ(region.State().background_name, std::string(400, 'p'));
  EXPECT_EQ(region.State().placement, 0x11000000u);
}

// However a size comes about (an image fitted to, a batch fit around
// text), the region stays one its file can hold.
TEST(RegionModelTest, NoSideIsLargerThanAFileHolds) {
  testing::MemorySettingsStore settings;
  RegionModel region(100000, 8192);
  EXPECT_EQ(region.Width(), kMaxRegionSide);
  EXPECT_EQ(region.Height(), 8192);
  region.SetSize(720, 9000);
  EXPECT_EQ(region.Width(), 720);
  EXPECT_EQ(region.Height(), kMaxRegionSide);
}

TEST(RegionModelTest, RestoringTellsWhetherTheBackgroundMustBeRedone) {
  RegionModel region(640, 480);
  region.SetBackgroundImage("a.tga", 0x22000000);
  RegionState state = region.State();
  EXPECT_FALSE(region.RestoreState(state));
  state.background_width = 99;  // follows from loading the image
  EXPECT_FALSE(region.RestoreState(state));
  for (auto change : {+[](RegionState& s) { s.width = 1; }, +[](RegionState& s) { s.height = 1; },
                      +[](RegionState& s) { s.background_color = 1; },
                      +[](RegionState& s) { s.background_name = "b.tga"; },
                      +[](RegionState& s) { s.placement = 0; }}) {
    RegionState changed = region.State();
    change(changed);
    EXPECT_TRUE(region.RestoreState(changed));
    EXPECT_EQ(region.State(), changed);
  }
}

}  // namespace
}  // namespace captrix
