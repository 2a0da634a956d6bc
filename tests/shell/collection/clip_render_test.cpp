// A style's sample and its two images without widgets: the background-under
// and averaging steps by hand, the zoom factor, what a sample keeps of a
// text box, the grid behind transparent backgrounds, and reviewed images of
// text and shape samples.
#include "shell/collection/clip_render.h"

#include <gtest/gtest.h>

#include "document/objects/shape_objects.h"
#include "engine/effects/effect_tables.h"
#include "shell/collection/clip_sample.h"
#include "tests/shell/support/style_samples.h"
#include "tests/support/case_name.h"
#include "tests/support/golden_image.h"
#include "tests/support/recording_ui_hooks.h"

namespace captrix {
namespace {

using testing::EffectList;
using testing::EffectSpec;

TEST(ClipRenderTest, TheBackgroundGoesUnderTheTransparencyLeft) {
  // The top byte is transparency, 0xFF fully clear and 0x00 opaque, for pixels and background
  // alike. With k = 255 less the background's top byte, a pixel of transparency a becomes ((65536
  // - 256k) x a) >> 16, and each colour byte gains (255 x 256k x a) >> 24. A clear background
  // gives k = 0 and changes nothing.
  Pixel32 pixels[] = {0xFF000000, 0x00123456, 0x80204060};
  PutBackgroundUnder(pixels, 0x000000FF);  // opaque blue
  EXPECT_EQ(pixels[0], 0x000000FDu);       // blue gains (255 x 65280 x 255) >> 24 = 253
  EXPECT_EQ(pixels[1], 0x00123456u);       // opaque already
  // Half transparent: a' = (256 x 128) >> 16 = 0, blue + (255 x 65280 x 128) >> 24 = 127.
  EXPECT_EQ(pixels[2], 0x002040DFu);

  Pixel32 half[] = {0x80204060, 0xFF000000};
  PutBackgroundUnder(half, 0x80FFFFFF);  // white, k = 127
  // a' = ((65536 - 32512) x 128) >> 16 = 64; each byte gains
  // (255 x 32512 x 128) >> 24 = 63.
  EXPECT_EQ(half[0], 0x405F7F9Fu);
  // a' = (33024 x 255) >> 16 = 128; each byte gains (255 x 32512 x 255) >> 24 = 126.
  EXPECT_EQ(half[1], 0x807E7E7Eu);

  Pixel32 clear[] = {0xFF000000};
  PutBackgroundUnder(clear, 0xFF00FF00);  // a clear background leaves the pixel
  EXPECT_EQ(clear[0], 0xFF000000u);
}

TEST(ClipRenderTest, BlocksAreAveragedByteByByteAndTruncated) {
  // 4 x 4, rows bottom-up; each 2 x 2 block holds 0, 1, 2 and 3 in every
  // byte of its pixels, but for the last block.
  const Pixel32 source[16] = {
      0x00000000, 0x01010101, 0x00000000, 0x01010101,  //
      0x02020202, 0x03030303, 0x02020202, 0x03030303,  //
      0x00000000, 0x01010101, 0xFF0000FF, 0xFF0000FF,  //
      0x02020202, 0x03030303, 0xFF0000FF, 0xFE0100FF,  //
  };
  Pixel32 result[4] = {};
  // Width 4 in blocks of 2 gives a 2 x 2 result; each byte of a block is summed and divided by 4
  // on its own, and the remainder is dropped.
  AverageBlocks(source, 4, 2, result);
  EXPECT_EQ(result[0], 0x01010101u);  // 6 / 4
  EXPECT_EQ(result[1], 0x01010101u);
  EXPECT_EQ(result[2], 0x01010101u);
  EXPECT_EQ(result[3], 0xFE0000FFu);  // (3 x 255 + 254) / 4 = 254.75 and 1 / 4 = 0

  Pixel32 copy[16] = {};
  // A block of 1 averages each pixel with itself alone, so the output equals the source.
  AverageBlocks(source, 4, 1, copy);
  EXPECT_TRUE(std::equal(std::begin(source), std::end(source), std::begin(copy)));
}

// The factor is the larger side divided by 128 and rounded up, never below 1: 129 needs 2 blocks,
// 300 needs 3 and 385 needs 4.
TEST(ClipRenderTest, TheZoomFactorCoversTheLargerSideInBlocksOf128) {
  EXPECT_EQ(SampleZoom(0, 0), 1);  // an empty sample still shows at 1:1
  EXPECT_EQ(SampleZoom(-5, 3), 1);
  EXPECT_EQ(SampleZoom(128, 128), 1);
  EXPECT_EQ(SampleZoom(129, 10), 2);
  EXPECT_EQ(SampleZoom(300, 300), 3);
  EXPECT_EQ(SampleZoom(10, 385), 4);
}

class ClipSampleTest : public ::testing::Test {
 protected:
  // Each test starts with edge type 0 and gets the saved default text font back when it ends,
  // because some tests change that global setting.
  ClipSampleTest() : saved_(DefaultTextFontSettings()) { SetEdgeType(0); }
  ~ClipSampleTest() override { DefaultTextFontSettings() = saved_; }

  testing::RecordingUiHooks ui_;

 private:
  DefaultTextFont saved_;
};

TEST_F(ClipSampleTest, AShapeOf300PixelsShowsAtZoom3AndGivesItsMaskBack) {
  const EffectListRef list = EffectList({{effect_kind::kFillColor, 0x0000C000}});
  GObjectRef shape = testing::Shape(object_type::kRectangle, 300, 300, list.get());
  // 300 / 128 rounded up gives zoom 3. The sample is a separate object that shares the source's
  // effect list, and a shape reports font size 0.
  const GObjectRef sample = MakeClipSample(*shape);
  ASSERT_NE(sample, nullptr);
  EXPECT_NE(sample.get(), shape.get());
  EXPECT_EQ(sample->GetEffectList(), list.get());  // shared, not copied
  const ClipSamples samples = RenderClipSamples(*sample, 0x00FFFFFF);
  EXPECT_EQ(samples.zoom, 3);
  EXPECT_EQ(samples.font_size, 0);
  EXPECT_FALSE(static_cast<TGraphObject&>(*sample).Mask().HasMask());
  // The shape fills the middle of both images, opaque green.
  EXPECT_EQ(samples.large.At(64, 64) & 0xFFFF00FF, 0u);
  EXPECT_GE(samples.large.At(64, 64) >> 8, 0xBFu);
  // The small image's middle at (32, 32) matches the large image's middle at (64, 64).
  EXPECT_EQ(samples.small.At(32, 32), samples.large.At(64, 64));
}

TEST_F(ClipSampleTest, ATextStyleKeepsTheFirstCharacterWithItsFontListAndParagraph) {
  const EffectListRef list = EffectList({{effect_kind::kFillColor, 0x00C00000}});
  // Only 'H' of "Hello" is kept in the sample; the font, the effects, and the first paragraph's
  // centring and space before come along with it.
  GObjectRef text = testing::TextBox("Hello", testing::Font("DejaVu Sans", -32), list.get());
  auto& source = static_cast<TPageObject&>(*text);
  source.Page().Paragraphs().First()->format.alignment = text_align::kCentre;
  source.Page().Paragraphs().First()->format.space_before = 3;
  const GObjectRef sample = MakeClipSample(*text);
  ASSERT_NE(sample, nullptr);
  auto& box = static_cast<TPageObject&>(*sample);
  const TLParagraph* paragraph = box.Page().Paragraphs().First();
  ASSERT_NE(paragraph->Lines().First(), nullptr);
  const TLSymbol* symbol = paragraph->Lines().First()->Symbols().First();
  EXPECT_EQ(symbol->Code(), 'H');
  EXPECT_EQ(symbol->Next(), nullptr);
  EXPECT_EQ(symbol->Font(), source.CurrentFont());
  EXPECT_EQ(symbol->Effects(), list.get());
  EXPECT_EQ(box.CurrentFont(), source.CurrentFont());
  EXPECT_EQ(box.CurrentEffectList(), list.get());
  EXPECT_EQ(paragraph->format.alignment, text_align::kCentre);
  EXPECT_EQ(paragraph->format.space_before, 3);

  // The font sizes here and for the -20 font below, 24 for 32 and 15 for 20, are three quarters of
  // the pixel height. A sample that needed no mending reports repaired as false.
  const ClipSamples samples = RenderClipSamples(*sample, 0x00FFFFFF);
  EXPECT_EQ(samples.font_size, 24);  // 32 px
  EXPECT_EQ(samples.zoom, 1);
  EXPECT_FALSE(samples.repaired);
}

TEST_F(ClipSampleTest, AStyleOfATextBoxWithoutTextShowsTheFixedSamplesFirstCharacter) {
  const EffectListRef list = EffectList({{effect_kind::kFillColor, 0x00C00000}});
  GObjectRef empty = testing::TextBox("", testing::Font("DejaVu Sans", -32), list.get());
  // A box with no text still gives a sample, which shows 'A' instead of nothing.
  const GObjectRef sample = MakeClipSample(*empty);
  ASSERT_NE(sample, nullptr);
  const TLString* line =
      static_cast<TPageObject&>(*sample).Page().Paragraphs().First()->Lines().First();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Symbols().First()->Code(), 'A');
}

TEST_F(ClipSampleTest, ATextSampleWithoutALineIsGivenAZero) {
  DefaultTextFontSettings().font = testing::Font("DejaVu Sans", -20);
  // Rendered without MakeClipSample, the bare box has no line. Rendering gives it a '0', reports
  // repaired, and takes the size from the default font set just above.
  GObjectRef sample = TGObject::Create(object_type::kTextBox, 0, 0, 50, 30);
  const ClipSamples samples = RenderClipSamples(*sample, 0x00FFFFFF);
  EXPECT_TRUE(samples.repaired);
  EXPECT_EQ(samples.font_size, 15);
  const TLString* line =
      static_cast<TPageObject&>(*sample).Page().Paragraphs().First()->Lines().First();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->Symbols().First()->Code(), '0');
}

TEST_F(ClipSampleTest, ATransparentBackgroundLeavesTheGridAndAnOpaqueOneHidesIt) {
  LoadTransparencySettings();  // 8-pixel cells of white and light grey
  ASSERT_EQ(GetCheckerSize(), 8);
  const EffectListRef list = EffectList({{effect_kind::kFillColor, 0x00000080}});
  GObjectRef shape = testing::Shape(object_type::kOval, 20, 20, list.get());
  // Background 0xFF00FF00 has top byte 0xFF, so it is fully clear and the 8-pixel checker shows. x
  // 0 and 8 lie in different cells, 0 and 16 in the same one, and the cells are grey because their
  // second and low bytes agree.
  const ClipSamples clear = RenderClipSamples(*shape, 0xFF00FF00);
  // Neighbouring cells of the grid differ; no green shows.
  EXPECT_NE(clear.large.At(0, 0), clear.large.At(8, 0));
  EXPECT_EQ(clear.large.At(0, 0), clear.large.At(16, 0));
  EXPECT_NE(clear.small.At(0, 0), clear.small.At(8, 0));
  EXPECT_EQ((clear.large.At(0, 0) >> 8) & 0xFF, clear.large.At(0, 0) & 0xFF);
  // With an opaque green background the same corner is plain green. The value 0xFD comes from the
  // gain (255 x 65280 x 255) >> 24 = 253 under a fully clear pixel.
  const ClipSamples opaque = RenderClipSamples(*shape, 0x0000FF00);
  EXPECT_EQ(opaque.large.At(0, 0), opaque.large.At(8, 0));
  EXPECT_EQ(opaque.large.At(0, 0), 0x0000FD00u);
  EXPECT_EQ(opaque.small.At(0, 0), 0x0000FD00u);
}

TEST_F(ClipSampleTest, ASquareTooLargeToDrawShowsTheBackgroundAlone) {
  // The widest object with an outline around it: more than 64 blocks of
  // 128, a square of more than 2^26 pixels.
  const EffectListRef list = EffectList({{effect_kind::kOutline, 0x00000080, 400}});
  // An 8192-wide line is already 64 blocks of 128, and the outline pushes it past 64, so both
  // images hold only the background, its 0xFF byte turned into 0xFD as above.
  GObjectRef shape = testing::Shape(object_type::kHorizontalLine, 8192, 4, list.get());
  const ClipSamples samples = RenderClipSamples(*shape, 0x00FF0000);
  EXPECT_GT(samples.zoom, 64);
  EXPECT_EQ(samples.large.At(64, 64), 0x00FD0000u);
  EXPECT_EQ(samples.small.At(10, 50), 0x00FD0000u);
}

TEST_F(ClipSampleTest, NewStylesAreNumberedInTurn) {
  // The name counter is global across tests, so the test reads the current number and expects the
  // next one, zero-padded to three digits below 100.
  const std::string first = NextStyleName();
  ASSERT_EQ(first.substr(0, 5), "Style");
  const int number = std::stoi(first.substr(5));
  EXPECT_EQ(NextStyleName(),
            "Style" + std::string(number + 1 < 10 ? "00" : "0") + std::to_string(number + 1));
  const EffectListRef list = EffectList({});
  GObjectRef shape = testing::Shape(object_type::kRectangle, 10, 10, list.get());
  // An empty name draws a numbered name; a 200-character name is cut to 127 characters.
  EXPECT_EQ(MakeClipStyle(*shape, 0x00FFFFFF, "")->StyleName().substr(0, 5), "Style");
  EXPECT_EQ(MakeClipStyle(*shape, 0x00FFFFFF, std::string(200, 'n'))->StyleName().size(), 127u);
}

// One reviewed-image case: a text or a shape sample, and the background it is rendered on.
struct ImageCase {
  const char* name;
  bool text;
  std::uint32_t background;
};

class ClipSampleImageTest : public ClipSampleTest,
                            public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ClipSampleImageTest, BothImagesMatchTheirReviewedImages) {
  const ImageCase& c = GetParam();
  // The checker settings are loaded so that the shape's clear background, top byte 0xFF, renders a
  // fixed grid into its reviewed images.
  LoadTransparencySettings();
  GObjectRef object;
  if (c.text) {
    const EffectListRef list = EffectList({{effect_kind::kFillColor, 0x00E0A000},
                                           {effect_kind::kOutline, 0x00200060, 3 * 32},
                                           {effect_kind::kShadow, 0x00000000}});
    object = testing::TextBox("Gx", testing::Font("DejaVu Serif", -96, 700), list.get());
  } else {
    const EffectListRef list = EffectList(
        {{effect_kind::kFillColor, 0x0030A0F0}, {effect_kind::kGlow, 0x00F0F000, 12 * 32}});
    object = testing::Shape(object_type::kOval, 200, 120, list.get());
  }
  const GObjectRef sample = MakeClipSample(*object);
  ASSERT_NE(sample, nullptr);
  const ClipSamples samples = RenderClipSamples(*sample, c.background);
  // Each case is compared with two reviewed images, named clip_sample_ plus the case name plus
  // _large or _small.
  const std::string name = std::string("clip_sample_") + c.name;
  EXPECT_TRUE(
      testing::MatchesGolden(name + "_large", samples.large.Pixels(), kSampleSide, kSampleSide));
  EXPECT_TRUE(testing::MatchesGolden(name + "_small", samples.small.Pixels(), kSmallSampleSide,
                                     kSmallSampleSide));
}

INSTANTIATE_TEST_SUITE_P(Golden, ClipSampleImageTest,
                         ::testing::Values(ImageCase{"text", true, 0x00FFFFFF},
                                           ImageCase{"shape", false, 0xFF000000}),
                         testing::CaseNameField());

}  // namespace
}  // namespace captrix
