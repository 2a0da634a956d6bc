// Glyph masks from real fonts, checked against FreeType's own rendering and
// against the exact distance to the glyph's edges.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <gtest/gtest.h>

#include <ostream>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/masks/distance_builder.h"
#include "platform/fonts/glyph_device.h"
#include "tests/engine/masks/distance_oracle.h"

namespace captrix {
namespace {

std::string FontFile(const char* family) {
  FcInit();
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    file = reinterpret_cast<const char*>(path);
  }
  FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

// FreeType's antialiased rendering of one character, unhinted, moved by half
// a pixel so that each pixel's centre lies on a lattice point.
class FreeTypeRendering {
 public:
  FreeTypeRendering(const char* family, int ppem, char32_t character) {
    FT_Init_FreeType(&library_);
    const std::string file = FontFile(family);
    if (FT_New_Face(library_, file.c_str(), 0, &face_) != 0) {
      ADD_FAILURE() << "no font file for " << family;
      return;
    }
    FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(ppem));
    FT_Load_Char(face_, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP);
    FT_Outline_Translate(&face_->glyph->outline, 32, 32);
    FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_NORMAL);
  }
  ~FreeTypeRendering() {
    if (face_ != nullptr) {
      FT_Done_Face(face_);
    }
    FT_Done_FreeType(library_);
  }
  FreeTypeRendering(const FreeTypeRendering&) = delete;
  FreeTypeRendering& operator=(const FreeTypeRendering&) = delete;

  // Coverage (0 to 255) at lattice point (x, y), y upwards.
  int Coverage(std::int32_t x, std::int32_t y) const {
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    const std::int32_t column = x - face_->glyph->bitmap_left;
    const std::int32_t row = face_->glyph->bitmap_top - 1 - y;
    if (column < 0 || row < 0 || column >= static_cast<std::int32_t>(bitmap.width) ||
        row >= static_cast<std::int32_t>(bitmap.rows)) {
      return 0;
    }
    return bitmap.buffer[row * bitmap.pitch + column];
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

LOGFONTA FontAtPixelsPerEm(const char* face, std::int32_t ppem) {
  LOGFONTA font;
  font.lfHeight = -ppem;
  font.lfWeight = 400;
  font.lfCharSet = kRussianCharset;
  std::snprintf(font.lfFaceName, sizeof(font.lfFaceName), "%s", face);
  return font;
}

struct GlyphCase {
  std::uint16_t code;  // in code page 1251
  char32_t character;
};

void PrintTo(const GlyphCase& c, std::ostream* os) {
  *os << "code " << c.code;
}

class GlyphAgainstFreeTypeTest : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphAgainstFreeTypeTest, InsideAndOutsideAgreeWithFreeTypesRendering) {
  constexpr int kPixelsPerEm = 72;
  std::unique_ptr<GlyphDevice> device =
      CreateGlyphDevice(FontAtPixelsPerEm("DejaVu Sans", kPixelsPerEm));
  ASSERT_NE(device, nullptr);
  Symbol builder(Symbol::kInsideCap, 8, Symbol::kTolerance);
  ASSERT_TRUE(builder.RenderGlyph(*device, GetParam().code, kIdentityMatrix));
  std::vector<std::int16_t> mask(
      static_cast<std::size_t>(builder.MaskWidth() * builder.MaskHeight()));
  builder.ConvertToMask(mask);
  const FreeTypeRendering rendering("DejaVu Sans", kPixelsPerEm, GetParam().character);
  int compared = 0;
  int agreed = 0;
  int inside = 0;
  for (std::int32_t r = 0; r < builder.MaskHeight(); ++r) {
    for (std::int32_t c = 0; c < builder.MaskWidth(); ++c) {
      const std::int16_t value = mask[static_cast<std::size_t>(r * builder.MaskWidth() + c)];
      if (value == 0) {
        continue;  // within 1/64 pixel of the edge
      }
      const bool covered = rendering.Coverage(builder.Left() + 2 + c, builder.Top() - 3 - r) >= 128;
      ++compared;
      agreed += (value > 0) == covered ? 1 : 0;
      inside += value > 0 ? 1 : 0;
    }
  }
  EXPECT_GT(inside, 500);
  EXPECT_GE(agreed * 100, compared * 99) << agreed << " of " << compared;
}

INSTANTIATE_TEST_SUITE_P(Table, GlyphAgainstFreeTypeTest,
                         ::testing::Values(GlyphCase{'O', U'O'}, GlyphCase{'A', U'A'},
                                           GlyphCase{0xC6, U'\u0416'}),  // Ж
                         [](const auto& param) {
                           return "Code" + std::to_string(param.param.code);
                         });

// Outside, each cell measures the edge its neighbours handed it: nearly
// always the nearest one. A short edge of a flattened curve whose straddling
// lattice points all went to its neighbours hands itself to no outside cell;
// the few cells in its reach then measure the neighbouring edge, up to a
// few tenths of a pixel further. And edge lengths are those from before the
// outline was moved off the lattice, which brings a few far cells of short
// edges a little nearer.
TEST(GlyphMaskTest, OutsideDistancesMatchTheNearestSegment) {
  for (const char* face : {"DejaVu Sans", "Liberation Serif"}) {
    std::unique_ptr<GlyphDevice> device = CreateGlyphDevice(FontAtPixelsPerEm(face, 48));
    ASSERT_NE(device, nullptr);
    for (const int code : {int{'@'}, int{'g'}, int{'S'}, 0xC6}) {
      Symbol builder(Symbol::kInsideCap, 16, Symbol::kTolerance);
      ASSERT_TRUE(builder.RenderGlyph(*device, static_cast<std::uint16_t>(code), kIdentityMatrix));
      std::vector<std::int16_t> mask(
          static_cast<std::size_t>(builder.MaskWidth() * builder.MaskHeight()));
      builder.ConvertToMask(mask);
      const testing::DistanceOracle oracle(builder.Contours());
      int outside = 0;
      int within_one = 0;
      for (std::int32_t r = 0; r < builder.MaskHeight(); ++r) {
        for (std::int32_t c = 0; c < builder.MaskWidth(); ++c) {
          const double x = builder.Left() + 2 + c;
          const double y = builder.Top() - 3 - r;
          const int value = mask[static_cast<std::size_t>(r * builder.MaskWidth() + c)];
          if (oracle.Inside(x, y)) {
            ASSERT_GE(value, 0) << x << ", " << y;
          } else if (oracle.Distance(x, y) < 14) {
            const int expected = oracle.MaskValue(x, y);
            ++outside;
            within_one += std::abs(value - expected) <= 1 ? 1 : 0;
            ASSERT_LE(value, expected + 8) << face << " " << code << " at " << x << ", " << y;
            ASSERT_GE(value, expected - 8) << face << " " << code << " at " << x << ", " << y;
          }
        }
      }
      EXPECT_GT(outside, 1000);
      EXPECT_GE(within_one * 1000, outside * 995) << face << " " << code;
    }
  }
}

TEST(GlyphMaskTest, ASpaceIsABlankMaskWithTheUnscaledAdvance) {
  std::unique_ptr<GlyphDevice> device = CreateGlyphDevice(FontAtPixelsPerEm("DejaVu Sans", 48));
  ASSERT_NE(device, nullptr);
  const MAT2 wide{FIXED{0x8000, 1}, FIXED{0, 0}, FIXED{0, 0}, FIXED{0, 1}};
  Symbol builder(Symbol::kInsideCap, 8, Symbol::kTolerance);
  builder.RenderGlyphOrBlank(*device, ' ', wide);
  EXPECT_EQ(builder.Advance(), 15);
  ASSERT_EQ(builder.MaskWidth() * builder.MaskHeight(), 1);
  std::int16_t value = 0;
  builder.ConvertToMask(std::span(&value, 1));
  EXPECT_EQ(value, -8 * 32);

  GLYPHMETRICS metrics;
  device->GetGlyphOutline('x', metrics, {});
  ASSERT_TRUE(builder.RenderGlyph(*device, 'x', wide));
  EXPECT_EQ(builder.Advance(), metrics.gmCellIncX * 3 / 2);
}

}  // namespace
}  // namespace captrix
