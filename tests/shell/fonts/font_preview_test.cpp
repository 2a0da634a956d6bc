// The font dialog's preview without its control: the glyph transform, the
// bytes it draws, the compositing of glyph masks and of the white
// background, reviewed images of whole previews in DejaVu Sans, and a text
// box's letters drawn as the box writes and places them.
#include "shell/fonts/font_preview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/masks/font.h"
#include "platform/base/utf8.h"
#include "platform/fonts/code_page.h"
#include "platform/fonts/face_names.h"
#include "tests/support/case_name.h"
#include "tests/support/drawn_text_box.h"
#include "tests/support/golden_image.h"

namespace captrix {
namespace {

TEST(FontPreviewTest, TheTransformScalesTheWidthAndShearsByTheTiltHeldWithinSixtyDegrees) {
  const MAT2 plain = PreviewMatrix(100, 0);
  EXPECT_EQ(plain.eM11.ToInt32(), 65536);
  EXPECT_EQ(plain.eM12.ToInt32(), 0);
  EXPECT_EQ(plain.eM21.ToInt32(), 0);
  EXPECT_EQ(plain.eM22.ToInt32(), 65536);
  EXPECT_EQ(PreviewMatrix(150, 0).eM11.ToInt32(), 98304);
  EXPECT_EQ(PreviewMatrix(33, 0).eM11.ToInt32(), 21626);      // 33 x 65536 / 100, truncated
  EXPECT_EQ(PreviewMatrix(100, 30).eM21.ToInt32(), 37837);    // tan 30 x 65536 + 0.5
  EXPECT_EQ(PreviewMatrix(100, -30).eM21.ToInt32(), -37836);  // truncated toward 0
  EXPECT_EQ(PreviewMatrix(100, 75).eM21.ToInt32(), PreviewMatrix(100, 60).eM21.ToInt32());
  EXPECT_EQ(PreviewMatrix(100, 60).eM21.ToInt32(), 113512);
}

TEST(FontPreviewTest, AtMostSixteenBytesAreDrawnAndDoubleByteCharactersCountTwo) {
  EXPECT_EQ(PreviewCodes("AaGg", 1251), (std::vector<std::uint16_t>{'A', 'a', 'G', 'g'}));
  EXPECT_EQ(PreviewCodes(std::string(20, 'x'), 1251).size(), 16u);
  EXPECT_EQ(PreviewCodes("\xD4\xF4", 1251), (std::vector<std::uint16_t>{0xD4, 0xF4}));
  // Shift-JIS: 14 bytes and two double-byte characters: the second one
  // starts at byte 16 and is not drawn.
  const std::vector<std::uint16_t> mixed =
      PreviewCodes(std::string(14, 'a') + "\x82\xA0\x82\xA2", 932);
  ASSERT_EQ(mixed.size(), 15u);
  EXPECT_EQ(mixed.back(), 0x82A0);
  // A double-byte character that starts within the sixteen bytes is drawn
  // whole; a lead byte at the very end stands alone.
  EXPECT_EQ(PreviewCodes(std::string(15, 'a') + "\x82\xA0z", 932).back(), 0x82A0);
  EXPECT_EQ(PreviewCodes("a\x82", 932), (std::vector<std::uint16_t>{'a', 0x82}));
}

TEST(FontPreviewTest, MaskCellsCoverPixelsByTheEdgeProfile) {
  SetEdgeType(0);
  const EdgeProfile& profile = CurrentEdgeProfile();
  PixelBuffer32 buffer(Rect{0, 0, 4, 2});
  // Outside, a quarter-pixel outside (index 7), on the outline (index 15),
  // well inside; the second row hangs below the buffer.
  const std::int16_t cells[] = {-20, -8, 0, 40, 40, 40, 40, 40};
  CompositeGlyphMask(buffer, cells, 4, 2, 0, 1, profile);
  const auto left = [&](int index) {
    return static_cast<std::uint32_t>(
        255u * (65536u - static_cast<std::uint32_t>(profile.coverage[index])) / 65536u);
  };
  EXPECT_EQ(buffer.At(0, 1), 0xFF000000u);
  EXPECT_EQ(buffer.At(1, 1) >> 24, left(7));
  EXPECT_EQ(buffer.At(2, 1) >> 24, left(15));
  EXPECT_EQ(buffer.At(3, 1), 0x00000000u);
  EXPECT_EQ(buffer.At(0, 0), 0xFF000000u);  // above the mask
  // A mask partly left of and above the buffer is clipped.
  PixelBuffer32 small(Rect{0, 0, 1, 1});
  CompositeGlyphMask(small, cells, 4, 2, -3, -1, profile);
  EXPECT_EQ(small.At(0, 0), 0x00000000u);  // the cell of row 1, column 3
}

TEST(FontPreviewTest, WhiteGoesUnderWhatTransparencyIsLeft) {
  Pixel32 pixels[] = {0xFF000000, 0x00123456, 0x80000000, 0x80102030};
  CompositeOverWhite(pixels);
  EXPECT_EQ(pixels[0], 0x00FDFDFDu);  // (255 x 0xFF00 x 255) >> 24 = 253
  EXPECT_EQ(pixels[1], 0x00123456u);
  EXPECT_EQ(pixels[2], 0x007F7F7Fu);
  EXPECT_EQ(pixels[3], 0x008F9FAFu);
}

// The rightmost column with ink in a preview of `text`; -1 for none.
int RightmostInk(const char* text) {
  LOGFONTA font;
  SetFaceName(font, "DejaVu Sans");
  font.lfHeight = -32;
  font.lfWeight = 400;
  font.lfCharSet = 0;
  const PixelBuffer32 image =
      RenderFontPreview(FontPreviewRequest{font, 0, 100, 100, text}, 300, 64);
  const Pixel32 paper = image.At(0, 0);
  int rightmost = -1;
  for (std::int32_t y = 0; y < image.Height(); ++y) {
    for (std::int32_t x = 0; x < image.Width(); ++x) {
      if (image.At(x, y) != paper) {
        rightmost = std::max(rightmost, x);
      }
    }
  }
  return rightmost;
}

// A blank has no outline but moves the pen by its advance, as in a title.
TEST(FontPreviewTest, ABlankTakesItsAdvance) {
  SetEdgeType(0);
  const int joined = RightmostInk("JaneDoe");
  const int spaced = RightmostInk("Jane Doe");
  ASSERT_GT(joined, 0);
  // DejaVu Sans's space is about a third of its height (32 pixels) wide.
  EXPECT_GE(spaced - joined, 8);
  EXPECT_LE(spaced - joined, 12);
  EXPECT_EQ(RightmostInk("Jane   Doe") - spaced, 2 * (spaced - joined));
}

struct PreviewCase {
  const char* name;
  std::uint8_t charset;
  std::int32_t tilt;
  std::int32_t width;
  std::int32_t step;
  const char* text;
};

class FontPreviewImageTest : public ::testing::TestWithParam<PreviewCase> {};

TEST_P(FontPreviewImageTest, MatchesItsReviewedImage) {
  const PreviewCase& c = GetParam();
  SetEdgeType(0);
  LOGFONTA font;
  SetFaceName(font, "DejaVu Sans");
  font.lfHeight = -32;
  font.lfWeight = 400;
  font.lfCharSet = c.charset;
  const PixelBuffer32 image =
      RenderFontPreview(FontPreviewRequest{font, c.tilt, c.width, c.step, c.text}, 300, 64);
  EXPECT_TRUE(testing::MatchesGolden(std::string("font_preview_") + c.name, image.Pixels(),
                                     image.Width(), image.Height()));
}

INSTANTIATE_TEST_SUITE_P(
    Golden, FontPreviewImageTest,
    ::testing::Values(PreviewCase{"cyrillic", 204, 0, 100, 100, "AaGg\xD4\xF4\xDF\xFF"},
                      // Tilted, wide and spaced out; the space has no outline
                      // but moves the pen by its advance.
                      PreviewCase{"tilted_wide", 0, 20, 150, 130, "Wide Tilt"},
                      PreviewCase{"narrow_overlong", 0, -15, 50, 80, "0123456789abcdefghijklmnop"}),
    testing::CaseNameField());

LOGFONTA DejaVuSans(std::uint8_t charset, const char* face = "DejaVu Sans") {
  LOGFONTA font{};
  SetFaceName(font, face);
  font.lfHeight = -32;
  font.lfWeight = 400;
  font.lfCharSet = charset;
  return font;
}

std::string Utf8Of(std::u32string_view letters) {
  std::string text;
  for (const char32_t letter : letters) {
    AppendUtf8(text, letter);
  }
  return text;
}

PixelBuffer32 PreviewOfLetters(const LOGFONTA& font, std::u32string_view letters) {
  return RenderFontPreview(FontPreviewRequest{font, 0, 100, 100, {}, letters}, 300, 64);
}

// A text box's letters are drawn as the box writes them: each in the edited
// face's script that holds it. A Western font draws a Vietnamese name as
// the same face's code page 1258 font draws the box's codes of it, where it
// drew "Nguy" before; every script's letters as its font draws their codes.
TEST(FontPreviewLettersTest, EachLetterIsDrawnInTheScriptOfTheFaceThatHoldsIt) {
  SetEdgeType(0);
  const struct {
    const char* name;
    std::uint8_t charset;
    std::u32string letters;
    std::uint8_t holder;  // the script the box writes them in
    std::string codes;    // their codes there; the letters' own when empty
  } rows[] = {
      {"Vietnamese in a Western font", 0, U"Nguyễn Thị", 163, "Nguy\xEA\xDEn Thi\xF2"},
      {"Vietnamese decomposed in a Western font", 0, U"Nguye\u0302\u0303n Thi\u0323", 163,
       "Nguy\xEA\xDEn Thi\xF2"},
      {"Vietnamese", 163, U"Nguyễn Thị", 163, "Nguy\xEA\xDEn Thi\xF2"},
      {"Romanian in a Central European font", 238, U"Ştefan Ţuţu", 238, ""},
      {"Cyrillic", 204, U"Москва", 204, ""},
      {"Greek", 161, U"Αθήνα", 161, ""},
      {"Turkish", 162, U"İstanbul ğ", 162, ""},
      {"Western", 0, U"Çà et là", 0, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string codes =
        !row.codes.empty() ? row.codes
                           : Utf8ToCodePage(CodePageOfCharset(row.holder), Utf8Of(row.letters));
    const PixelBuffer32 expected =
        RenderFontPreview(FontPreviewRequest{DejaVuSans(row.holder), 0, 100, 100, codes}, 300, 64);
    const PixelBuffer32 drawn = PreviewOfLetters(DejaVuSans(row.charset), row.letters);
    EXPECT_TRUE(std::ranges::equal(drawn.Pixels(), expected.Pixels()));
    EXPECT_FALSE(std::ranges::equal(drawn.Pixels(), PreviewOfLetters(DejaVuSans(0), U"").Pixels()));
  }
  // Before, the Western font's code page ended the sample at its first
  // Vietnamese letter.
  const PixelBuffer32 cut =
      RenderFontPreview(FontPreviewRequest{DejaVuSans(0), 0, 100, 100, "Nguy"}, 300, 64);
  EXPECT_FALSE(
      std::ranges::equal(PreviewOfLetters(DejaVuSans(0), U"Nguyễn Thị").Pixels(), cut.Pixels()));
}

// Which pixels of an image are inked (not `paper`), cut to their bounds.
struct InkShape {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<bool> inked;
  bool operator==(const InkShape&) const = default;
};

InkShape InkShapeOf(const PixelBuffer32& image, Pixel32 paper) {
  const Rect ink = testing::InkBoundsOf(image, paper);
  InkShape shape{std::max(0, ink.Width()), std::max(0, ink.Height()), {}};
  for (std::int32_t y = ink.top; y < ink.bottom; ++y) {
    for (std::int32_t x = ink.left; x < ink.right; ++x) {
      shape.inked.push_back(image.At(x, y) != paper);
    }
  }
  return shape;
}

// The marks of a Western font's Vietnamese letters sit on their letters as
// a text box places them: over a circumflex, clear of it, under an i. The
// preview inks the pixels the box inks for the letter and its marks (a
// letter at a time: the box's cells are wider by what its effects reach).
TEST(FontPreviewLettersTest, MarksSitOnTheirLettersAsTheBoxPlacesThem) {
  SetEdgeType(0);
  const struct {
    std::u32string letters;
    std::string codes;  // the box's
  } rows[] = {
      {U"ễ", "\xEA\xDE"}, {U"ị", "i\xF2"},    {U"Ễ", "\xCA\xDE"},
      {U"ở", "\xF5\xD2"}, {U"Ặ", "\xC3\xF2"},
  };
  const Pixel32 paper = PreviewOfLetters(DejaVuSans(0), U"").At(0, 0);
  const FontRef vietnamese = TLFont::Acquire(DejaVuSans(163), 0, 100, 100);
  ASSERT_NE(vietnamese, nullptr);
  for (const auto& row : rows) {
    SCOPED_TRACE(Utf8Of(row.letters));
    const InkShape drawn = InkShapeOf(PreviewOfLetters(DejaVuSans(0), row.letters), paper);
    ASSERT_GT(drawn.width, 0);
    const PixelBuffer32 box = testing::DrawnTextBoxOf(row.codes, *vietnamese, 200);
    EXPECT_TRUE(drawn == InkShapeOf(box, kTransparentPixel));
  }
}

}  // namespace
}  // namespace captrix
