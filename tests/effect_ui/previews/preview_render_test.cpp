#include "effect_ui/previews/preview_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "document/text/page_object.h"
#include "engine/masks/font.h"
#include "engine/raster/pixel_buffer.h"
#include "platform/fonts/glyph_device.h"
#include "tests/support/drawn_text_box.h"
#include "tests/support/fixed_advance_font.h"

namespace captrix {
namespace {

// One draw of a recording effect: its pass and the glyph's pen position.
struct DrawSeen {
  std::int32_t pass;
  std::int32_t x;
  std::int32_t y;
  bool operator==(const DrawSeen&) const = default;
};

// A fill that paints nothing and writes down every draw it is asked for.
class RecordingEffect final : public TLFillEffect {
 public:
  RecordingEffect(std::int32_t pass, std::vector<DrawSeen>& seen) : seen_(&seen) {
    SetPassNumber(pass);
  }
  std::unique_ptr<TLBaseEffect> Clone() const override {
    return std::make_unique<RecordingEffect>(PassNumber(), *seen_);
  }
  const char* GetCategory() const override { return "test"; }
  const char* GetDisplayName() const override { return "recording"; }
  void CreateDialog(WindowHandle, WindowHandle, int) override {}
  int LoadOldRecord(std::span<const std::uint8_t>) override { return 0; }
  void Draw(std::span<Pixel32>, const Rect&, const Rect&, const ReferenceRects&,
            std::int32_t centre_x, std::int32_t centre_y, const MaskInfo&) const override {
    seen_->push_back({PassNumber(), centre_x, centre_y});
  }

 private:
  std::vector<DrawSeen>* seen_;
};

EffectListRef RecordingList(const std::vector<std::int32_t>& passes, std::vector<DrawSeen>& seen) {
  EffectChain chain;
  for (const std::int32_t pass : passes) {
    chain.InsertAfter(std::make_unique<RecordingEffect>(pass, seen), nullptr);
  }
  return MakeRef<TLNEffectList>(std::move(chain));
}

class PreviewRenderTest : public ::testing::Test {
 protected:
  FontRef Font(std::uint8_t charset = 0) {
    LOGFONTA request = testing::FixedAdvanceFonts::Request();
    request.lfCharSet = charset;
    return TLFont::Acquire(request, 0, 100, 100);
  }

  testing::FixedAdvanceFonts fonts_;
  EffectListRef empty_ = TLNEffectList::AcquireEmpty();
};

TEST_F(PreviewRenderTest, TheBackgroundBlendFollowsItsFormula) {
  SetCheckerSize(4);
  SetGridColors(0x00102030, 0x00405060);
  struct Case {
    std::uint32_t background;
    Pixel32 pixel;
    Pixel32 expected;
  };
  // k = 255 - background transparency; t' = ((0x10000 - 256k) t) >> 16; each
  // byte gains (byte of the background x 256k x t) >> 24.
  const std::vector<Case> cases{
      // Opaque: nothing of the grid shows through.
      {0x00FF8000, kTransparentPixel, 0x00FD7F00},
      {0x00FF8000, 0x80000010, 0x007F3F10},
      {0x00FF8000, 0x00112233, 0x00112233},
  };
  for (const Case& c : cases) {
    std::vector<Pixel32> pixels{c.pixel};
    FinishPreview(pixels, Rect{0, 0, 1, 1}, c.background);
    EXPECT_EQ(pixels[0], c.expected) << std::hex << c.background << " " << c.pixel;
  }
  // Clear: the grid alone.
  std::vector<Pixel32> clear(8, kTransparentPixel);
  std::vector<Pixel32> grid = clear;
  FinishPreview(clear, Rect{0, 0, 8, 1}, 0xFF123456);
  CompositeOverBackground(grid, Rect{0, 0, 8, 1});
  EXPECT_EQ(clear, grid);
  // Half clear over the grid: both grid colours show, blended.
  std::vector<Pixel32> row(8, kTransparentPixel);
  FinishPreview(row, Rect{0, 0, 8, 1}, 0x80FFFFFF);
  EXPECT_NE(row[0], row[4]);
  for (const Pixel32 pixel : row) {
    EXPECT_EQ(pixel >> 24, 0u);
  }
  SetCheckerSize(8);
}

TEST_F(PreviewRenderTest, EveryPassAIsDrawnBeforeAnyPassB) {
  std::vector<DrawSeen> seen;
  const EffectListRef list = RecordingList({1, 0}, seen);  // B listed first
  const FontRef font = Font();
  const std::unique_ptr<TLString> line = MakeSampleLine("ab", *font, *list);
  ASSERT_NE(line, nullptr);
  PixelBuffer32 buffer(Rect{0, 0, 40, 20});
  RenderSampleLine(*line, *list, buffer.Pixels(), buffer.Bounds(), buffer.Bounds());
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].pass, 0);
  EXPECT_EQ(seen[1].pass, 0);
  EXPECT_EQ(seen[2].pass, 1);
  EXPECT_EQ(seen[3].pass, 1);
  EXPECT_LT(seen[0].x, seen[1].x);
  EXPECT_EQ(seen[2], (DrawSeen{1, seen[0].x, seen[0].y}));
  // Centred: baseline (20 - (8 + 2)) / 2 + 8.
  EXPECT_EQ(seen[0].y, 13);
}

TEST_F(PreviewRenderTest, BlanksAdvanceButAreNotPainted) {
  std::vector<DrawSeen> seen;
  const EffectListRef list = RecordingList({0}, seen);
  const FontRef font = Font();
  const std::unique_ptr<TLString> spaced = MakeSampleLine("a b", *font, *list);
  const std::unique_ptr<TLString> close = MakeSampleLine("ab", *font, *list);
  PixelBuffer32 buffer(Rect{0, 0, 60, 20});
  RenderSampleLine(*spaced, *list, buffer.Pixels(), buffer.Bounds(), buffer.Bounds());
  ASSERT_EQ(seen.size(), 2u);
  const std::int32_t spaced_gap = seen[1].x - seen[0].x;
  seen.clear();
  RenderSampleLine(*close, *list, buffer.Pixels(), buffer.Bounds(), buffer.Bounds());
  ASSERT_EQ(seen.size(), 2u);
  const std::int32_t close_gap = seen[1].x - seen[0].x;
  EXPECT_EQ(spaced_gap - close_gap, spaced->Symbols().First()->Next()->advance);
  EXPECT_GT(spaced_gap, close_gap);
}

TEST_F(PreviewRenderTest, CharactersLessThanHalfVisibleAreDropped) {
  // With the empty list every letter is 10 pixels wide.
  const FontRef font = Font();
  for (const auto& [width, kept] : std::initializer_list<std::pair<int, std::string>>{
           {35, "abcd"}, {34, "abc"}, {100, "abcdef"}, {4, ""}}) {
    const std::unique_ptr<TLString> line = MakeSampleLine("abcdef", *font, *empty_);
    TrimSampleLine(*line, width);
    EXPECT_EQ(SampleLineText(*line), kept) << width;
  }
  // A mark (a tilde of code page 1258) stays with the letter it is on.
  const FontRef vietnamese = Font(163);
  for (const auto& [width, kept] :
       std::initializer_list<std::pair<int, std::string>>{{19, "ab\xDE"}, {14, "a"}}) {
    const std::unique_ptr<TLString> line = MakeSampleLine(
        "ab\xDE"
        "cd",
        *vietnamese, *empty_);
    TrimSampleLine(*line, width);
    EXPECT_EQ(SampleLineText(*line), kept) << width;
  }
}

TEST_F(PreviewRenderTest, ADoubleByteCharacterIsOneSymbolAndTwoBytes) {
  const FontRef font = Font(134);  // code page 936
  const std::unique_ptr<TLString> line = MakeSampleLine(
      "a\xB0\xA1"
      "b",
      *font, *empty_);
  ASSERT_EQ(line->Symbols().Count(), 3u);
  EXPECT_EQ(line->Symbols().First()->Next()->Code(), 0xB0A1);
  EXPECT_EQ(SampleLineText(*line),
            "a\xB0\xA1"
            "b");
  // A lead byte at the end stands alone.
  const std::unique_ptr<TLString> lone = MakeSampleLine("a\xB0", *font, *empty_);
  ASSERT_EQ(lone->Symbols().Count(), 2u);
  EXPECT_EQ(lone->Symbols().First()->Next()->Code(), 0xB0);
  // Read back, a double-byte character is never cut at the limit.
  const std::unique_ptr<TLString> full =
      MakeSampleLine(std::string(79, 'x') + "\xB0\xA1", *font, *empty_);
  EXPECT_EQ(SampleLineText(*full), std::string(79, 'x'));
}

TEST_F(PreviewRenderTest, TheObjectPreviewDrawsTheShownListAndRestoresItsOwn) {
  std::vector<DrawSeen> seen;
  const EffectListRef shown = RecordingList({0}, seen);
  const GObjectRef shape = TGObject::Create(object_type::kRectangle, 100, 200, 140, 220);
  const TLNEffectList* own = shape->GetEffectList();
  PixelBuffer32 buffer(Rect{0, 0, 64, 32});
  RenderObjectSample(*shape, *shown, buffer.Pixels(), buffer.Bounds(), buffer.Bounds());
  EXPECT_EQ(shape->GetEffectList(), own);
  ASSERT_EQ(seen.size(), 1u);
  // Drawn centred: the view's middle lies on the object's middle.
  EXPECT_EQ(seen[0].x, shape->CentreX());
  EXPECT_EQ(seen[0].y, shape->CentreY());
}

// The painted part of a buffer: the pixels of its ink's bounds.
struct Ink {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<Pixel32> pixels;
  bool operator==(const Ink&) const = default;
};

Ink InkOf(const PixelBuffer32& buffer) {
  const Rect ink = testing::InkBoundsOf(buffer, kTransparentPixel);
  Ink cut;
  cut.width = std::max(0, ink.right - ink.left);
  cut.height = std::max(0, ink.bottom - ink.top);
  for (std::int32_t y = ink.top; y < ink.bottom; ++y) {
    for (std::int32_t x = ink.left; x < ink.right; ++x) {
      cut.pixels.push_back(buffer.At(x, y));
    }
  }
  return cut;
}

// With a real face: a Vietnamese sample line, letters and marks in code page
// 1258, draws each mark on its letter just as a text box draws that line.
TEST(SampleLineMarksTest, MarksSitOnTheirLettersAsInTheBox) {
  InstallGlyphDeviceMaker(nullptr);
  LOGFONTA request{};
  request.lfHeight = -24;
  request.lfWeight = 400;
  request.lfCharSet = 163;
  std::strncpy(request.lfFaceName, "DejaVu Sans", sizeof request.lfFaceName - 1);
  const FontRef font = TLFont::Acquire(request, 0, 100, 100);
  ASSERT_NE(font, nullptr);
  const EffectListRef empty = TLNEffectList::AcquireEmpty();
  // "Nguyễn Thị Minh": e circumflex and a tilde, i and a dot below.
  const std::string codes = "Nguy\xEA\xDEn Thi\xF2 Minh";

  const PixelBuffer32 drawn = testing::DrawnTextBoxOf(codes, *font, 400);

  const std::unique_ptr<TLString> line = MakeSampleLine(codes, *font, *empty);
  ASSERT_NE(line, nullptr);
  PixelBuffer32 sample(Rect{0, 0, 400, 80});
  RenderSampleLine(*line, *empty, sample.Pixels(), sample.Bounds(), sample.Bounds());
  const Ink ink = InkOf(sample);
  EXPECT_GT(ink.width, 100);
  EXPECT_TRUE(ink == InkOf(drawn)) << "the sample draws as the box does";
}

}  // namespace
}  // namespace captrix
