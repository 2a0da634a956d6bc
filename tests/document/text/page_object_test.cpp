#include "document/text/page_object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/title_scene.h"
#include "engine/effects/constant_color_effects.h"
#include "tests/support/fixed_advance_font.h"
#include "tests/support/golden_image.h"

namespace captrix {
namespace {

using testing::FixedAdvanceFonts;

// Text boxes in the fixed-advance font (letters 10 px, spaces 6 px, lines
// 10 px with the baseline 8 px down, all with the empty effect list).
class PageObjectTest : public ::testing::Test {
 protected:
  PageObjectTest() {
    saved_defaults_ = DefaultTextFontSettings();
    DefaultTextFontSettings().font = FixedAdvanceFonts::Request();
  }
  ~PageObjectTest() override { DefaultTextFontSettings() = saved_defaults_; }

  // A text box at (left, top), 100 px wide, holding one paragraph per text.
  GObjectRef Box(const std::vector<std::string>& texts, std::int32_t left = 20,
                 std::int32_t top = 30, std::int32_t height = 100) {
    GObjectRef object =
        TGObject::Create(object_type::kTextBox, left, top, left + 100, top + height);
    auto& box = static_cast<TPageObject&>(*object);
    TLPage& page = box.Page();
    TLParagraph* paragraph = page.Paragraphs().First();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) {
        paragraph = page.SplitParagraph(*paragraph, paragraph->SymbolCount());
      }
      std::int32_t position = 0;
      for (char c : texts[i]) {
        paragraph->InsertSymbols(static_cast<std::uint16_t>(c), 1, box.CurrentFont(),
                                 box.GetEffectList(), position++, page.WrapWidth());
      }
    }
    page.Layout(100);
    return object;
  }

  static TPageObject& Text(const GObjectRef& object) { return static_cast<TPageObject&>(*object); }

  FixedAdvanceFonts fonts_;
  DefaultTextFont saved_defaults_;
};

TEST_F(PageObjectTest, TheFactoryMakesATextBoxWithItsPage) {
  GObjectRef object = TGObject::Create(object_type::kTextBox, 20, 30, 120, 80);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(&object->ClassId(), &classes::TPageObject);
  EXPECT_TRUE(object->IsA(classes::TGObject));
  EXPECT_FALSE(object->IsA(classes::TGraphObject));
  EXPECT_EQ(object->TypeCode(), object_type::kTextBox);
  TPageObject& box = Text(object);
  const TLPage& page = box.Page();
  EXPECT_EQ(page.x, 20);
  EXPECT_EQ(page.y, 30);
  EXPECT_EQ(page.layout_width, 100);
  EXPECT_EQ(page.height, 10);  // one empty paragraph, a line of its font
  ASSERT_EQ(page.Paragraphs().Count(), 1u);
  EXPECT_EQ(page.Paragraphs().First()->Font(), box.CurrentFont());
  EXPECT_EQ(page.Paragraphs().First()->Effects(), box.GetEffectList());
  EXPECT_EQ(box.caret, (TextPoint{20, 38}));  // the first caret position
  EXPECT_EQ(box.anchor, box.caret);
  EXPECT_EQ(box.end, box.caret);
}

TEST_F(PageObjectTest, WithoutAFontThereIsNoTextBox) {
  InstallGlyphDeviceMaker([](const LOGFONTA&) { return std::unique_ptr<GlyphDevice>(); });
  DefaultTextFontSettings().font.lfHeight = -11;  // a font not in the cache yet
  EXPECT_EQ(TGObject::Create(object_type::kTextBox, 0, 0, 100, 50), nullptr);
  EXPECT_EQ(TGObject::First(), nullptr);
}

TEST(PageObjectFontTest, AnAllZeroDefaultFontStillGivesAFont) {
  const DefaultTextFont saved = DefaultTextFontSettings();
  DefaultTextFontSettings() = DefaultTextFont{};
  GObjectRef object = TGObject::Create(object_type::kTextBox, 0, 0, 100, 50);
  DefaultTextFontSettings() = saved;
  ASSERT_NE(object, nullptr);
  EXPECT_NE(static_cast<TPageObject&>(*object).CurrentFont(), nullptr);
}

TEST_F(PageObjectTest, MovingCarriesThePageAndTheSelection) {
  GObjectRef object = Box({"ab cd"});
  TPageObject& box = Text(object);
  box.anchor = TextPoint{30, 38};
  box.end = TextPoint{50, 38};
  box.caret = box.end;
  box.MoveTo(25, 27);
  EXPECT_EQ(box.Rectangle(), (Rect{25, 27, 125, 127}));
  EXPECT_EQ(box.Page().x, 25);
  EXPECT_EQ(box.Page().y, 27);
  EXPECT_EQ(box.anchor, (TextPoint{35, 35}));
  EXPECT_EQ(box.end, (TextPoint{55, 35}));
  EXPECT_EQ(box.caret, (TextPoint{55, 35}));
  EXPECT_EQ(box.GetBounds(), (Rect{25 + box.Page().ink.left, 27 + box.Page().ink.top,
                                   25 + box.Page().ink.right, 27 + box.Page().ink.bottom}));
}

TEST_F(PageObjectTest, AnEmptySelectionIsTheWholeText) {
  GObjectRef object = Box({"ab", "cd"});
  const TextSelection selection = Text(object).GetSelection();
  EXPECT_FALSE(selection.backwards);
  EXPECT_EQ(selection.start_point, (TextPoint{20, 38}));
  EXPECT_EQ(selection.end_point, (TextPoint{40, 48}));
  EXPECT_EQ(selection.start.index, 0);
  EXPECT_EQ(selection.end.paragraph, Text(object).Page().Paragraphs().Last());
  EXPECT_EQ(selection.end.index, 2);
}

TEST_F(PageObjectTest, ABackwardSelectionIsOrdered) {
  GObjectRef object = Box({"ab cd"});
  TPageObject& box = Text(object);
  box.anchor = TextPoint{46, 38};
  box.end = TextPoint{30, 38};
  const TextSelection selection = box.GetSelection();
  EXPECT_TRUE(selection.backwards);
  EXPECT_EQ(selection.start.index, 1);
  EXPECT_EQ(selection.end.index, 3);

  TLParagraph* paragraph = box.Page().Paragraphs().First();
  box.SetSelection(true, TextPosition{paragraph, 4}, TextPosition{paragraph, 0},
                   TextPosition{paragraph, 5});
  EXPECT_EQ(box.caret, (TextPoint{56, 38}));
  EXPECT_EQ(box.end, (TextPoint{20, 38}));
  EXPECT_EQ(box.anchor, (TextPoint{66, 38}));
}

// The fonts of the characters, one letter per font: 'A' the box's first
// font, 'B' the second.
std::string FontsOf(const TLPage& page, const TLFont* first) {
  std::string fonts;
  for (const TLParagraph* p = page.Paragraphs().First(); p != nullptr; p = p->Next()) {
    if (!fonts.empty()) {
      fonts += '|';
    }
    fonts += p->Font() == first ? 'A' : 'B';
    fonts += ':';
    for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
      for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
        fonts += s->Font() == first ? 'A' : 'B';
      }
    }
  }
  return fonts;
}

TEST_F(PageObjectTest, AFontGoesToTheSelectionFromItsStart) {
  GObjectRef object = Box({"ab cd", "ef", "gh"});
  TPageObject& box = Text(object);
  TLFont* first = box.CurrentFont();
  LOGFONTA request = FixedAdvanceFonts::Request();
  request.lfWeight = 700;
  const FontRef second = TLFont::Acquire(request, 0, 100, 100);

  // From the middle of the first line (after "ab") to the middle of "gh".
  box.anchor = TextPoint{40, 38};
  box.end = TextPoint{30, 58};
  box.SetSelectionFont(second.get());
  // Each paragraph's own font becomes that of its first character.
  EXPECT_EQ(FontsOf(box.Page(), first), "A:AABBB|B:BB|B:BA");
  EXPECT_EQ(box.CurrentFont(), second.get());
  EXPECT_EQ(DefaultTextFontSettings().font.lfWeight, 700);

  // An empty selection gives the font to all text.
  box.anchor = box.end;
  box.SetSelectionFont(first);
  EXPECT_EQ(FontsOf(box.Page(), first), "A:AAAAA|A:AA|A:AA");
  box.SetSelectionFont(nullptr);
  EXPECT_EQ(box.CurrentFont(), first);
}

// Inserting no character into an empty paragraph leaves it without lines:
// it keeps the height of an empty paragraph and takes a font change.
TEST_F(PageObjectTest, InsertingNothingLeavesNoEmptyLine) {
  GObjectRef object = Box({""});
  TPageObject& box = Text(object);
  TLParagraph& paragraph = *box.Page().Paragraphs().First();
  const std::int32_t empty_height = paragraph.height;
  ASSERT_GT(empty_height, 0);
  paragraph.InsertSymbols('x', 0, box.CurrentFont(), box.GetEffectList(), 0,
                          box.Page().WrapWidth());
  EXPECT_TRUE(paragraph.Lines().IsEmpty());
  EXPECT_EQ(paragraph.height, empty_height);
  EXPECT_EQ(box.Page().Layout(100), box.Page().height);
  EXPECT_EQ(paragraph.height, empty_height);

  LOGFONTA request = FixedAdvanceFonts::Request();
  request.lfWeight = 700;
  const FontRef bold = TLFont::Acquire(request, 0, 100, 100);
  box.SetSelectionFont(bold.get());
  EXPECT_EQ(paragraph.Font(), bold.get());
}

TEST_F(PageObjectTest, EffectListsGoToTheSelection) {
  GObjectRef object = Box({"ab", "cd"});
  TPageObject& box = Text(object);
  TLNEffectList* empty = box.GetEffectList();
  EXPECT_EQ(box.GetEffectList(), empty);  // an empty selection: the current list

  EffectChain chain;
  auto grown = std::make_unique<TLFillColorEffect>();
  grown->SetOffset(2 * 32);
  chain.InsertAfter(std::move(grown), nullptr);
  EffectListRef fill = TLNEffectList::Intern(std::move(chain));
  box.anchor = TextPoint{30, 38};  // after "a"
  box.end = TextPoint{30, 48};     // after "c"
  box.SetEffectList(fill.get());
  const TLParagraph* first = box.Page().Paragraphs().First();
  const TLParagraph* second = first->Next();
  EXPECT_EQ(first->SymbolAtIndex(0)->Effects(), empty);
  EXPECT_EQ(first->SymbolAtIndex(1)->Effects(), fill.get());
  EXPECT_EQ(second->SymbolAtIndex(0)->Effects(), fill.get());
  EXPECT_EQ(second->SymbolAtIndex(1)->Effects(), empty);
  EXPECT_EQ(first->Effects(), empty);  // its first character's list
  EXPECT_EQ(second->Effects(), fill.get());
  // The fill grown by 2 px widens its characters by 2 px a side.
  EXPECT_EQ(first->SymbolAtIndex(1)->advance, 8 + 3 + 3);

  box.anchor = TextPoint{20, 48};  // selection starting before "c"
  EXPECT_EQ(box.GetEffectList(), fill.get());
}

TEST_F(PageObjectTest, ParagraphFormatsGoToTheCaretOrTheSelection) {
  GObjectRef object = Box({"ab", "cd", "ef"});
  TPageObject& box = Text(object);
  ParagraphFormat centred;
  centred.alignment = text_align::kCentre;
  box.caret = TextPoint{30, 48};
  box.SetParagraphFormat(&centred);
  std::vector<std::int32_t> alignments;
  for (const TLParagraph* p = box.Page().Paragraphs().First(); p != nullptr; p = p->Next()) {
    alignments.push_back(p->format.alignment);
  }
  EXPECT_EQ(alignments, (std::vector<std::int32_t>{0, 1, 0}));

  ParagraphFormat right;
  right.alignment = text_align::kRight;
  box.anchor = TextPoint{20, 38};
  box.end = TextPoint{20, 48};
  box.SetParagraphFormat(&right);
  box.SetParagraphFormat(nullptr);
  alignments.clear();
  for (const TLParagraph* p = box.Page().Paragraphs().First(); p != nullptr; p = p->Next()) {
    alignments.push_back(p->format.alignment);
  }
  EXPECT_EQ(alignments, (std::vector<std::int32_t>{2, 2, 0}));
}

TEST_F(PageObjectTest, ACloneHasAPageOfItsOwn) {
  GObjectRef object = Box({"ab", "cd"});
  TPageObject& box = Text(object);
  box.anchor = TextPoint{30, 38};
  GObjectRef copy = object->Clone();
  ASSERT_NE(copy, nullptr);
  TPageObject& twin = Text(copy);
  EXPECT_NE(&twin.Page(), &box.Page());
  EXPECT_EQ(twin.Page().height, box.Page().height);
  EXPECT_EQ(twin.Page().Paragraphs().Count(), 2u);
  EXPECT_EQ(twin.CurrentFont(), box.CurrentFont());
  EXPECT_EQ(twin.anchor, box.anchor);
  EXPECT_EQ(twin.caret, box.caret);
  box.Page().DeleteNext(*box.Page().Paragraphs().First(), 0);
  EXPECT_EQ(twin.Page().Paragraphs().First()->SymbolCount(), 2);
}

// Opaque pixels per row band of the buffer.
int PaintedIn(const PixelBuffer32& buffer, std::int32_t top, std::int32_t bottom) {
  int painted = 0;
  for (std::int32_t y = top; y < bottom; ++y) {
    for (std::int32_t x = buffer.Bounds().left; x < buffer.Bounds().right; ++x) {
      painted += buffer.At(x, y) != kTransparentPixel ? 1 : 0;
    }
  }
  return painted;
}

TEST_F(PageObjectTest, TextBelowTheBoxIsLeftOutButTheFirstLine) {
  // A box 5 px high still draws its first line; the second lies below.
  GObjectRef object = Box({"ab", "cd"}, 0, 0, 5);
  PixelBuffer32 buffer(Rect{0, 0, 100, 40});
  object->Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
  EXPECT_GT(PaintedIn(buffer, 0, 10), 0);
  EXPECT_EQ(PaintedIn(buffer, 10, 40), 0);

  // Only the first line of the first paragraph is kept: behind an empty
  // first paragraph, a line below the box is left out like any other.
  GObjectRef behind_empty = Box({"", "cd"}, 0, 0, 5);
  PixelBuffer32 none(Rect{0, 0, 100, 40});
  behind_empty->Draw(none.Pixels(), none.Bounds(), none.Bounds(), ReferenceRects{});
  EXPECT_EQ(PaintedIn(none, 0, 40), 0);

  GObjectRef tall = Box({"ab", "cd"}, 0, 0, 40);
  PixelBuffer32 all(Rect{0, 0, 100, 40});
  tall->Draw(all.Pixels(), all.Bounds(), all.Bounds(), ReferenceRects{});
  EXPECT_GT(PaintedIn(all, 10, 20), 0);
}

// The lines a box leaves out below its bottom are the ones Draw leaves
// out, and HiddenLineCount counts them: from the first line of a paragraph
// whose baseline lies below the box, the rest of that paragraph, even where
// a negative line spacing brings later lines back up. Lines are 10 px high
// with the baseline 8 px down; three words of eight letters wrap to three
// lines.
TEST_F(PageObjectTest, DrawAndTheHiddenLineCountLeaveOutTheSameLines) {
  const std::string three_lines = "abcdefgh abcdefgh abcdefgh";
  // The second paragraph 100 px down, each of its lines 9 px above the one
  // before: baselines 10 + 93, 84 and 75.
  ParagraphFormat rising;
  rising.space_before = 100;
  rising.line_spacing = -100;
  const struct {
    const char* what;
    std::vector<std::string> texts;
    std::int32_t height;
    std::optional<ParagraphFormat> second_format;
    std::vector<std::int32_t> drawn_baselines;
    std::int32_t hidden;
  } cases[] = {
      {"a box tall enough", {"ab", "cd"}, 40, {}, {8, 18}, 0},
      {"a paragraph below the box", {"ab", "cd"}, 5, {}, {8}, 1},
      {"the first line, however low the box", {"ab"}, 1, {}, {8}, 0},
      {"behind an empty first paragraph", {"", "cd"}, 5, {}, {}, 1},
      {"a wrapped paragraph's lines below the box", {three_lines}, 15, {}, {8}, 2},
      {"lines that rise back above the bottom", {"ab", three_lines}, 90, rising, {8}, 3},
      // The third paragraph starts at 10 + 100 - 3 * 9.
      {"the next paragraph above the bottom again",
       {"ab", three_lines, "cd"},
       95,
       rising,
       {8, 91},
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GObjectRef object = Box(c.texts, 0, 0, c.height);
    TPageObject& box = Text(object);
    if (c.second_format) {
      box.Page().Paragraphs().First()->Next()->format = *c.second_format;
      box.Page().Layout(100);
    }
    EXPECT_EQ(box.HiddenLineCount(), c.hidden);

    PixelBuffer32 buffer(Rect{0, 0, 100, 120});
    object->Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
    // Each drawn line paints within its band, and nothing else is painted.
    std::vector<bool> in_band(120, false);
    for (const std::int32_t baseline : c.drawn_baselines) {
      EXPECT_GT(PaintedIn(buffer, baseline - 8, baseline + 2), 0) << "line at " << baseline;
      std::fill(in_band.begin() + baseline - 8, in_band.begin() + baseline + 2, true);
    }
    for (std::int32_t y = 0; y < 120; ++y) {
      if (!in_band[static_cast<std::size_t>(y)]) {
        EXPECT_EQ(PaintedIn(buffer, y, y + 1), 0) << "row " << y;
      }
    }
  }
}

TEST_F(PageObjectTest, SpacesMoveThePenButAreNotDrawn) {
  GObjectRef object = Box({"a b"}, 0, 0);
  PixelBuffer32 buffer(Rect{0, 0, 40, 12});
  object->Draw(buffer.Pixels(), buffer.Bounds(), buffer.Bounds(), ReferenceRects{});
  // 'a' covers its box at x 1..7, the space x 10..16, 'b' 17..23: each
  // letter's box is 6 px wide.
  EXPECT_NE(buffer.At(4, 4), kTransparentPixel);
  EXPECT_EQ(buffer.At(13, 4), kTransparentPixel);
  EXPECT_NE(buffer.At(20, 4), kTransparentPixel);
}

TEST(TitleTest, TheBenchmarkTitleMatchesItsGolden) {
  const bench::TitleScene scene(false);
  ASSERT_TRUE(scene.IsReady());
  PixelBuffer32 frame(bench::kRegion);
  scene.Render(frame);
  EXPECT_TRUE(testing::MatchesGolden("title_text", frame.Pixels(), frame.Width(), frame.Height()));

  const bench::TitleScene banded(true);
  PixelBuffer32 banded_frame(bench::kRegion);
  banded.Render(banded_frame);
  EXPECT_TRUE(testing::MatchesGolden("title_on_band", banded_frame.Pixels(), banded_frame.Width(),
                                     banded_frame.Height()));
}

}  // namespace
}  // namespace captrix
