/*
 * Checks that a glyph device made from a logical font resolves the face, reports GDI-style text
 * metrics, and answers glyph outline, ABC width and symbol-letter queries by the font's character
 * set. Each test builds a LOGFONTA through Font and turns it into a device through Device, then
 * compares results with values worked out from the font's units. Outline queries follow the
 * two-call protocol: an empty buffer first returns the byte size and fills the metrics, then a
 * buffer of that size receives the outline. The last test counts open faces through
 * OpenFontFaceCount to show that devices of one file share a face until the last one is destroyed.
 */
#include "platform/fonts/glyph_device.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/fonts/code_page.h"

namespace captrix {
namespace {

// Sets only the height, weight, charset and face name; snprintf cuts a long face to fit lfFaceName
// and always ends it with a terminator. By default the font is Russian at weight 400.
LOGFONTA Font(const char* face, std::int32_t height, std::uint8_t charset = kRussianCharset,
              std::int32_t weight = 400) {
  LOGFONTA font;
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfCharSet = charset;
  std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", face);
  return font;
}

std::unique_ptr<GlyphDevice> Device(const LOGFONTA& font) {
  std::unique_ptr<GlyphDevice> device = CreateGlyphDevice(font);
  EXPECT_NE(device, nullptr) << font.lfFaceName;
  return device;
}

// Pairs the face name put in the LOGFONTA with the name the device is expected to report.
struct FaceCase {
  const char* requested;
  const char* face;
};

// gtest prints parameters through this in failure messages; only the requested name is shown,
// quoted so that an empty name stays visible.
void PrintTo(const FaceCase& c, std::ostream* os) {
  *os << '"' << c.requested << '"';
}

class TextFaceTest : public ::testing::TestWithParam<FaceCase> {};

// GetTextFace reports the face actually found, with its own capitalisation, while LogicalFont
// keeps the requested string unchanged, so "arial" reads back as "arial" but the face is "Arial".
TEST_P(TextFaceTest, NamesTheFaceFoundOrItsStandIn) {
  const std::unique_ptr<GlyphDevice> device = Device(Font(GetParam().requested, -20));
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->GetTextFace(), GetParam().face);
  EXPECT_STREQ(device->LogicalFont().lfFaceName, GetParam().requested);
}

// The cases are named Case0 to Case8 by index because gtest allows only letters, digits and
// underscores in test names, and these face strings hold spaces or are empty. An unknown name and
// an empty one both fall back to DejaVu Sans.
INSTANTIATE_TEST_SUITE_P(Table, TextFaceTest,
                         ::testing::Values(FaceCase{"DejaVu Sans", "DejaVu Sans"},
                                           FaceCase{"dejavu serif", "DejaVu Serif"},
                                           FaceCase{"Arial", "Arial"},  // Liberation Sans
                                           FaceCase{"arial", "Arial"},
                                           FaceCase{"Times New Roman", "Times New Roman"},
                                           FaceCase{"Courier New", "Courier New"},
                                           FaceCase{"Liberation Mono", "Liberation Mono"},
                                           FaceCase{"NoSuchFont Xyzzy", "DejaVu Sans"},
                                           FaceCase{"", "DejaVu Sans"}),
                         [](const auto& param) { return "Case" + std::to_string(param.index); });

// Liberation Sans: 2048 units a em, Windows ascent 1854 and descent 434.
TEST(GlyphDeviceTest, TextMetricsComeFromFontUnits) {
  const std::unique_ptr<GlyphDevice> device = Device(Font("Arial", -48));
  TEXTMETRICA metrics;
  ASSERT_TRUE(device->GetTextMetrics(metrics));
  EXPECT_EQ(metrics.tmAscent, 43);  // 43.45, where whole-pixel metrics say 44
  // 434 * 48 / 2048 is 10.17, giving 10; the height is 43 + 10 = 53, and the internal leading is
  // 53 - 48 = 5, because a negative lfHeight asks for a 48-pixel em.
  EXPECT_EQ(metrics.tmDescent, 10);
  EXPECT_EQ(metrics.tmHeight, 53);
  EXPECT_EQ(metrics.tmInternalLeading, 5);
  EXPECT_EQ(metrics.tmWeight, 400);
  EXPECT_EQ(metrics.tmItalic, 0);
  EXPECT_EQ(metrics.tmCharSet, 204);
  EXPECT_EQ(metrics.tmPitchAndFamily,
            kFamilySwiss | kTmpfTrueType | kTmpfVector | kTmpfVariablePitch);
  EXPECT_GT(metrics.tmAveCharWidth, 15);
  EXPECT_LT(metrics.tmAveCharWidth, 30);

  // A positive height is the cell height: ascent plus descent.
  ASSERT_TRUE(Device(Font("Arial", 53))->GetTextMetrics(metrics));
  EXPECT_EQ(metrics.tmHeight, 53);

  ASSERT_TRUE(Device(Font("Times New Roman", -20))->GetTextMetrics(metrics));
  // The mask keeps only the family nibble; the low nibble holds the TrueType, vector and pitch
  // flags.
  EXPECT_EQ(metrics.tmPitchAndFamily & 0xF0, kFamilyRoman);
  ASSERT_TRUE(Device(Font("Courier New", -20))->GetTextMetrics(metrics));
  // Courier New lacks kTmpfVariablePitch, which is how a fixed-pitch face is reported.
  EXPECT_EQ(metrics.tmPitchAndFamily, kFamilyModern | kTmpfTrueType | kTmpfVector);
  ASSERT_TRUE(Device(Font("DejaVu Sans", -20, kDefaultCharset, 700))->GetTextMetrics(metrics));
  EXPECT_EQ(metrics.tmWeight, 700);
  EXPECT_EQ(metrics.tmCharSet, 204);  // the default set is the ANSI code page's
}

TEST(GlyphDeviceTest, OutlinesAreAskedForSizeFirst) {
  const std::unique_ptr<GlyphDevice> device = Device(Font("DejaVu Sans", -48));
  GLYPHMETRICS metrics;
  // The empty span makes this a size query, and it still fills metrics.
  const std::uint32_t size = device->GetGlyphOutline('A', metrics, {});
  ASSERT_GT(size, 16u);
  EXPECT_GT(metrics.gmBlackBoxX, 20u);
  EXPECT_GT(metrics.gmBlackBoxY, 30u);
  EXPECT_EQ(metrics.gmCellIncX, 33);  // 1401 units at 48 / 2048 a unit
  std::vector<std::byte> buffer(size);
  // A buffer of exactly the reported size gets the whole outline, and the call returns the same
  // count.
  EXPECT_EQ(device->GetGlyphOutline('A', metrics, buffer), size);
  std::uint32_t first_polygon = 0;
  // The outline opens with the first polygon's byte size, which cannot exceed the whole outline.
  std::memcpy(&first_polygon, buffer.data(), 4);
  EXPECT_LE(first_polygon, size);

  std::vector<std::byte> small(size - 1);
  // A buffer one byte short is refused outright rather than partly filled.
  EXPECT_EQ(device->GetGlyphOutline('A', metrics, small), kGdiError);
}

TEST(GlyphDeviceTest, ASpaceHasAnAdvanceButNoOutline) {
  const std::unique_ptr<GlyphDevice> device = Device(Font("DejaVu Sans", -48));
  GLYPHMETRICS metrics;
  EXPECT_EQ(device->GetGlyphOutline(' ', metrics, {}), 0u);
  // 651 * 48 / 2048 is 15.26, rounded to 15. The 1-by-1 black box is what a glyph with no outline
  // reports.
  EXPECT_EQ(metrics.gmCellIncX, 15);  // 651 units
  EXPECT_EQ(metrics.gmBlackBoxX, 1u);
  EXPECT_EQ(metrics.gmBlackBoxY, 1u);
}

// Control codes show nothing, not the face's missing-glyph box.
TEST(GlyphDeviceTest, ControlCodesHaveNoGlyph) {
  const std::unique_ptr<GlyphDevice> western = Device(Font("DejaVu Sans", -48, kAnsiCharset));
  const std::unique_ptr<GlyphDevice> symbol = Device(Font("DejaVu Sans", -48, kSymbolCharset));
  GLYPHMETRICS metrics;
  for (const std::uint16_t code : {0x01, 0x09, 0x0A, 0x0D, 0x1F, 0x7F}) {
    // Each control code is refused even though the query only asks for size.
    EXPECT_EQ(western->GetGlyphOutline(code, metrics, {}), kGdiError) << code;
  }
  // Under the symbol set a text font reads Latin-1, whose 0x80-0x9F are
  // controls.
  EXPECT_EQ(symbol->GetGlyphOutline(0x85, metrics, {}), kGdiError);
  EXPECT_GT(western->GetGlyphOutline(0x80, metrics, {}), 0u);  // the euro sign
  EXPECT_GT(western->GetGlyphOutline(0x7E, metrics, {}), 0u);
}

TEST(GlyphDeviceTest, CodesAreCharactersOfTheFontsCodePage) {
  GLYPHMETRICS cyrillic;
  GLYPHMETRICS latin;
  const std::unique_ptr<GlyphDevice> russian = Device(Font("DejaVu Sans", -48, kRussianCharset));
  const std::unique_ptr<GlyphDevice> western = Device(Font("DejaVu Sans", -48, kAnsiCharset));
  const std::uint32_t zhe = russian->GetGlyphOutline(0xC6, cyrillic, {});  // Ж
  const std::uint32_t ae = western->GetGlyphOutline(0xC6, latin, {});      // Æ
  EXPECT_GT(zhe, 0u);
  EXPECT_GT(ae, 0u);
  EXPECT_NE(cyrillic.gmCellIncX, latin.gmCellIncX);
  // Unassigned in code page 1251: no glyph, and nothing stops.
  EXPECT_EQ(russian->GetGlyphOutline(0x98, cyrillic, {}), kGdiError);
  EXPECT_EQ(cyrillic.gmCellIncX, 0);
  EXPECT_GT(russian->GetGlyphOutline(0xC7, cyrillic, {}), 0u);

  // A text font under the symbol set reads codes as Latin-1.
  const std::unique_ptr<GlyphDevice> symbol = Device(Font("DejaVu Sans", -48, kSymbolCharset));
  // The outline sizes of 'A' match because, under the symbol set, a text face maps ASCII codes the
  // same way the Western code page does.
  EXPECT_EQ(symbol->GetGlyphOutline('A', latin, {}), western->GetGlyphOutline('A', cyrillic, {}));
}

// A symbol font's letter is the one its glyph shows, told by the glyph's
// name (a digit and a space too); a text font, or a glyph whose name is no
// character's, tells none.
TEST(GlyphDeviceTest, ASymbolFontTellsTheLettersItsGlyphsShow) {
  const std::unique_ptr<GlyphDevice> symbols =
      Device(Font("Standard Symbols PS", -48, kSymbolCharset));
  // The letter comes from the glyph's name, so 'a' in this face gives α.
  EXPECT_EQ(symbols->SymbolLetter('a'), U'α');
  EXPECT_EQ(symbols->SymbolLetter('W'), U'Ω');
  EXPECT_EQ(symbols->SymbolLetter('1'), U'1');
  EXPECT_EQ(symbols->SymbolLetter(' '), U' ');
  EXPECT_EQ(symbols->SymbolLetter('"'), U'∀');
  EXPECT_EQ(symbols->SymbolLetter('`'), std::nullopt) << "radicalex, a piece of a sign";
  const std::unique_ptr<GlyphDevice> text = Device(Font("DejaVu Sans", -48, kSymbolCharset));
  EXPECT_EQ(text->SymbolLetter('a'), std::nullopt);
  const std::unique_ptr<GlyphDevice> western =
      Device(Font("Standard Symbols PS", -48, kAnsiCharset));
  EXPECT_EQ(western->SymbolLetter('a'), std::nullopt) << "not under a text character set";
}

TEST(GlyphDeviceTest, WidthsAddUpToTheAdvance) {
  const std::unique_ptr<GlyphDevice> device = Device(Font("Times New Roman", -40));
  // This holds one ABC per code from 0x20 through 0xFF, 224 entries.
  std::vector<ABC> widths(0x100 - 0x20);
  ASSERT_TRUE(device->GetCharABCWidths(0x20, 0xFF, widths));
  for (std::uint16_t code = 0x20; code <= 0xFF; ++code) {
    GLYPHMETRICS metrics;
    const std::uint32_t size = device->GetGlyphOutline(code, metrics, {});
    const ABC& abc = widths[code - 0x20];
    // abcB is unsigned, so it is cast before adding to the signed side bearings. The sum must
    // equal the advance for every code, including codes with no outline.
    EXPECT_EQ(abc.abcA + static_cast<std::int32_t>(abc.abcB) + abc.abcC, metrics.gmCellIncX)
        << code;
    // The bearings are compared only for glyphs that have an outline. A space or an unassigned
    // code reports a 1-pixel black box that does not match B.
    if (size != 0 && size != kGdiError) {
      EXPECT_EQ(abc.abcA, metrics.gmptGlyphOrigin.x) << code;
      EXPECT_EQ(abc.abcB, metrics.gmBlackBoxX) << code;
    }
  }
  // A range whose first code is after its last is refused.
  EXPECT_FALSE(device->GetCharABCWidths(0x41, 0x40, widths));
  // Codes 0x00 to 0xFF need 256 entries, so a 10-entry span is refused.
  EXPECT_FALSE(device->GetCharABCWidths(0x00, 0xFF, std::span(widths).first(10)));
}

TEST(GlyphDeviceTest, BoldAndItalicFacesAreChosen) {
  GLYPHMETRICS regular;
  GLYPHMETRICS bold;
  Device(Font("DejaVu Sans", -48))->GetGlyphOutline('l', regular, {});
  Device(Font("DejaVu Sans", -48, kRussianCharset, 700))->GetGlyphOutline('l', bold, {});
  // Weight 700 selects the bold face, whose 'l' stem is wider.
  EXPECT_GT(bold.gmBlackBoxX, regular.gmBlackBoxX);
  LOGFONTA italic = Font("DejaVu Serif", -48);
  italic.lfItalic = 1;
  TEXTMETRICA metrics;
  ASSERT_TRUE(Device(italic)->GetTextMetrics(metrics));
  EXPECT_NE(metrics.tmItalic, 0);
}

// A document of many fonts of one face holds the face's file open once; the
// devices still answer each for its own height and code page.
TEST(GlyphDeviceTest, DevicesOfOneFontFileShareItsFace) {
  // The count is taken as a baseline because faces opened by earlier tests may still be open.
  const std::size_t before = OpenFontFaceCount();
  std::vector<std::unique_ptr<GlyphDevice>> devices;
  // Heights 8 to 107 give 100 devices, alternating Russian for even heights and Western for odd
  // ones. So devices[40] is 48 px Russian, devices[41] is 49 px Western, and devices[0] is 8 px
  // Russian.
  for (std::int32_t height = 8; height < 108; ++height) {
    devices.push_back(
        Device(Font("DejaVu Sans", -height, height % 2 == 0 ? kRussianCharset : kAnsiCharset)));
  }
  // All 100 devices together open at most one new face.
  EXPECT_LE(OpenFontFaceCount(), before + 1);

  GLYPHMETRICS zhe;
  GLYPHMETRICS ae;
  GLYPHMETRICS small_zhe;
  devices[40]->GetGlyphOutline(0xC6, zhe, {});       // Ж at 48 pixels
  devices[41]->GetGlyphOutline(0xC6, ae, {});        // Æ at 49 pixels
  devices[0]->GetGlyphOutline(0xC6, small_zhe, {});  // Ж at 8 pixels
  GLYPHMETRICS alone;
  Device(Font("DejaVu Sans", -48, kRussianCharset))->GetGlyphOutline(0xC6, alone, {});
  // A device that shares the face gives the same metrics as one made on its own, so the shared
  // face keeps no size or code page from other devices.
  EXPECT_EQ(zhe.gmCellIncX, alone.gmCellIncX);
  EXPECT_EQ(zhe.gmBlackBoxX, alone.gmBlackBoxX);
  EXPECT_NE(ae.gmCellIncX, zhe.gmCellIncX);
  EXPECT_LT(small_zhe.gmBlackBoxX, zhe.gmBlackBoxX);

  // Destroying every device must close the shared face and bring the count back to the baseline.
  devices.clear();
  EXPECT_EQ(OpenFontFaceCount(), before) << "the face closes with its last device";
}

}  // namespace
}  // namespace captrix
