// The font cache: sharing of instances, their keys and matrices, glyph
// records with their metrics and masks, eviction and the font number map.
#include "engine/masks/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/masks/distance_builder.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

// Sets only the height, a normal weight of 400, the character set (Russian unless given) and the
// face. With "%s", snprintf cuts a face longer than the field and still ends it with a terminator.
LOGFONTA Font(const char* face, std::int32_t height, std::uint8_t charset = kRussianCharset) {
  LOGFONTA font;
  font.lfHeight = height;
  font.lfWeight = 400;
  font.lfCharSet = charset;
  std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", face);
  return font;
}

// Reads at most kLfFaceSize characters, so a face field with no terminator still gives a bounded
// string to compare.
std::string FaceName(const LOGFONTA& font) {
  return std::string(font.lfFaceName, strnlen(font.lfFaceName, kLfFaceSize));
}

// Copies Width() * Height() cells out of the record so that masks can be compared by value. The
// record must hold a mask of at least that many cells.
std::vector<std::int16_t> MaskValues(const MaskInfo& record) {
  const auto count = static_cast<std::size_t>(record.Width() * record.Height());
  return std::vector<std::int16_t>(record.mask.get(), record.mask.get() + count);
}

// Fixture for every font test. TearDown puts the glyph heap limit back, because some tests shrink
// it. It then checks that the font list is empty, so each FontRef taken in a test must be gone by
// its end. ui_ records the wait cursor and status calls that the tests inspect.
class FontTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Restored before the check, so a font left behind by one test does not also leave the next
    // test under a small heap.
    SetGlyphHeapLimit(kDefaultGlyphHeapLimit);
    EXPECT_EQ(TLFont::First(), nullptr) << "a test kept a font";
  }

  // Records each wait cursor switch as true or false, in call order, and each status text shown,
  // so tests can count builds and errors.
  testing::RecordingUiHooks ui_;
};

TEST_F(FontTest, EqualRequestsShareOneInstance) {
  // Acquire's arguments after the request are slant, width scale and kerning. The first holder of
  // an instance gives it a count of 1.
  const FontRef first = TLFont::Acquire(Font("DejaVu Sans", -24), 0, 100, 100);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ReferenceCount(), 1);
  {
    // Fields outside the key do not tell instances apart.
    LOGFONTA same = Font("DejaVu Sans", -24);
    same.lfUnderline = 1;
    same.lfWidth = 7;
    const FontRef second = TLFont::Acquire(same, 0, 100, 100);
    // A second equal request gets the same instance and raises its count. Leaving the scope
    // releases it, which is why the count is back to 1 below.
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->ReferenceCount(), 2);
    // The list holds exactly one instance: it is the head and has no Next.
    EXPECT_EQ(TLFont::First(), first.get());
    EXPECT_EQ(first->Next(), nullptr);
  }
  EXPECT_EQ(first->ReferenceCount(), 1);

  // Each key field makes its own instance, the face compared by case.
  LOGFONTA bold = Font("DejaVu Sans", -24);
  bold.lfWeight = 700;
  LOGFONTA italic = Font("DejaVu Sans", -24);
  italic.lfItalic = 1;
  // Each entry differs from the first request in one field: height, weight, italic, character set,
  // face case, slant, width, kerning, and the scale of AcquireScaled. The slant test shows that a
  // scale of 0x10000 gives the same instance as Acquire, so 0x18000 differs by scale alone.
  const FontRef others[] = {
      TLFont::Acquire(Font("DejaVu Sans", -25), 0, 100, 100),
      TLFont::Acquire(bold, 0, 100, 100),
      TLFont::Acquire(italic, 0, 100, 100),
      TLFont::Acquire(Font("DejaVu Sans", -24, kAnsiCharset), 0, 100, 100),
      TLFont::Acquire(Font("dejavu sans", -24), 0, 100, 100),
      TLFont::Acquire(Font("DejaVu Sans", -24), 10, 100, 100),
      TLFont::Acquire(Font("DejaVu Sans", -24), 0, 90, 100),
      TLFont::Acquire(Font("DejaVu Sans", -24), 0, 100, 90),
      TLFont::AcquireScaled(Font("DejaVu Sans", -24), 0x18000, 0, 100, 100),
  };
  for (const FontRef& other : others) {
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(other->ReferenceCount(), 1);
  }
  // The newest instance heads the list.
  EXPECT_EQ(TLFont::First(), others[8].get());
  EXPECT_EQ(others[8]->Next(), others[7].get());
  EXPECT_EQ(others[7]->Previous(), others[8].get());
}

TEST_F(FontTest, SlantsAreClampedToSixtyDegrees) {
  // The slant is clamped before the key is compared. So 75 through Acquire and 600 through
  // AcquireScaled both land on the instance for 60, and its count is 3. A slant of -75 clamps to
  // -60.
  const FontRef steep = TLFont::Acquire(Font("DejaVu Sans", -24), 75, 100, 100);
  const FontRef sixty = TLFont::Acquire(Font("DejaVu Sans", -24), 60, 100, 100);
  const FontRef stored = TLFont::AcquireScaled(Font("DejaVu Sans", -24), 0x10000, 600, 100, 100);
  const FontRef back = TLFont::Acquire(Font("DejaVu Sans", -24), -75, 100, 100);
  ASSERT_NE(steep, nullptr);
  EXPECT_EQ(steep->Slant(), 60);
  EXPECT_EQ(sixty, steep);
  EXPECT_EQ(stored, steep);
  EXPECT_EQ(steep->ReferenceCount(), 3);
  EXPECT_EQ(back->Slant(), -60);
}

// Expected 16.16 fixed-point entries of the matrix. eM12 is always expected to be 0 and eM22 to
// equal the scale, so only eM11 and eM21 vary.
struct MatrixCase {
  std::int32_t scale;
  std::int32_t slant;
  std::int32_t width_scale;
  std::int32_t em11;
  std::int32_t em21;
};

// Lets gtest print a failing case as its inputs instead of raw bytes.
void PrintTo(const MatrixCase& c, std::ostream* os) {
  *os << "scale " << c.scale << " slant " << c.slant << " width " << c.width_scale;
}

class FontMatrixTest : public FontTest, public ::testing::WithParamInterface<MatrixCase> {};

TEST_P(FontMatrixTest, MatrixComesFromScaleSlantAndWidth) {
  const MatrixCase& c = GetParam();
  const FontRef font =
      TLFont::AcquireScaled(Font("DejaVu Sans", -24), c.scale, c.slant, c.width_scale, 100);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Matrix().eM11.ToInt32(), c.em11);
  EXPECT_EQ(font->Matrix().eM12.ToInt32(), 0);
  EXPECT_EQ(font->Matrix().eM21.ToInt32(), c.em21);
  EXPECT_EQ(font->Matrix().eM22.ToInt32(), c.scale);
  EXPECT_EQ(font->Scale(), c.scale);
}

// gtest case names may hold only letters, digits and underscores, so a negative slant is spelt
// with "Minus". For example, slant -30 gives Scale65536SlantMinus30Width100.
INSTANTIATE_TEST_SUITE_P(
    Table, FontMatrixTest,
    ::testing::Values(MatrixCase{0x10000, 0, 100, 0x10000, 0},
                      MatrixCase{0x10000, 0, 150, 98304, 0},
                      MatrixCase{0x10000, 0, 33, 21627, 0},  // (65536 * 33 + 50) / 100
                      MatrixCase{0x10000, 30, 100, 0x10000, 37837},
                      MatrixCase{0x10000, -30, 100, 0x10000, -37836},  // -37836.7 truncated
                      MatrixCase{0x20000, 30, 100, 0x20000, 75674},
                      MatrixCase{0x10000, 45, 100, 0x10000, 65536}),
    [](const auto& param) {
      const MatrixCase& c = param.param;
      const auto sign = [](std::int32_t v) {
        return (v < 0 ? "Minus" : "") + std::to_string(std::abs(v));
      };
      return "Scale" + std::to_string(c.scale) + "Slant" + sign(c.slant) + "Width" +
             std::to_string(c.width_scale);
    });

struct FaceCase {
  const char* face;
  bool found;
};

void PrintTo(const FaceCase& c, std::ostream* os) {
  *os << c.face;
}

class FontFaceTest : public FontTest, public ::testing::WithParamInterface<FaceCase> {};

// A font keeps the face and the character set it was asked for, whether
// the face or a metric-compatible substitute is there or another face
// stands in.
TEST_P(FontFaceTest, KeepsTheRequestWhetherTheFaceIsFoundOrNot) {
  // Whatever face the system resolves, LogicalFont keeps the request: the same face text, height,
  // weight and character set. The code page, 1251, follows from the Russian set.
  const FontRef font = TLFont::Acquire(Font(GetParam().face, -24), 0, 100, 100);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(FaceName(font->LogicalFont()), GetParam().face);
  EXPECT_EQ(font->LogicalFont().lfCharSet, kRussianCharset);
  EXPECT_EQ(font->CodePage(), 1251);
  EXPECT_EQ(font->RequestedCharSet(), kRussianCharset);
  EXPECT_EQ(font->LogicalFont().lfHeight, -24);
  EXPECT_EQ(font->LogicalFont().lfWeight, 400);
}

// The name generator keeps only letters and digits, so "No Such Face Captrix" becomes
// NoSuchFaceCaptrix. An empty face would give an empty name, which gtest refuses, so it becomes
// Empty. Case is kept, so the two DejaVu spellings stay distinct.
INSTANTIATE_TEST_SUITE_P(Table, FontFaceTest,
                         ::testing::Values(FaceCase{"DejaVu Sans", true},
                                           FaceCase{"DEJAVU SANS", true}, FaceCase{"Arial", true},
                                           FaceCase{"Times New Roman", true},
                                           FaceCase{"Courier New", true},
                                           FaceCase{"No Such Face Captrix", false},
                                           FaceCase{"", false}),
                         [](const auto& param) {
                           std::string name;
                           for (const char* p = param.param.face; *p != '\0'; ++p) {
                             if (std::isalnum(static_cast<unsigned char>(*p))) {
                               name += *p;
                             }
                           }
                           return name.empty() ? std::string("Empty") : name;
                         });

TEST_F(FontTest, AnUnterminatedFaceNameIsCutToThirtyOneCharacters) {
  LOGFONTA font = Font("", -24);
  // Fills the whole field, leaving no terminator. The stored face keeps one byte for the
  // terminator, so 31 of these characters come back.
  std::memset(font.lfFaceName, 'Q', sizeof(font.lfFaceName));
  const FontRef made = TLFont::Acquire(font, 0, 100, 100);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(FaceName(made->LogicalFont()), std::string(31, 'Q'));
  EXPECT_EQ(made->LogicalFont().lfCharSet, kRussianCharset);
}

// "Caf\xE9" in a Western font whose face is missing is "Café", not "Cafй":
// the characters' code page follows each request's set.
TEST_F(FontTest, AMissingFaceKeepsTheCodePageOfEachCharacterSet) {
  // The character set is part of the key, so a face that is missing still gives one instance per
  // set, each with its own code page.
  const FontRef western = TLFont::Acquire(Font("No Such Face Captrix", -24, 0), 0, 100, 100);
  const FontRef central = TLFont::Acquire(Font("No Such Face Captrix", -24, 238), 0, 100, 100);
  const FontRef cyrillic =
      TLFont::Acquire(Font("No Such Face Captrix", -24, kRussianCharset), 0, 100, 100);
  ASSERT_NE(western, nullptr);
  ASSERT_NE(central, nullptr);
  ASSERT_NE(cyrillic, nullptr);
  EXPECT_NE(western.get(), cyrillic.get());
  EXPECT_EQ(western->CodePage(), 1252);
  EXPECT_EQ(central->CodePage(), 1250);
  EXPECT_EQ(cyrillic->CodePage(), 1251);
  EXPECT_EQ(western->RequestedCharSet(), 0);
  // 0xE9 is the same letter in the Western and Central European pages.
  const MaskInfo& e_western = *western->GetGlyph(0xE9, TLFont::kMetricsOnly);
  const MaskInfo& e_central = *central->GetGlyph(0xE9, TLFont::kMetricsOnly);
  EXPECT_EQ(e_western.advance, e_central.advance);
  EXPECT_EQ(e_western.left, e_central.left);
  EXPECT_EQ(e_western.top, e_central.top);
  EXPECT_EQ(e_western.right, e_central.right);
  EXPECT_EQ(e_western.bottom, e_central.bottom);
}

// A negative height asks for the em size, a positive one for the cell.
TEST_F(FontTest, HeightsAskForTheEmOrTheCell) {
  // -40 asks for an em of 40 pixels, so the height minus the internal leading is exactly 40. +40
  // asks for a cell of 40: the ascent plus the descent is 40, within one pixel, and the em comes
  // out smaller.
  const FontRef em = TLFont::Acquire(Font("DejaVu Sans", -40), 0, 100, 100);
  const FontRef cell = TLFont::Acquire(Font("DejaVu Sans", 40), 0, 100, 100);
  ASSERT_NE(em, nullptr);
  ASSERT_NE(cell, nullptr);
  const TEXTMETRICA& e = em->TextMetrics();
  EXPECT_EQ(e.tmHeight - e.tmInternalLeading, 40);
  EXPECT_EQ(e.tmHeight, e.tmAscent + e.tmDescent);
  const TEXTMETRICA& c = cell->TextMetrics();
  EXPECT_NEAR(c.tmAscent + c.tmDescent, 40, 1);
  EXPECT_LT(c.tmHeight - c.tmInternalLeading, 40);
}

TEST_F(FontTest, TheDefaultGlyphIsAFarOutsideSquareWithTheSpacesAdvance) {
  const FontRef plain = TLFont::Acquire(Font("DejaVu Sans", -48), 0, 100, 100);
  const FontRef kerned = TLFont::Acquire(Font("DejaVu Sans", -48), 0, 100, 150);
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(kerned, nullptr);
  // The default glyph is a 2 by 2 box around the origin, (-1, -1) to (1, 1). All four cells read
  // -10000, far outside, so it draws nothing. Its margin and needed extent are 1.
  const MaskInfo& glyph = *plain->DefaultGlyph();
  EXPECT_EQ(glyph.advance, 15);                    // DejaVu Sans' space is 651/2048 em
  EXPECT_EQ(kerned->DefaultGlyph()->advance, 23);  // (15 * 150 + 50) / 100
  EXPECT_EQ(glyph.left, -1);
  EXPECT_EQ(glyph.top, -1);
  EXPECT_EQ(glyph.right, 1);
  EXPECT_EQ(glyph.bottom, 1);
  EXPECT_EQ(glyph.margin, 1);
  EXPECT_EQ(glyph.needed_extent, 1);
  ASSERT_TRUE(glyph.HasMask());
  EXPECT_EQ(MaskValues(glyph), std::vector<std::int16_t>(4, -10000));
  // A character without an outline gets it when only metrics are asked for.
  EXPECT_EQ(plain->GetGlyph(' ', TLFont::kMetricsOnly), plain->DefaultGlyph());
}

// The record holds the builder's mask, placed around the glyph's black box
// widened by the margin and centred in the kerned advance.
TEST_F(FontTest, AMaskedGlyphHoldsTheBuildersMaskAroundItsBox) {
  // Kerning of 100 leaves the advance as it is, 150 widens it and 60 narrows it. The narrowed case
  // makes (kerned - advance) / 2 negative and tests its truncation toward zero.
  for (const std::int32_t kerning : {100, 150, 60}) {
    // Scale 0x10000, slant 12 and width 120 give a slanted, widened matrix, so the placement is
    // checked under a transformed box.
    const FontRef font = TLFont::AcquireScaled(Font("DejaVu Sans", -30), 0x10000, 12, 120, kerning);
    ASSERT_NE(font, nullptr);
    const MaskInfo* metrics = font->GetGlyph('g', TLFont::kMetricsOnly);
    ASSERT_NE(metrics, font->DefaultGlyph());
    EXPECT_FALSE(metrics->HasMask());
    // A needed extent of 12 becomes a margin of 16, the next multiple of 8. The mask record is a
    // separate record from the metrics one, which stays without a mask.
    MaskInfo* glyph = font->GetGlyph('g', TLFont::kWithMask, 12);
    ASSERT_NE(glyph, metrics);
    ASSERT_TRUE(glyph->HasMask());
    EXPECT_EQ(glyph->key.Code(), 'g');
    EXPECT_EQ(glyph->margin, 16);
    EXPECT_FALSE(metrics->HasMask()) << "the metrics record holds no mask";

    // Builds the same glyph independently, with the font's own request, matrix and margin 16, so
    // the record's cells must match exactly.
    std::unique_ptr<GlyphDevice> device = CreateGlyphDevice(font->LogicalFont());
    ASSERT_NE(device, nullptr);
    Symbol builder(Symbol::kInsideCap, 16, Symbol::kTolerance);
    ASSERT_TRUE(builder.RenderGlyph(*device, 'g', font->Matrix()));
    std::vector<std::int16_t> expected(
        static_cast<std::size_t>(builder.MaskWidth() * builder.MaskHeight()));
    builder.ConvertToMask(expected);
    const GlyphBox box = builder.BlackBox();
    const std::int32_t advance = builder.Advance();
    // Rounds to the nearest pixel. For example, an advance of 10 with kerning 150 gives (1500 +
    // 50) / 100 = 15.
    const std::int32_t kerned = (advance * kerning + 50) / 100;
    EXPECT_EQ(glyph->advance, kerned) << kerning;
    // The box is moved by half the change in advance, which centres it, and widened by the margin
    // on each side. The record's y grows downward while the box's y grows upward, so a box top of
    // 20 gives top = -(20 + 16) = -36.
    EXPECT_EQ(glyph->left, (kerned - advance) / 2 + box.left - 16) << kerning;
    EXPECT_EQ(glyph->right, glyph->left + box.right - box.left + 32);
    EXPECT_EQ(glyph->top, -(box.top + 16));
    EXPECT_EQ(glyph->bottom, 16 - box.bottom);
    EXPECT_EQ(glyph->Width(), builder.MaskWidth());
    EXPECT_EQ(glyph->Height(), builder.MaskHeight());
    EXPECT_EQ(MaskValues(*glyph), expected) << kerning;
    // The metrics record has the same placement for no margin.
    EXPECT_EQ(metrics->advance, kerned);
    EXPECT_EQ(metrics->margin, 0);
    // The metrics record is the mask record's rectangle shrunk by the margin of 16 on every side.
    EXPECT_EQ((Rect{metrics->left, metrics->top, metrics->right, metrics->bottom}),
              (Rect{glyph->left + 16, glyph->top + 16, glyph->right - 16, glyph->bottom - 16}));
  }
}

// Every look-up takes the next use counter value as its stamp: a build, a metrics-only look-up and
// a hit alike. Only the first look-up builds a mask, so the wait cursor is switched on and off
// once.
TEST_F(FontTest, LookUpsStampTheRecordAndShowTheWaitCursorWhileBuilding) {
  const FontRef font = TLFont::Acquire(Font("DejaVu Sans", -20), 0, 100, 100);
  ASSERT_NE(font, nullptr);
  MaskInfo* a = font->GetGlyph('a', TLFont::kWithMask, 8);
  const std::uint32_t first = a->stamp;
  EXPECT_EQ(first, TLFont::UseCounter());
  MaskInfo* b = font->GetGlyph('b', TLFont::kMetricsOnly);
  EXPECT_EQ(b->stamp, first + 1);
  EXPECT_EQ(font->GetGlyph('a', TLFont::kWithMask, 8), a);
  EXPECT_EQ(a->stamp, first + 2);
  // One build with a mask, none for metrics or for a hit.
  EXPECT_EQ(ui_.wait_cursor_calls, (std::vector<bool>{true, false}));
  EXPECT_TRUE(ui_.status_texts.empty());
}

TEST_F(FontTest, CodesThatShareABucketKeepTheirOwnRecords) {
  const FontRef font = TLFont::Acquire(Font("DejaVu Sans", -20, kAnsiCharset), 0, 100, 100);
  ASSERT_NE(font, nullptr);
  // The full code stored in each record's key tells apart two codes that land in one bucket.
  MaskInfo* latin = font->GetGlyph(0x41, TLFont::kWithMask, 8);
  MaskInfo* wide = font->GetGlyph(0x0141, TLFont::kWithMask, 8);
  EXPECT_NE(latin, wide);
  EXPECT_EQ(latin->key.Code(), 0x41);
  EXPECT_EQ(wide->key.Code(), 0x0141);
  EXPECT_EQ(font->GetGlyph(0x41, TLFont::kMetricsOnly)->key.Code(), 0x41);
  // 0x0141 is no character of code page 1252: it has no outline, a blank
  // mask, and the default glyph's metrics.
  EXPECT_EQ(wide->Width() * wide->Height(), 1);
  EXPECT_EQ(font->GetGlyph(0x0141, TLFont::kMetricsOnly), font->DefaultGlyph());
}

// A requested extent and the margin it must turn into.
struct ExtentCase {
  std::int16_t needed;
  std::int16_t margin;
};

void PrintTo(const ExtentCase& c, std::ostream* os) {
  *os << "extent " << c.needed;
}

class FontExtentTest : public FontTest, public ::testing::WithParamInterface<ExtentCase> {};

// Margins are the needed extent cut at 1015 and rounded up to a multiple of
// 8. A space keeps the builds small: its mask is one blank pixel.
TEST_P(FontExtentTest, TheMarginIsTheRoundedNeededExtent) {
  const FontRef font = TLFont::Acquire(Font("DejaVu Sans", -20), 0, 100, 100);
  ASSERT_NE(font, nullptr);
  // A space has no outline, so its mask is one blank cell a whole margin away: -32 per pixel of
  // margin. needed_extent stores the margin, not the request. An extent of -5 gives margin 0 and a
  // cell of 0.
  MaskInfo* space = font->GetGlyph(' ', TLFont::kWithMask, GetParam().needed);
  EXPECT_EQ(TLFont::MarginFor(GetParam().needed), GetParam().margin);
  EXPECT_EQ(space->margin, GetParam().margin);
  EXPECT_EQ(space->needed_extent, GetParam().margin);
  ASSERT_TRUE(space->HasMask());
  ASSERT_EQ(space->Width() * space->Height(), 1);
  EXPECT_EQ(space->mask[0], -32 * GetParam().margin);
}

// A negative extent is named with "Minus", as in ExtentMinus5.
INSTANTIATE_TEST_SUITE_P(Table, FontExtentTest,
                         ::testing::Values(ExtentCase{10, 16}, ExtentCase{20, 24}, ExtentCase{8, 8},
                                           ExtentCase{2000, 1016}, ExtentCase{1015, 1016},
                                           ExtentCase{1, 8}, ExtentCase{-5, 0}),
                         [](const auto& param) {
                           const std::int16_t v = param.param.needed;
                           return "Extent" + std::string(v < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(v));
                         });

// Each margin has a mask record of its own, built once: a look-up for one
// effect list never changes the mask another list's look-up was handed.
TEST_F(FontTest, EachMarginHasItsOwnMaskBuiltOnce) {
  // A build shows up as growth in the wait cursor calls. A repeated margin, including 12 after 10,
  // must be served without one.
  const FontRef font = TLFont::Acquire(Font("DejaVu Sans", -24), 0, 100, 100);
  ASSERT_NE(font, nullptr);
  struct Step {
    std::int16_t needed;
    std::int16_t margin;
    bool built;
  };
  const Step steps[] = {
      {10, 16, true},   // first mask
      {12, 16, false},  // the same margin
      {20, 24, true},   // a margin of its own
      {8, 8, true},
      {10, 16, false},  // the first mask again, as it was
      {2000, 1016, true},
      {8, 8, false},
  };
  struct Seen {
    const MaskInfo* record;
    const std::int16_t* cells;
    std::vector<std::int16_t> values;
  };
  std::vector<std::pair<std::int16_t, Seen>> seen;
  for (const Step& step : steps) {
    const std::size_t builds = ui_.wait_cursor_calls.size();
    const MaskInfo* glyph = font->GetGlyph('O', TLFont::kWithMask, step.needed);
    ASSERT_TRUE(glyph->HasMask());
    EXPECT_EQ(glyph->margin, step.margin) << step.needed;
    EXPECT_EQ(ui_.wait_cursor_calls.size() > builds, step.built) << step.needed;
    // The outermost pixels lie a margin's reach outside.
    EXPECT_EQ(glyph->mask[0], -32 * step.margin);
    // Keeps the record pointer, the cell pointer and a copy of the values, so the final pass can
    // show that no later look-up rebuilt, moved or overwrote an earlier mask.
    seen.push_back({step.margin, Seen{glyph, glyph->mask.get(), MaskValues(*glyph)}});
  }
  // Every mask handed out is still there, unchanged.
  for (const auto& [margin, record] : seen) {
    // Finds an existing mask record without building one. It gives null when none exists, as the
    // failure test relies on.
    const MaskInfo* glyph = font->PeekGlyphMask('O', margin);
    ASSERT_EQ(glyph, record.record) << margin;
    EXPECT_EQ(glyph->margin, margin);
    EXPECT_EQ(glyph->mask.get(), record.cells) << margin;
    EXPECT_EQ(MaskValues(*glyph), record.values) << margin;
  }
}

// The reference: FreeType's own metrics of a character at an em size.
struct ReferenceGlyph {
  // The horizontal advance, rounded to the nearest pixel.
  std::int32_t advance = 0;
  GlyphBox box;  // floor / ceiling of the outline's box, y upwards
};

// Fontconfig resolves the family to a font file, and FreeType loads the character unscaled and
// unhinted, in font units. The metrics are then scaled by ppem / units_per_EM. If any step fails,
// the test fails and the reference stays all zero.
ReferenceGlyph LoadReference(const char* family, int ppem, char32_t character) {
  FcInit();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcChar8* file = nullptr;
  ReferenceGlyph reference;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FT_Init_FreeType(&library) == 0 &&
      FT_New_Face(library, reinterpret_cast<const char*>(file), 0, &face) == 0 &&
      FT_Load_Char(face, character, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
    const double scale = static_cast<double>(ppem) / face->units_per_EM;
    const FT_Glyph_Metrics& m = face->glyph->metrics;
    reference.advance = static_cast<std::int32_t>(std::lround(m.horiAdvance * scale));
    // The left and bottom are floored and the right and top ceiled, so the box encloses the
    // outline. A scaled bearing of 2.3 gives a left of 2 and a top of 47.6 gives 48.
    reference.box.left = static_cast<std::int32_t>(std::floor(m.horiBearingX * scale));
    reference.box.right = static_cast<std::int32_t>(std::ceil((m.horiBearingX + m.width) * scale));
    reference.box.top = static_cast<std::int32_t>(std::ceil(m.horiBearingY * scale));
    reference.box.bottom =
        static_cast<std::int32_t>(std::floor((m.horiBearingY - m.height) * scale));
  } else {
    ADD_FAILURE() << "no reference glyph in " << family;
  }
  if (face != nullptr) {
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return reference;
}

// Undoes the record's placement: it strips the margin and flips y back to upward. For a metrics
// record the margin is 0 and only the flip applies.
GlyphBox BoxOf(const MaskInfo& glyph) {
  return GlyphBox{glyph.left + glyph.margin, -glyph.top - glyph.margin, glyph.right - glyph.margin,
                  glyph.margin - glyph.bottom};
}

// Code 0xE6 is zhe in code page 1251 and ae in code page 1252.
TEST_F(FontTest, TheCharacterSetChoosesTheCodePage) {
  const ReferenceGlyph zhe = LoadReference("DejaVu Sans", 64, U'\u0436');
  const ReferenceGlyph ae = LoadReference("DejaVu Sans", 64, U'\u00E6');
  // Guards the test itself: if the two characters had equal boxes, matching one could not show
  // which code page was used.
  ASSERT_NE(zhe.box, ae.box);
  const FontRef russian = TLFont::Acquire(Font("DejaVu Sans", -64, kRussianCharset), 0, 100, 100);
  const FontRef western = TLFont::Acquire(Font("DejaVu Sans", -64, kAnsiCharset), 0, 100, 100);
  ASSERT_NE(russian, nullptr);
  ASSERT_NE(western, nullptr);
  // The mask record's box, minus its margin of 8, must match zhe exactly. The Western font's
  // metrics record must match ae.
  const MaskInfo* cyrillic = russian->GetGlyph(0xE6, TLFont::kWithMask, 8);
  EXPECT_EQ(cyrillic->advance, zhe.advance);
  EXPECT_EQ(BoxOf(*cyrillic), zhe.box);
  EXPECT_TRUE(cyrillic->HasMask());
  const MaskInfo* latin = western->GetGlyph(0xE6, TLFont::kMetricsOnly);
  EXPECT_EQ(latin->advance, ae.advance);
  EXPECT_EQ(BoxOf(*latin), ae.box);
}

TEST_F(FontTest, AFailedBuildIsShownAndGivesTheDefaultGlyphOrARecordWithoutMask) {
  const FontRef font = TLFont::Acquire(Font("DejaVu Sans", -24), 0, 100, 100);
  ASSERT_NE(font, nullptr);
  // Three builds follow, each switching the wait cursor on and off: this W, the M below, and W
  // again after its mask is evicted.
  MaskInfo* kept = font->GetGlyph('W', TLFont::kWithMask, 8);
  ASSERT_TRUE(kept->HasMask());
  // Evicts every evictable mask, so under the tiny limit nothing can be freed to make room.
  while (TLFont::EvictOldestGlyph()) {
  }
  // No room for any mask, and nothing to evict.
  SetGlyphHeapLimit(64);
  // A failed build of a character with no record yet shows an error and returns the default glyph.
  EXPECT_EQ(font->GetGlyph('M', TLFont::kWithMask, 8), font->DefaultGlyph());
  // A character that already has a record gets it back without a mask, and its metrics are kept
  // (Width above 10).
  ASSERT_EQ(font->GetGlyph('W', TLFont::kWithMask, 8), kept);
  EXPECT_FALSE(kept->HasMask());
  EXPECT_GT(kept->Width(), 10);
  EXPECT_EQ(ui_.status_texts,
            (std::vector<std::string>{"Error: Not enough memory", "Error: Not enough memory"}));
  EXPECT_EQ(ui_.wait_cursor_calls, (std::vector<bool>{true, false, true, false, true, false}));
  // The failed mask record was not kept; the character's metrics were.
  SetGlyphHeapLimit(kDefaultGlyphHeapLimit);
  // After the limit is back, no mask record for M at margin 8 was kept, but its metrics record
  // was.
  EXPECT_EQ(font->PeekGlyphMask('M', 8), nullptr);
  const MaskInfo* m = font->GetGlyph('M', TLFont::kMetricsOnly);
  EXPECT_NE(m, font->DefaultGlyph());
  EXPECT_FALSE(m->HasMask());
}

// Eviction takes a masked record that no character holds first (the last
// one of the first font that has one), otherwise the oldest stamp; records
// without a mask and default glyphs are never chosen.
TEST_F(FontTest, EvictionTakesAnUnheldGlyphFirstThenTheOldest) {
  const FontRef older = TLFont::Acquire(Font("DejaVu Sans", -12), 0, 100, 100);
  const FontRef newer = TLFont::Acquire(Font("DejaVu Serif", -12), 0, 100, 100);
  ASSERT_NE(older, nullptr);
  ASSERT_NE(newer, nullptr);
  // Stamps, oldest first: older's m metrics, newer's A, older's A, D and F, then newer's B. Of the
  // masks, the A's and newer's B are held. D is not held, and neither is F with its negative
  // count.
  older->GetGlyph('m', TLFont::kMetricsOnly);
  MaskInfo* oldest = newer->GetGlyph('A', TLFont::kWithMask, 8);
  MaskInfo* old_a = older->GetGlyph('A', TLFont::kWithMask, 8);
  MaskInfo* old_d = older->GetGlyph('D', TLFont::kWithMask, 8);
  MaskInfo* old_f = older->GetGlyph('F', TLFont::kWithMask, 8);
  MaskInfo* young = newer->GetGlyph('B', TLFont::kWithMask, 8);
  newer->HoldGlyph('A');
  older->HoldGlyph('A');
  newer->HoldGlyph('B');
  // A count that is not positive does not hold the glyph. Evicting F's mask resets the count to 0
  // and the stamp to 0.
  older->GetGlyph('F', TLFont::kMetricsOnly)->use_count = -2;

  // F's bucket comes after D's: the last unheld mask of the font goes.
  ASSERT_TRUE(TLFont::EvictOldestGlyph());
  // newer heads the list, but all its masks are held. older is the first font with an unheld mask,
  // and among D and F the later bucket, F's, goes first.
  EXPECT_FALSE(old_f->HasMask());
  EXPECT_EQ(older->PeekGlyph('F')->use_count, 0);
  EXPECT_EQ(old_f->stamp, 0u);
  EXPECT_GT(old_f->Width(), 0);  // the metrics stay
  EXPECT_TRUE(oldest->HasMask());
  ASSERT_TRUE(TLFont::EvictOldestGlyph());
  EXPECT_FALSE(old_d->HasMask());
  // Then by age, over all fonts.
  ASSERT_TRUE(TLFont::EvictOldestGlyph());
  EXPECT_FALSE(oldest->HasMask());
  EXPECT_TRUE(old_a->HasMask());
  ASSERT_TRUE(TLFont::EvictOldestGlyph());
  EXPECT_FALSE(old_a->HasMask());
  ASSERT_TRUE(TLFont::EvictOldestGlyph());
  EXPECT_FALSE(young->HasMask());
  // Default glyph masks are never evicted, so once the rest are gone eviction reports false.
  EXPECT_FALSE(TLFont::EvictOldestGlyph());
  EXPECT_TRUE(older->DefaultGlyph()->HasMask());
  EXPECT_TRUE(newer->DefaultGlyph()->HasMask());
  // Releases the holds taken above, so the fonts end with no held characters.
  newer->LetGlyphGo('A');
  older->LetGlyphGo('A');
  newer->LetGlyphGo('B');
}

// Under a 64 KiB heap, building one mask after another evicts as the heap
// fills: an unheld glyph first, then the held ones from the oldest.
TEST_F(FontTest, AFullHeapEvictsAnUnheldGlyphFirstThenTheOldest) {
  const FontRef font = TLFont::Acquire(Font("DejaVu Sans", -16), 0, 100, 100);
  ASSERT_NE(font, nullptr);
  // Masks with a margin of 24 are about 7 KB each, so 64 KiB holds only a handful. Building the 62
  // characters forces repeated eviction.
  SetGlyphHeapLimit(64 * 1024);
  std::vector<MaskInfo*> held;
  MaskInfo* unheld = nullptr;
  const std::string text = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (const char character : text) {
    const auto code = static_cast<std::uint8_t>(character);
    // Masks with a margin of 24 pixels: about 7 KB each.
    MaskInfo* glyph = font->GetGlyph(code, TLFont::kWithMask, 24);
    ASSERT_TRUE(glyph->HasMask()) << character;
    if (character == 'D') {
      unheld = glyph;  // looked up after A, B and C, but held by nobody
      continue;
    }
    // Holds the character through its metrics record's count, the same way the eviction test marks
    // F.
    font->GetGlyph(code, TLFont::kMetricsOnly)->use_count = 1;
    held.push_back(glyph);
    // As soon as any held glyph has lost its mask, the unheld D must have gone already.
    const bool held_one_lost =
        std::any_of(held.begin(), held.end(), [](const MaskInfo* h) { return !h->HasMask(); });
    if (held_one_lost) {
      ASSERT_FALSE(unheld->HasMask()) << "a held glyph went before the unheld one";
    }
  }
  EXPECT_FALSE(unheld->HasMask());
  EXPECT_LE(GlyphHeapBytesInUse(), 64u * 1024);
  // The held glyphs lost their masks oldest first: those evicted are the
  // first ones looked up.
  std::size_t evicted = 0;
  // Counts the leading run of evicted held glyphs. Every glyph after the run still has its mask,
  // so the evictions form a prefix in look-up order, which is oldest stamp first.
  while (evicted < held.size() && !held[evicted]->HasMask()) {
    ++evicted;
  }
  EXPECT_GT(evicted, 40u);
  for (std::size_t i = evicted; i < held.size(); ++i) {
    EXPECT_TRUE(held[i]->HasMask()) << static_cast<char>(held[i]->key.Code());
  }
}

TEST_F(FontTest, StampsAreRenumberedInOrderBeforeTheCounterWraps) {
  const FontRef font = TLFont::Acquire(Font("DejaVu Sans", -12), 0, 100, 100);
  ASSERT_NE(font, nullptr);
  // a then gets max - 1 and b gets max. The next stamp would wrap, so c's look-up first renumbers
  // a and b, in order, to 1 and 2.
  TLFont::SetUseCounter(std::numeric_limits<std::uint32_t>::max() - 2);
  MaskInfo* a = font->GetGlyph('a', TLFont::kWithMask, 8);
  MaskInfo* b = font->GetGlyph('b', TLFont::kWithMask, 8);
  EXPECT_EQ(b->stamp, std::numeric_limits<std::uint32_t>::max());
  MaskInfo* c = font->GetGlyph('c', TLFont::kWithMask, 8);
  EXPECT_EQ(a->stamp, 1u);
  EXPECT_EQ(b->stamp, 2u);
  EXPECT_EQ(c->stamp, 3u);
  for (const char code : {'a', 'b', 'c'}) {
    // Holds all three, so eviction can only choose by stamp, and a, stamped 1, goes.
    font->GetGlyph(static_cast<std::uint16_t>(code), TLFont::kMetricsOnly)->use_count = 1;
  }
  ASSERT_TRUE(TLFont::EvictOldestGlyph());
  EXPECT_FALSE(a->HasMask());
  EXPECT_TRUE(b->HasMask());
}

TEST_F(FontTest, TheNumberMapFindsTheNewestEntryOfANumber) {
  const FontRef one = TLFont::Acquire(Font("DejaVu Sans", -12), 0, 100, 100);
  const FontRef two = TLFont::Acquire(Font("DejaVu Serif", -12), 0, 100, 100);
  // The map points numbers at instances. Numbers 0 and 4 were never added, so they find nothing.
  ASSERT_TRUE(TLFont::AddNumberMapEntry(1, one.get()));
  ASSERT_TRUE(TLFont::AddNumberMapEntry(2, two.get()));
  ASSERT_TRUE(TLFont::AddNumberMapEntry(3, one.get()));
  EXPECT_EQ(TLFont::FindByNumber(1), one.get());
  EXPECT_EQ(FindFontByNumber(2), two.get());
  EXPECT_EQ(FindFontByNumber(3), one.get());
  EXPECT_EQ(FindFontByNumber(0), nullptr);
  EXPECT_EQ(FindFontByNumber(4), nullptr);
  // Adding 2 again makes the newer entry win the look-up.
  ASSERT_TRUE(TLFont::AddNumberMapEntry(2, one.get()));
  EXPECT_EQ(FindFontByNumber(2), one.get());
  // Clears every entry. The map never added references, so the count stays at 1.
  TLFont::ClearNumberMap();
  EXPECT_EQ(FindFontByNumber(1), nullptr);
  EXPECT_EQ(FindFontByNumber(2), nullptr);
  // Entries hold no reference.
  EXPECT_EQ(one->ReferenceCount(), 1);
}

TEST_F(FontTest, ADestroyedFontLeavesTheNumberMap) {
  FontRef kept = TLFont::Acquire(Font("DejaVu Sans", -12), 0, 100, 100);
  FontRef dropped = TLFont::Acquire(Font("DejaVu Serif", -12), 0, 100, 100);
  ASSERT_TRUE(TLFont::AddNumberMapEntry(1, kept.get()));
  ASSERT_TRUE(TLFont::AddNumberMapEntry(2, dropped.get()));
  ASSERT_TRUE(TLFont::AddNumberMapEntry(3, dropped.get()));
  // Releases the last reference, which destroys the instance. Both of its numbers then find
  // nothing, while 1 still finds the kept font.
  dropped.Reset();
  EXPECT_EQ(FindFontByNumber(1), kept.get());
  EXPECT_EQ(FindFontByNumber(2), nullptr);
  EXPECT_EQ(FindFontByNumber(3), nullptr);
  // Clears the remaining entry for kept before kept itself is released.
  TLFont::ClearNumberMap();
}

}  // namespace
}  // namespace captrix
