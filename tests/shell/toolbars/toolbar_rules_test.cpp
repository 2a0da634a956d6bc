// The toolbars' gadget tables, their glyphs and the recolouring of glyph
// colours.
#include <gtest/gtest.h>

#include <QImage>
#include <ostream>

#include "resources/command_ids.h"
#include "resources/toolbar_glyphs.h"
#include "shell/toolbars/glyph_image.h"
#include "shell/toolbars/glyph_recolor.h"
#include "shell/toolbars/toolbar_gadgets.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

// `board` holds the two flags given to `MainToolsGadgets`. As the case names read them, these are
// whether a board device is present, then whether roll and crawl are allowed.
struct CountCase {
  const char* name;
  BoardButtons board;
  int buttons;
  int separators;
};

// Lets gtest print a case by its name alone in failure messages.
void PrintTo(const CountCase& c, std::ostream* out) {
  *out << c.name;
}

// Counts the gadgets of one kind. The separators counted this way give the bar's gaps.
int Count(const std::vector<TGadgetDescr>& gadgets, GadgetKind kind) {
  return static_cast<int>(std::count_if(gadgets.begin(), gadgets.end(),
                                        [kind](const TGadgetDescr& g) { return g.kind == kind; }));
}

class MainToolsCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(MainToolsCountTest, FollowsTheBoard) {
  const std::vector<TGadgetDescr> gadgets = MainToolsGadgets(GetParam().board);
  EXPECT_EQ(Count(gadgets, GadgetKind::kButton), GetParam().buttons);
  EXPECT_EQ(Count(gadgets, GadgetKind::kSeparator), GetParam().separators);
}

// With no board the bar has 18 buttons and 5 separators. A board adds one separator and 4 buttons
// with roll and crawl, or 2 buttons without it.
INSTANTIATE_TEST_SUITE_P(Table, MainToolsCountTest,
                         ::testing::Values(CountCase{"NoBoardDevice", {false, true}, 18, 5},
                                           CountCase{"BoardWithRollAndCrawl", {true, true}, 22, 6},
                                           CountCase{
                                               "BoardWithoutRollAndCrawl", {true, false}, 20, 6}),
                         testing::CaseNameField{});

// With the full board the last two gadgets are the exclusive edit and zoom mode buttons, and only
// edit starts down. Board clear sits at 21 and roll at 24 of the 28 gadgets. The first gadget
// starts disabled.
TEST(ToolbarGadgetsTest, TheModeButtonsAreExclusiveAndEditModeStartsDown) {
  const std::vector<TGadgetDescr> gadgets = MainToolsGadgets({true, true});
  const TGadgetDescr& edit = gadgets[gadgets.size() - 2];
  const TGadgetDescr& zoom = gadgets.back();
  EXPECT_EQ(edit.command, cmd::kEditMode);
  EXPECT_EQ(edit.type, ButtonType::kExclusive);
  EXPECT_TRUE(edit.enabled);
  EXPECT_TRUE(edit.down);
  EXPECT_EQ(zoom.type, ButtonType::kExclusive);
  EXPECT_FALSE(zoom.down);
  EXPECT_EQ(gadgets[21].command, cmd::kBoardClear);
  EXPECT_EQ(gadgets[24].command, cmd::kBoardRoll);
  EXPECT_FALSE(gadgets[0].enabled);
}

// The Objects bar has 15 buttons and 2 separators. Alignments run from index 0 to 9, and the tree
// button is last and non-exclusive.
TEST(ToolbarGadgetsTest, ObjectsHoldsTheAlignmentsOrderGroupsAndTheTree) {
  const std::vector<TGadgetDescr> gadgets = ObjectsGadgets();
  EXPECT_EQ(Count(gadgets, GadgetKind::kButton), 15);
  EXPECT_EQ(Count(gadgets, GadgetKind::kSeparator), 2);
  EXPECT_EQ(gadgets.front().command, cmd::kAlignLeft);
  EXPECT_EQ(gadgets[9].command, cmd::kAlignBottom);
  EXPECT_EQ(gadgets.back().command, cmd::kObjectsTree);
  EXPECT_EQ(gadgets.back().type, ButtonType::kNonExclusive);
}

// Every button's glyph id equals its command. Each glyph row is `kGlyphSize` letters, and every
// letter names a known ink. A command with no glyph, such as `kSettings`, gives a null image
// instead of a blank one.
TEST(ToolbarGlyphsTest, EveryButtonHasAWholeGlyphOfKnownInks) {
  std::vector<TGadgetDescr> all = MainToolsGadgets({true, true});
  const std::vector<TGadgetDescr> objects = ObjectsGadgets();
  all.insert(all.end(), objects.begin(), objects.end());
  for (const TGadgetDescr& gadget : all) {
    if (gadget.kind == GadgetKind::kSeparator) {
      continue;
    }
    EXPECT_EQ(gadget.glyph_id, gadget.command);
    const resources::ToolbarGlyph* glyph = resources::FindToolbarGlyph(gadget.glyph_id);
    ASSERT_NE(glyph, nullptr) << gadget.command;
    for (const std::string_view row : glyph->rows) {
      ASSERT_EQ(row.size(), std::size_t{resources::kGlyphSize}) << gadget.command;
      for (const char letter : row) {
        EXPECT_TRUE(resources::GlyphInkColor(letter).has_value()) << gadget.command << letter;
      }
    }
  }
  EXPECT_EQ(resources::FindToolbarGlyph(cmd::kSettings), nullptr);
  const QImage image = ToolbarGlyphImage(cmd::kNewRegion);
  EXPECT_EQ(image.size(), QSize(16, 16));
  // The new-region glyph's corner pixel is the standard face grey, the colour that recolouring
  // replaces.
  EXPECT_EQ(image.pixel(0, 0), 0xFFC0C0C0u);
  EXPECT_TRUE(ToolbarGlyphImage(cmd::kSettings).isNull());
}

// Five different colours, so a pixel mapped to the wrong one shows up.
const GlyphColors kColors{QColor(0x11, 0x22, 0x33), QColor(0x44, 0x55, 0x66),
                          QColor(0x77, 0x88, 0x99), QColor(0xAA, 0xBB, 0xCC),
                          QColor(0xDD, 0xEE, 0xF0)};

// Each of the five standard colours is swapped for its current counterpart by exact match only. A
// grey one step off shadow, 0xFF818080, is left as it is.
TEST(GlyphRecolorTest, TheFiveStandardColoursOfATrueColourGlyphTakeTheCurrentOnes) {
  QImage glyph(5, 1, QImage::Format_RGB32);
  const QRgb standard[] = {0xFFC0C0C0, 0xFF000000, 0xFF808080, 0xFFFFFFFF, 0xFFFF00FF};
  for (int x = 0; x < 5; ++x) {
    glyph.setPixel(x, 0, standard[x]);
  }
  const QImage mapped = RecolorGlyph(glyph, kColors);
  EXPECT_EQ(mapped.pixel(0, 0), kColors.face.rgba());
  EXPECT_EQ(mapped.pixel(1, 0), kColors.text.rgba());
  EXPECT_EQ(mapped.pixel(2, 0), kColors.shadow.rgba());
  EXPECT_EQ(mapped.pixel(3, 0), kColors.highlight.rgba());
  EXPECT_EQ(mapped.pixel(4, 0), kColors.frame.rgba());

  glyph.setPixel(2, 0, 0xFF818080);  // not quite the shadow grey
  EXPECT_EQ(RecolorGlyph(glyph, kColors).pixel(2, 0), 0xFF818080u);
}

// For an indexed image the colour table is mapped instead of the pixels. The magenta frame entry
// keeps its colour even though a true-colour glyph's frame would change.
TEST(GlyphRecolorTest, AnIndexedGlyphMapsItsTableButNotTheFrame) {
  QImage glyph(2, 1, QImage::Format_Indexed8);
  glyph.setColorTable({0xFFC0C0C0, 0xFFFF00FF});
  glyph.setPixel(0, 0, 0);
  glyph.setPixel(1, 0, 1);
  const QImage mapped = RecolorGlyph(glyph, kColors);
  EXPECT_EQ(mapped.pixel(0, 0), kColors.face.rgba());
  EXPECT_EQ(mapped.pixel(1, 0), 0xFFFF00FFu);
}

}  // namespace
}  // namespace captrix
