// What the font dialog's lists hold and select, on a catalog of made-up
// faces, and the size in points of a pixel height.
#include "shell/fonts/font_choice.h"

#include <gtest/gtest.h>

#include "platform/fonts/face_names.h"
#include "platform/fonts/font_points.h"
#include "tests/shell/support/fake_font_catalog.h"

namespace captrix {
namespace {

// Makes a font of one face at a pixel height of -16, which the points test below reads as 12
// points. The other fields default to a regular, upright Western font.
LOGFONTA Font(const char* face, std::int32_t weight = 400, bool italic = false,
              std::uint8_t charset = 0) {
  LOGFONTA font;
  SetFaceName(font, face);
  font.lfHeight = -16;
  font.lfWeight = weight;
  font.lfItalic = italic ? 1 : 0;
  font.lfCharSet = charset;
  return font;
}

class FontChoiceTest : public ::testing::Test {
 protected:
  // Each test gets a fresh fake catalog, and every expected list here depends on the faces it
  // holds.
  testing::FakeFontCatalog catalog_;
};

TEST_F(FontChoiceTest, FacesAreListedOnceInOrderIgnoringCaseAndOnlyTrueTypeOnes) {
  const std::vector<std::string> faces = FaceChoices(catalog_);
  // The sort ignores case, so "beta Serif" comes after both Alpha faces despite its small b. Each
  // face is listed once, and the catalog's other faces are left out.
  EXPECT_EQ(faces, (std::vector<std::string>{"Alpha Sans", "Alpha Sans Wide", "beta Serif"}));
  EXPECT_EQ(FindFaceByPrefix(faces, "BETA"), 2);
  EXPECT_EQ(FindFaceByPrefix(faces, "alpha sans"), 0);
  // "alpha sans" is also a prefix of index 1, but the first match wins and gives 0. Only the
  // longer prefix reaches 1.
  EXPECT_EQ(FindFaceByPrefix(faces, "Alpha Sans W"), 1);
  // A prefix matching nothing falls back to index 0. Only an empty list gives -1.
  EXPECT_EQ(FindFaceByPrefix(faces, "Gamma"), 0);  // missing: the first face
  EXPECT_EQ(FindFaceByPrefix({}, "Gamma"), -1);
}

struct StyleCase {
  std::int32_t weight;
  bool italic;
  // This is the index expected in the style list Regular, Italic, Bold, Bold Italic.
  int selected;
};

// gtest uses this to name a failing case by its weight and slant rather than by its bytes.
void PrintTo(const StyleCase& c, std::ostream* os) {
  *os << "weight " << c.weight << (c.italic ? " italic" : "");
}

class StyleSelectionTest : public FontChoiceTest,
                           public ::testing::WithParamInterface<StyleCase> {};

TEST_P(StyleSelectionTest, TheLastStyleOnTheFontsSideOfWeight500WithItsSlantIsSelected) {
  const StyleCase& c = GetParam();
  const ListChoice styles =
      StyleChoices(catalog_, "Alpha Sans", 0, Font("Alpha Sans", c.weight, c.italic));
  EXPECT_EQ(styles.names, (std::vector<std::string>{"Regular", "Italic", "Bold", "Bold Italic"}));
  EXPECT_EQ(styles.selected, c.selected);
}

INSTANTIATE_TEST_SUITE_P(Table, StyleSelectionTest,
                         ::testing::Values(StyleCase{400, false, 0}, StyleCase{400, true, 1},
                                           StyleCase{700, false, 2}, StyleCase{700, true, 3},
                                           // 500 lies on both sides: the bold entry came last
                                           StyleCase{500, false, 2}, StyleCase{500, true, 3},
                                           StyleCase{0, false, 0}));

TEST_F(FontChoiceTest, StylesOfEveryCharacterSetAreListedOnce) {
  // Asked for every character set, Alpha Sans lists four styles, not one per style in each set.
  const ListChoice all = StyleChoices(catalog_, "alpha sans", kDefaultCharset, Font("x"));
  EXPECT_EQ(all.names.size(), 4u);
  // beta Serif has no style in set 204, so the list is empty.
  EXPECT_TRUE(StyleChoices(catalog_, "beta Serif", 204, Font("x")).names.empty());
}

TEST_F(FontChoiceTest, ScriptsSelectTheFontsCharacterSet) {
  EXPECT_EQ(ScriptChoices(catalog_, "Alpha Sans", 204).names,
            (std::vector<std::string>{"Western", "Cyrillic"}));
  EXPECT_EQ(ScriptChoices(catalog_, "Alpha Sans", 204).selected, 1);
  EXPECT_EQ(ScriptChoices(catalog_, "Alpha Sans", 0).selected, 0);
  // Set 1 matches no listed script, so nothing is selected.
  EXPECT_EQ(ScriptChoices(catalog_, "Alpha Sans", 1).selected, -1);
}

TEST_F(FontChoiceTest, FindingAStyleTakesItsFontWithTheSizeFieldsZeroed) {
  LOGFONTA font = Font("alpha sans");
  // These nonzero fields show that a found style resets them instead of keeping the caller's
  // values.
  font.lfEscapement = 900;
  font.lfOrientation = 900;
  font.lfStrikeOut = 1;
  ASSERT_TRUE(FindStyleAndScript(catalog_, font, "Bold Italic", "Cyrillic"));
  // The face name takes the catalog's spelling, not the caller's lower case.
  EXPECT_EQ(FaceNameOf(font), "Alpha Sans");
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 255);
  EXPECT_EQ(font.lfCharSet, 204);
  EXPECT_EQ(font.lfHeight, 33);  // the caller sets it from the size afterwards
  EXPECT_EQ(font.lfWidth, 0);
  EXPECT_EQ(font.lfEscapement, 0);
  EXPECT_EQ(font.lfOrientation, 0);
  EXPECT_EQ(font.lfUnderline, 0);
  EXPECT_EQ(font.lfStrikeOut, 0);

  LOGFONTA unchanged = Font("beta Serif");
  // beta Serif has no Cyrillic, so the call fails and leaves the font as it was.
  EXPECT_FALSE(FindStyleAndScript(catalog_, unchanged, "Bold", "Cyrillic"));
  EXPECT_EQ(unchanged.lfWeight, 400);
  // FindScript changes only the character set of a font already found.
  EXPECT_TRUE(FindScript(catalog_, font, "Western"));
  EXPECT_EQ(font.lfCharSet, 0);
  EXPECT_FALSE(FindScript(catalog_, font, "Greek"));
  EXPECT_EQ(font.lfCharSet, 0);
}

TEST(FontPointsTest, PointSizesAndPixelHeightsConvertAtNinetySixPixelsAnInch) {
  // Points are |height| × 72 / 96, so both 16 and -16 give 12.
  EXPECT_EQ(PointsOfFontHeight(-16), 12);
  EXPECT_EQ(PointsOfFontHeight(16), 12);
  EXPECT_EQ(PointsOfFontHeight(-24), 18);
  // 17 × 0.75 = 12.75, which rounds to 13, so the result is rounded to nearest.
  EXPECT_EQ(PointsOfFontHeight(-17), 13);
  EXPECT_EQ(PointsOfFontHeight(0), 0);
  // The reverse gives a negative height: 13 × 96 / 72 = 17.33 gives -17, and 8 gives 10.67, which
  // becomes -11.
  EXPECT_EQ(FontHeightOfPoints(13), -17);
  EXPECT_EQ(FontHeightOfPoints(12), -16);
  EXPECT_EQ(FontHeightOfPoints(8), -11);
  EXPECT_EQ(FontHeightOfPoints(256), -341);
}

}  // namespace
}  // namespace captrix
