#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "document/text/text_page.h"
#include "engine/masks/font.h"
#include "engine/masks/glyph_heap.h"
#include "engine/masks/unheld_masks.h"
#include "tests/document/text/widening_effects.h"
#include "tests/support/fixed_advance_font.h"
#include "tests/support/native_outline_writer.h"

namespace captrix {
namespace {

using testing::FixedAdvanceFonts;

// What a line shows: its characters (spaces as '_') and placement.
struct LineView {
  std::string text;
  std::int32_t x;
  std::int32_t y;
  std::int32_t width;
  bool operator==(const LineView&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const LineView& v) {
    return out << '"' << v.text << "\" x " << v.x << " y " << v.y << " width " << v.width;
  }
};

std::string TextOf(const TLString& line) {
  std::string text;
  for (const TLSymbol* s = line.Symbols().First(); s != nullptr; s = s->Next()) {
    text += s->IsSpace() ? '_' : static_cast<char>(s->Code());
  }
  return text;
}

std::vector<LineView> Lines(const TLParagraph& paragraph) {
  std::vector<LineView> lines;
  for (const TLString* line = paragraph.Lines().First(); line != nullptr; line = line->Next()) {
    lines.push_back({TextOf(*line), line->x, line->y, line->width});
  }
  return lines;
}

std::vector<std::int32_t> SpaceAdvances(const TLParagraph& paragraph) {
  std::vector<std::int32_t> advances;
  for (const TLString* line = paragraph.Lines().First(); line != nullptr; line = line->Next()) {
    for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
      if (s->IsSpace()) {
        advances.push_back(s->advance);
      }
    }
  }
  return advances;
}

// Text in the fixed-advance font with the empty effect list: each letter
// 10 px wide, each space 6 px; lines 10 px high with the baseline 8 px down.
class FixedFontTest : public ::testing::Test {
 protected:
  FixedFontTest()
      : font_(TLFont::Acquire(FixedAdvanceFonts::Request(), 0, 100, 100)),
        list_(TLNEffectList::AcquireEmpty()) {}

  // A paragraph holding `text` in one line, not yet wrapped.
  std::unique_ptr<TLParagraph> Paragraph(const std::string& text, ParagraphFormat format = {}) {
    auto paragraph = std::make_unique<TLParagraph>(font_.get(), list_.get());
    paragraph->format = format;
    if (!text.empty()) {
      auto line = std::make_unique<TLString>();
      for (char c : text) {
        line->Symbols().InsertAfter(
            std::make_unique<TLSymbol>(static_cast<std::uint16_t>(c), font_.get(), list_.get()),
            nullptr);
      }
      paragraph->Lines().InsertAfter(std::move(line), nullptr);
    }
    return paragraph;
  }

  // A page of the given paragraphs laid out to `width`.
  std::unique_ptr<TLPage> Page(const std::vector<std::string>& texts, std::int32_t width) {
    auto page = std::make_unique<TLPage>();
    for (const std::string& text : texts) {
      page->Paragraphs().InsertAfter(Paragraph(text), nullptr);
    }
    page->Layout(width);
    return page;
  }

  FixedAdvanceFonts fonts_;
  FontRef font_;
  EffectListRef list_;
};

ParagraphFormat Aligned(std::int32_t alignment) {
  ParagraphFormat format;
  format.alignment = alignment;
  return format;
}

struct WrapCase {
  const char* name;
  std::string text;
  ParagraphFormat format;
  std::int32_t width;
  std::vector<LineView> lines;
  std::int32_t height;
  friend std::ostream& operator<<(std::ostream& out, const WrapCase& c) { return out << c.name; }
};

class WrapTest : public FixedFontTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, BreaksAndPlacesTheLines) {
  const WrapCase& c = GetParam();
  auto paragraph = Paragraph(c.text, c.format);
  EXPECT_EQ(paragraph->Wrap(c.width), c.height);
  EXPECT_EQ(Lines(*paragraph), c.lines);
  EXPECT_EQ(paragraph->height, c.height);
  EXPECT_EQ(paragraph->width, 0);
}

ParagraphFormat Indented() {
  ParagraphFormat format;
  format.first_indent = 4;
  format.left_indent = 2;
  return format;
}

ParagraphFormat Spaced() {
  ParagraphFormat format;
  format.space_before = 3;
  format.space_after = 4;
  format.line_spacing = 150;
  return format;
}

ParagraphFormat CentredWithRightIndent() {
  ParagraphFormat format = Aligned(text_align::kCentre);
  format.right_indent = 5;
  return format;
}

INSTANTIATE_TEST_SUITE_P(
    FixedFont, WrapTest,
    ::testing::Values(
        // Breaks after the space before the word that does not fit; the
        // space stays at the line's end, 2 px wide.
        WrapCase{
            "BreakAfterSpace", "aaa bbb", {}, 50, {{"aaa_", 0, 8, 32}, {"bbb", 0, 18, 30}}, 20},
        // A space that does not fit breaks the line at itself.
        WrapCase{
            "SpaceBreaksAtItself", "aaa bbb", {}, 33, {{"aaa_", 0, 8, 32}, {"bbb", 0, 18, 30}}, 20},
        // A word longer than the room is split before the letter that does
        // not fit.
        WrapCase{"LongWordSplit",
                 "abcdefgh",
                 {},
                 35,
                 {{"abc", 0, 8, 30}, {"def", 0, 18, 30}, {"gh", 0, 28, 20}},
                 30},
        WrapCase{"FirstLineAndLeftIndents",
                 "aaa bbb",
                 Indented(),
                 50,
                 {{"aaa_", 4, 8, 32}, {"bbb", 2, 18, 30}},
                 20},
        WrapCase{"Centre", "aa", Aligned(text_align::kCentre), 50, {{"aa", 15, 8, 20}}, 10},
        // (50 - 5 - 20) / 2 = 12.5, truncated.
        WrapCase{"CentreTruncates", "aa", CentredWithRightIndent(), 50, {{"aa", 12, 8, 20}}, 10},
        WrapCase{"Right", "aa", Aligned(text_align::kRight), 50, {{"aa", 30, 8, 20}}, 10},
        // Line spacing 150: baselines (8 * 150 + 50) / 100 = 12 below the
        // running height, lines (10 * 150 + 50) / 100 = 15 apart.
        WrapCase{"LineSpacingAndSpaces",
                 "aaa bbb",
                 Spaced(),
                 50,
                 {{"aaa_", 0, 15, 32}, {"bbb", 0, 30, 30}},
                 37},
        // Justified: the 2 px of room go to the middle space; the line's
        // last symbol (the break space) and the last line are not stretched.
        WrapCase{"JustifyStretchesAllButTheLastLine",
                 "aa bb cc",
                 Aligned(text_align::kJustify),
                 50,
                 {{"aa_bb_", 0, 8, 50}, {"cc", 0, 18, 20}},
                 20},
        // Justified: an overflow of 7 px (less than half the 24 px of
        // spaces) keeps the word on the line, which is squeezed although
        // it is the last.
        WrapCase{"JustifySqueezesTheLastLine",
                 "a a a a b",
                 Aligned(text_align::kJustify),
                 67,
                 {{"a_a_a_a_b", 0, 8, 67}},
                 10},
        // The same text left aligned breaks before the last word.
        WrapCase{"LeftAlignedBreaksInstead",
                 "a a a a b",
                 {},
                 67,
                 {{"a_a_a_a_", 0, 8, 60}, {"b", 0, 18, 10}},
                 20}));

TEST_F(FixedFontTest, JustifyingSpreadsTheSpareRoomWithRounding) {
  auto paragraph = Paragraph("a a a a b", Aligned(text_align::kJustify));
  paragraph->Wrap(67);
  // -7 px over 4 spaces: shares (k * -7 - 2) / 4 less what came before.
  EXPECT_EQ(SpaceAdvances(*paragraph), (std::vector<std::int32_t>{4, 4, 5, 4}));
  // Wider again, the spaces get their natural width back before breaking.
  paragraph->Wrap(200);
  EXPECT_EQ(SpaceAdvances(*paragraph), (std::vector<std::int32_t>{6, 6, 6, 6}));
  EXPECT_EQ(Lines(*paragraph), (std::vector<LineView>{{"a_a_a_a_b", 0, 8, 74}}));

  auto stretched = Paragraph("aa bb cc dd", Aligned(text_align::kJustify));
  stretched->Wrap(45);
  EXPECT_EQ(Lines(*stretched), (std::vector<LineView>{{"aa_bb_", 0, 8, 45}, {"cc_dd", 0, 18, 45}}));
  stretched->Wrap(100);
  EXPECT_EQ(Lines(*stretched), (std::vector<LineView>{{"aa_bb_cc_dd", 0, 8, 98}}));
  EXPECT_EQ(SpaceAdvances(*stretched), (std::vector<std::int32_t>{6, 6, 6}));
}

TEST_F(FixedFontTest, AnEmptyParagraphIsOneLineOfItsFontHigh) {
  auto paragraph = Paragraph("", Spaced());
  // (10 * 150 + 50) / 100 + 3 + 4.
  EXPECT_EQ(paragraph->Wrap(5), 22);
  EXPECT_EQ(paragraph->width, 8);  // first indent + right indent + an average character
  EXPECT_EQ(paragraph->Wrap(60), 22);
  EXPECT_EQ(paragraph->width, 60);  // at least the wrap width
  EXPECT_EQ(paragraph->ink, Rect{});
  EXPECT_EQ(paragraph->SnapPoint(TextPoint{40, 40}), (TextPoint{0, 3 + 12}));
}

TEST_F(FixedFontTest, CharactersHoldTheirFontListAndGlyph) {
  TLFont* font = font_.get();
  const std::int32_t fonts_before = font->ReferenceCount();
  const std::int32_t lists_before = list_->ReferenceCount();
  {
    TLSymbol letter('a', font, list_.get());
    EXPECT_EQ(letter.advance, 10);
    EXPECT_EQ(letter.left_extent, 0);
    EXPECT_EQ(letter.ascent, 8);
    EXPECT_EQ(letter.descent, 2);
    EXPECT_EQ(font->ReferenceCount(), fonts_before + 1);
    EXPECT_EQ(list_->ReferenceCount(), lists_before + 1);
    EXPECT_EQ(font->GetGlyph('a', TLFont::kMetricsOnly)->use_count, 1);
    ASSERT_TRUE(font->GetGlyph('a', TLFont::kWithMask, list_->NeededExtent())->HasMask());
  }
  // The last holder gone, the glyph's mask goes back to the heap.
  EXPECT_EQ(font->GetGlyph('a', TLFont::kMetricsOnly)->use_count, 0);
  EXPECT_FALSE(font->PeekGlyphMask('a', list_->NeededExtent())->HasMask());
  EXPECT_EQ(font->ReferenceCount(), fonts_before);
  EXPECT_EQ(list_->ReferenceCount(), lists_before);
}

// A line's copy (undo makes one of every line an edit changes) holds each
// character's glyph again, the record the original holds, without a
// look-up; the copy gone, the glyphs are held as before.
TEST_F(FixedFontTest, ACopiedLineHoldsItsGlyphsWithoutALookUp) {
  const TLFont& font = *font_;
  const auto held = [&font](std::uint16_t code) {
    const std::lock_guard hold(GlyphCacheLock());
    return font.PeekGlyph(code)->use_count;
  };
  auto paragraph = Paragraph("abca");
  paragraph->Wrap(200);
  const TLString* line = std::as_const(*paragraph).Lines().First();
  ASSERT_NE(line, nullptr);
  const std::int32_t a_before = held('a');
  const std::int32_t b_before = held('b');
  ASSERT_GE(a_before, 2);
  const std::uint32_t look_ups_before = TLFont::UseCounter();
  std::unique_ptr<TLString> copy = line->Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(TLFont::UseCounter(), look_ups_before);
  EXPECT_EQ(TextOf(*copy), "abca");
  EXPECT_EQ(copy->width, line->width);
  EXPECT_EQ(held('a'), 2 * a_before);
  EXPECT_EQ(held('b'), 2 * b_before);
  copy.reset();
  EXPECT_EQ(held('a'), a_before);
  EXPECT_EQ(held('b'), b_before);
}

TEST_F(FixedFontTest, BatchRunsKeepTheMasksOfGlyphsNoCharacterHolds) {
  TLFont* font = font_.get();
  SetKeepUnheldGlyphMasks(true);
  {
    const TLSymbol letter('b', font, list_.get());
    ASSERT_TRUE(font->GetGlyph('b', TLFont::kWithMask, list_->NeededExtent())->HasMask());
  }
  // The next title's 'b' finds its mask built.
  EXPECT_EQ(font->GetGlyph('b', TLFont::kMetricsOnly)->use_count, 0);
  const MaskInfo* mask = font->PeekGlyphMask('b', list_->NeededExtent());
  EXPECT_TRUE(mask->HasMask());
  SetKeepUnheldGlyphMasks(false);
  // The full heap can still take it back.
  while (mask->HasMask() && TLFont::EvictOldestGlyph()) {
  }
  EXPECT_FALSE(mask->HasMask());
}

TEST_F(FixedFontTest, InsertingBeforeAnIndexAndAtTheEnd) {
  auto paragraph = Paragraph("");
  paragraph->InsertSymbols('b', 2, font_.get(), list_.get(), 0, 100);
  paragraph->InsertSymbols('a', 1, font_.get(), list_.get(), 0, 100);
  paragraph->InsertSymbols('c', 3, font_.get(), list_.get(), 99, 100);
  EXPECT_EQ(Lines(*paragraph), (std::vector<LineView>{{"abbccc", 0, 8, 60}}));
  EXPECT_EQ(paragraph->SymbolCount(), 6);
  EXPECT_EQ(paragraph->SymbolAtIndex(5)->Code(), 'c');
  EXPECT_EQ(paragraph->SymbolAtIndex(6), nullptr);
  paragraph->InsertSymbols(' ', 1, font_.get(), list_.get(), 3, 45);
  EXPECT_EQ(Lines(*paragraph), (std::vector<LineView>{{"abb_", 0, 8, 32}, {"ccc", 0, 18, 30}}));
}

TEST_F(FixedFontTest, WidthsOfParagraphsAndPages) {
  ParagraphFormat format = Indented();
  format.right_indent = 3;
  auto paragraph = Paragraph("aa bb", format);
  paragraph->Wrap(30);
  EXPECT_EQ(Lines(*paragraph), (std::vector<LineView>{{"aa_", 4, 8, 22}, {"bb", 2, 18, 20}}));
  EXPECT_EQ(paragraph->TextWidth(), 2 + 22 + 3);
  // The widest of an average character after the larger indent and each
  // letter after its indent, plus the right indent.
  EXPECT_EQ(paragraph->MinWidth(0), 3 + 14);

  auto page = Page({"aaaa", "a"}, 100);
  page->left_margin = 5;
  page->right_margin = 7;
  EXPECT_EQ(page->TextWidth(), 5 + 40 + 7);
  EXPECT_EQ(page->MinWidth(0), 5 + 10 + 7);
}

TEST_F(FixedFontTest, PageLayoutStacksParagraphsInsideTheMargins) {
  auto page = Page({"ab cd", "", "ef"}, 100);
  page->top_margin = 4;
  page->bottom_margin = 6;
  page->left_margin = 3;
  EXPECT_EQ(page->Layout(100), 4 + 10 + 10 + 10 + 6);
  const TLParagraph* first = page->Paragraphs().First();
  EXPECT_EQ(first->x, 3);
  EXPECT_EQ(first->y, 4);
  EXPECT_EQ(first->Next()->y, 14);
  EXPECT_EQ(first->Next()->Next()->y, 24);
  // The first character's ink starts at its cell; the letters reach 2 px
  // below the baseline.
  EXPECT_EQ(page->ink.left, 3);
  EXPECT_EQ(page->ink.bottom, 24 + 8 + 2);
  EXPECT_EQ(page->CalcHeight(), page->height);
}

// The page's ink is the union of its paragraphs' ink at their places, each
// step held within 32 bits, wherever the margins put the text: near 0, past
// 2^30 and at both ends of the 32-bit range.
TEST_F(FixedFontTest, PageInkIsTheParagraphsInkHeldWithin32Bits) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  const struct {
    std::int32_t left_margin;
    std::int32_t top_margin;
  } cases[] = {{3, 4},
               {(1 << 30) - 20, (1 << 30) - 15},
               {-(1 << 30) + 5, -(1 << 30) + 3},
               {kMax - 25, kMax - 12},
               {kMin + 2, kMin + 1},
               {kMin + 2, kMax - 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.left_margin << ", " << c.top_margin);
    auto page = Page({"ab cd", "", "ef", " "}, 100);
    page->left_margin = c.left_margin;
    page->top_margin = c.top_margin;
    page->Layout(100);
    Rect chain = kNoInk;
    for (const TLParagraph* p = page->Paragraphs().First(); p != nullptr; p = p->Next()) {
      chain = Union(chain, Offset(p->ink, p->x, p->y));
    }
    EXPECT_EQ(page->ink, chain);
    page->ink = Rect{};
    page->CalcHeight();
    EXPECT_EQ(page->ink, chain);
  }
}

// The caret on a page laid out 30 px wide: "ab cd" wraps into "ab_" and
// "cd" (baselines 8 and 18), then "ef" (baseline 28).
class CaretTest : public FixedFontTest {
 protected:
  CaretTest() : page_(Page({"ab cd", "ef"}, 30)) {}
  std::unique_ptr<TLPage> page_;
};

struct CaretCase {
  const char* name;
  TextPoint (*move)(const TLPage&, TextPoint);
  TextPoint from;
  TextPoint to;
  friend std::ostream& operator<<(std::ostream& out, const CaretCase& c) { return out << c.name; }
};

class CaretMoveTest : public CaretTest, public ::testing::WithParamInterface<CaretCase> {};

TEST_P(CaretMoveTest, Moves) {
  const CaretCase& c = GetParam();
  EXPECT_EQ(c.move(*page_, c.from), c.to);
}

INSTANTIATE_TEST_SUITE_P(
    FixedFont, CaretMoveTest,
    ::testing::Values(CaretCase{"RightWithinALine",
                                [](const TLPage& p, TextPoint at) { return p.CaretRight(at, 1); },
                                {0, 8},
                                {10, 8}},
                      // Line ends are no positions of their own within a paragraph.
                      CaretCase{"RightOverALineBreak",
                                [](const TLPage& p, TextPoint at) { return p.CaretRight(at, 1); },
                                {20, 8},
                                {0, 18}},
                      // The end of a paragraph counts as one position.
                      CaretCase{"RightAcrossAParagraphEnd",
                                [](const TLPage& p, TextPoint at) { return p.CaretRight(at, 1); },
                                {20, 18},
                                {0, 28}},
                      CaretCase{"RightManyAcrossParagraphs",
                                [](const TLPage& p, TextPoint at) { return p.CaretRight(at, 7); },
                                {0, 8},
                                {10, 28}},
                      CaretCase{"RightStopsAtTheEnd",
                                [](const TLPage& p, TextPoint at) { return p.CaretRight(at, 3); },
                                {10, 28},
                                {20, 28}},
                      CaretCase{"LeftAcrossAParagraphStart",
                                [](const TLPage& p, TextPoint at) { return p.CaretLeft(at, 1); },
                                {0, 28},
                                {20, 18}},
                      CaretCase{"LeftStopsAtTheStart",
                                [](const TLPage& p, TextPoint at) { return p.CaretLeft(at, 9); },
                                {10, 8},
                                {0, 8}},
                      CaretCase{"NextWord",
                                [](const TLPage& p, TextPoint at) { return p.NextWordPos(at); },
                                {0, 8},
                                {0, 18}},
                      // A paragraph break is no blank: "ef" starts no word.
                      CaretCase{"NextWordToTheEnd",
                                [](const TLPage& p, TextPoint at) { return p.NextWordPos(at); },
                                {0, 18},
                                {20, 28}},
                      CaretCase{"PrevWord",
                                [](const TLPage& p, TextPoint at) { return p.PrevWordPos(at); },
                                {20, 18},
                                {0, 18}},
                      CaretCase{"PrevWordToTheStart",
                                [](const TLPage& p, TextPoint at) { return p.PrevWordPos(at); },
                                {0, 18},
                                {0, 8}},
                      CaretCase{"PrevWordIntoThePreviousParagraph",
                                [](const TLPage& p, TextPoint at) { return p.PrevWordPos(at); },
                                {0, 28},
                                {20, 18}},
                      CaretCase{"DownWithinAParagraph",
                                [](const TLPage& p, TextPoint at) { return p.CaretDown(at, 1); },
                                {12, 8},
                                {10, 18}},
                      CaretCase{"DownIntoTheNextParagraph",
                                [](const TLPage& p, TextPoint at) { return p.CaretDown(at, 1); },
                                {10, 18},
                                {10, 28}},
                      CaretCase{"DownEndsInTheNextParagraph",
                                [](const TLPage& p, TextPoint at) { return p.CaretDown(at, 5); },
                                {5, 8},
                                {0, 28}},
                      CaretCase{"DownFromTheLastLine",
                                [](const TLPage& p, TextPoint at) { return p.CaretDown(at, 1); },
                                {13, 28},
                                {13, 28}},
                      CaretCase{"UpIntoThePreviousParagraph",
                                [](const TLPage& p, TextPoint at) { return p.CaretUp(at, 1); },
                                {10, 28},
                                {10, 18}},
                      CaretCase{"UpWithinAParagraph",
                                [](const TLPage& p, TextPoint at) { return p.CaretUp(at, 1); },
                                {20, 18},
                                {20, 8}},
                      CaretCase{"LineStart",
                                [](const TLPage& p, TextPoint at) { return p.LineStartPos(at); },
                                {15, 18},
                                {0, 18}},
                      CaretCase{"LineEnd",
                                [](const TLPage& p, TextPoint at) { return p.LineEndPos(at); },
                                {5, 8},
                                {22, 8}}));

// Up and down onto a shorter line: "abcd efg h" 40 px wide wraps into
// "abcd_" (42 px), "e_" (12 px) and "fghi" (40 px).
TEST_F(FixedFontTest, CaretUpAndDownStopAtTheEndOfAShorterLine) {
  const auto page = Page({"abcd e fghi"}, 40);
  ASSERT_EQ(Lines(*page->Paragraphs().First()),
            (std::vector<LineView>{{"abcd_", 0, 8, 42}, {"e_", 0, 18, 12}, {"fghi", 0, 28, 40}}));
  EXPECT_EQ(page->CaretDown(TextPoint{40, 8}, 1), (TextPoint{12, 18}));
  EXPECT_EQ(page->CaretUp(TextPoint{40, 28}, 1), (TextPoint{12, 18}));
  // Passing over the short line keeps the column.
  EXPECT_EQ(page->CaretDown(TextPoint{40, 8}, 2), (TextPoint{40, 28}));
  EXPECT_EQ(page->CaretUp(TextPoint{30, 28}, 2), (TextPoint{30, 8}));
}

TEST_F(CaretTest, SnappingAndIndexesMeetAtHalfACharacter) {
  const TLParagraph& first = *page_->Paragraphs().First();
  // Exactly half of 'b' left of the point: IndexAt passes it, SnapPoint
  // does not.
  EXPECT_EQ(first.IndexAt(TextPoint{15, 5}), 2);
  EXPECT_EQ(first.SnapPoint(TextPoint{15, 5}), (TextPoint{10, 8}));
  EXPECT_EQ(first.IndexAt(TextPoint{16, 5}), 2);
  EXPECT_EQ(first.SnapPoint(TextPoint{16, 5}), (TextPoint{20, 8}));
  EXPECT_EQ(first.IndexAt(TextPoint{3, 12}), 3);  // the second line
  EXPECT_EQ(first.CaretPoint(3), (TextPoint{0, 18}));
  EXPECT_EQ(first.CaretPoint(5), (TextPoint{20, 18}));
  EXPECT_EQ(first.CaretPoint(99), (TextPoint{20, 18}));
  EXPECT_EQ(page_->ParagraphAtY(19), page_->Paragraphs().First());
  EXPECT_EQ(page_->ParagraphAtY(20), page_->Paragraphs().Last());
  EXPECT_EQ(page_->ParagraphAtY(500), page_->Paragraphs().Last());
  page_->x = 100;
  page_->y = 50;
  EXPECT_EQ(page_->SnapToCaret(TextPoint{104, 79}), (TextPoint{100, 78}));
}

TEST_F(CaretTest, SplittingAndJoiningParagraphs) {
  TLParagraph* first = page_->Paragraphs().First();
  TLParagraph* added = page_->SplitParagraph(*first, 1);
  EXPECT_EQ(Lines(*first), (std::vector<LineView>{{"a", 0, 8, 10}}));
  EXPECT_EQ(Lines(*added), (std::vector<LineView>{{"b_", 0, 8, 12}, {"cd", 0, 18, 20}}));
  EXPECT_EQ(added->y, first->y + first->height);
  EXPECT_EQ(added->Next()->Lines().First()->Symbols().First()->Code(), 'e');

  // Joining at the end of "a" makes "ab cd" again: 20 px less in all.
  EXPECT_EQ(page_->DeleteNext(*first, 1), -10);
  EXPECT_EQ(Lines(*first), (std::vector<LineView>{{"ab_", 0, 8, 22}, {"cd", 0, 18, 20}}));

  // Deleting "c" and "d" takes the emptied line away before wrapping.
  page_->DeleteNext(*first, 3);
  TextPosition at{first, 4};
  page_->DeletePrev(at);
  EXPECT_EQ(at, (TextPosition{first, 3}));
  EXPECT_EQ(Lines(*first), (std::vector<LineView>{{"ab_", 0, 8, 26}}));

  // Back over the start of "ef": its text joins the paragraph before.
  TextPosition start{first->Next(), 0};
  EXPECT_EQ(page_->DeletePrev(start), 0);
  EXPECT_EQ(start, (TextPosition{first, 3}));
  EXPECT_EQ(Lines(*first), (std::vector<LineView>{{"ab_", 0, 8, 22}, {"ef", 0, 18, 20}}));
  EXPECT_EQ(page_->Paragraphs().Count(), 1u);
}

TEST_F(CaretTest, SplittingAtTheStartLeavesAnEmptyParagraph) {
  TLParagraph* first = page_->Paragraphs().First();
  TLParagraph* added = page_->SplitParagraph(*first, 0);
  EXPECT_TRUE(first->IsEmpty());
  EXPECT_EQ(first->height, 10);
  EXPECT_EQ(Lines(*added).size(), 2u);
  // At the end of an empty paragraph the next one's lines move up whole.
  EXPECT_EQ(page_->DeleteNext(*first, 0), -10);
  EXPECT_EQ(Lines(*first).size(), 2u);
  EXPECT_EQ(page_->Paragraphs().Count(), 2u);
}

TEST_F(CaretTest, AClonedPageIsItsOwn) {
  std::unique_ptr<TLPage> copy = page_->Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->height, page_->height);
  EXPECT_EQ(Lines(*copy->Paragraphs().First()), Lines(*page_->Paragraphs().First()));
  // Each character keeps its metrics as they stood.
  for (const TLParagraph *p = page_->Paragraphs().First(), *q = copy->Paragraphs().First();
       p != nullptr && q != nullptr; p = p->Next(), q = q->Next()) {
    for (std::int32_t i = 0; i < p->SymbolCount(); ++i) {
      const TLSymbol& a = *p->SymbolAtIndex(i);
      const TLSymbol& b = *q->SymbolAtIndex(i);
      EXPECT_EQ(std::tie(a.advance, a.left_extent, a.ascent, a.descent, a.ink),
                std::tie(b.advance, b.left_extent, b.ascent, b.descent, b.ink));
      EXPECT_EQ(a.Code(), b.Code());
      EXPECT_EQ(a.Font(), b.Font());
      EXPECT_EQ(a.Effects(), b.Effects());
    }
  }
  // The copy shares the characters until a side changes them: then that
  // side's paragraph takes characters of its own, and the other keeps its.
  const std::vector<LineView> kept = Lines(*page_->Paragraphs().First());
  TLParagraph& changed = *copy->Paragraphs().First();
  changed.InsertSymbols('z', 1, font_.get(), nullptr, 0, copy->WrapWidth());
  EXPECT_EQ(Lines(*page_->Paragraphs().First()), kept);
  EXPECT_NE(Lines(changed), kept);
  EXPECT_NE(std::as_const(changed).SymbolAtIndex(1), page_->Paragraphs().First()->SymbolAtIndex(0));
  const std::int32_t fonts = font_->ReferenceCount();
  page_.reset();
  // Its 2 paragraphs and the 5 characters of the first, which it alone held.
  EXPECT_EQ(font_->ReferenceCount(), fonts - 7);
  EXPECT_EQ(Lines(*copy->Paragraphs().Last()), (std::vector<LineView>{{"ef", 0, 8, 20}}));
}

// DejaVu Sans at 20 px, with Cyrillic in code page 1251.
class DejaVuTest : public ::testing::Test {
 protected:
  DejaVuTest() {
    LOGFONTA request;
    request.lfHeight = -20;
    request.lfWeight = 400;
    request.lfCharSet = kRussianCharset;
    std::strcpy(request.lfFaceName, "DejaVu Sans");
    font_ = TLFont::Acquire(request, 0, 100, 100);
    list_ = TLNEffectList::AcquireEmpty();
  }

  std::unique_ptr<TLParagraph> Paragraph(const std::vector<std::uint16_t>& codes,
                                         ParagraphFormat format = {}) {
    auto paragraph = std::make_unique<TLParagraph>(font_.get(), list_.get());
    paragraph->format = format;
    for (std::uint16_t code : codes) {
      paragraph->InsertSymbols(code, 1, font_.get(), list_.get(), 1000, 10000);
    }
    return paragraph;
  }

  FontRef font_;
  EffectListRef list_;
};

// "ТИТР Title" in code page 1251.
const std::vector<std::uint16_t> kTitle{0xD2, 0xC8, 0xD2, 0xD0, ' ', 'T', 'i', 't', 'l', 'e'};

TEST_F(DejaVuTest, CyrillicCodesFindTheirGlyphs) {
  ASSERT_TRUE(font_);
  auto paragraph = Paragraph(kTitle);
  const TLSymbol* te = paragraph->SymbolAtIndex(0);
  const MaskInfo* glyph = font_->GetGlyph(0xD2, TLFont::kMetricsOnly);
  EXPECT_NE(glyph, font_->DefaultGlyph());
  EXPECT_EQ(te->advance, glyph->advance + 2);
  // Cyrillic Te and Latin T are drawn alike in DejaVu Sans.
  EXPECT_EQ(te->advance, paragraph->SymbolAtIndex(5)->advance);
  EXPECT_GT(paragraph->SymbolAtIndex(1)->advance, paragraph->SymbolAtIndex(6)->advance);
}

TEST_F(DejaVuTest, WrapsAndCentresRealText) {
  ASSERT_TRUE(font_);
  auto paragraph = Paragraph(kTitle, Aligned(text_align::kCentre));
  std::int32_t first_word = 0;
  for (int i = 0; i < 4; ++i) {
    first_word += paragraph->SymbolAtIndex(i)->advance;
  }
  const std::int32_t width = first_word + 20;
  paragraph->Wrap(width);
  ASSERT_EQ(paragraph->Lines().Count(), 2u);
  const TLString& top = *paragraph->Lines().First();
  const TLString& bottom = *paragraph->Lines().Last();
  EXPECT_EQ(top.width, first_word + 2);  // the break space, 2 px
  EXPECT_EQ(top.x, (width - top.width) / 2);
  EXPECT_EQ(bottom.x, (width - bottom.width) / 2);
  EXPECT_EQ(top.y, font_->TextMetrics().tmAscent);
  EXPECT_EQ(bottom.y - top.y, font_->TextMetrics().tmAscent + font_->TextMetrics().tmDescent);
  EXPECT_LT(top.ink.top, 0);  // capitals reach above the baseline
}

// Up and down onto a shorter line in real text: "Title i Title" wraps into
// "Title_", "i_" and "Title"; the caret stops at the end of the short line.
TEST_F(DejaVuTest, CaretUpAndDownStopAtTheEndOfAShorterLine) {
  ASSERT_TRUE(font_);
  const std::vector<std::uint16_t> codes{'T', 'i', 't', 'l', 'e', ' ', 'i',
                                         ' ', 'T', 'i', 't', 'l', 'e'};
  TLPage page;
  TLParagraph* paragraph = page.Paragraphs().InsertAfter(Paragraph(codes), nullptr);
  std::int32_t word = 0;
  for (int i = 0; i < 5; ++i) {
    word += paragraph->SymbolAtIndex(i)->advance;
  }
  page.Layout(word + 1);
  ASSERT_EQ(paragraph->Lines().Count(), 3u);
  const TLString& top = *paragraph->Lines().First();
  const TLString& middle = *top.Next();
  const TLString& bottom = *paragraph->Lines().Last();
  ASSERT_LT(middle.width, top.width);
  const auto end_of = [&](const TLString& line) {
    return TextPoint{paragraph->x + line.x + line.width, paragraph->y + line.y};
  };
  EXPECT_EQ(page.CaretDown(end_of(top), 1), end_of(middle));
  EXPECT_EQ(page.CaretUp(end_of(bottom), 1), end_of(middle));
  EXPECT_EQ(page.CaretDown(end_of(top), 2), end_of(bottom));
}

// A font of boxes in code page 1258, each given as its outline's pixels
// (left, bottom, right, top; y upwards) and advance: small letters 7 px
// high, a capital 11, ê's circumflex up to 10, y's tail down to -3, and the
// combining tilde and dot below of the code page, which have no advance and
// lie left of their pen as real fonts draw them.
class MarkedBoxGlyphDevice final : public GlyphDevice {
 public:
  struct Box {
    int left;
    int bottom;
    int right;
    int top;
    std::int16_t advance;
  };

  explicit MarkedBoxGlyphDevice(const LOGFONTA& font) : font_(font) {}

  static const Box* BoxOf(std::uint16_t code) {
    static const std::map<std::uint16_t, Box> boxes = {
        {'u', {1, 0, 7, 7, 8}},      {'x', {1, 0, 7, 7, 8}},  {'U', {1, 0, 7, 11, 8}},
        {0xEA, {1, 0, 7, 10, 8}},    {'y', {1, -3, 7, 7, 8}}, {'w', {1, 0, 15, 7, 16}},
        {0xDE, {-6, 9, -2, 10, 0}},   // COMBINING TILDE
        {0xF2, {-5, -2, -3, -1, 0}},  // COMBINING DOT BELOW
    };
    const auto found = boxes.find(code);
    return found != boxes.end() ? &found->second : nullptr;
  }

  std::uint32_t GetGlyphOutline(std::uint16_t code, GLYPHMETRICS& metrics,
                                std::span<std::byte> buffer) override {
    const Box* box = BoxOf(code);
    if (box == nullptr) {
      metrics = GLYPHMETRICS{};
      return kGdiError;
    }
    metrics = GLYPHMETRICS{static_cast<std::uint32_t>(box->right - box->left),
                           static_cast<std::uint32_t>(box->top - box->bottom),
                           POINT{box->left, box->top}, box->advance, 0};
    const std::vector<std::byte> outline =
        testing::NativeOutlineWriter()
            .Polygon(box->left, box->bottom)
            .Curve(TT_PRIM_LINE,
                   {{box->left, box->top}, {box->right, box->top}, {box->right, box->bottom}})
            .Bytes();
    return testing::AnswerGlyphOutline(outline, buffer);
  }
  bool GetTextMetrics(TEXTMETRICA& metrics) override {
    metrics = TEXTMETRICA{};
    metrics.tmHeight = 16;
    metrics.tmAscent = 12;
    metrics.tmDescent = 4;
    metrics.tmAveCharWidth = 8;
    metrics.tmMaxCharWidth = 16;
    metrics.tmWeight = 400;
    metrics.tmCharSet = font_.lfCharSet;
    return true;
  }
  bool GetCharABCWidths(std::uint16_t first, std::uint16_t last, std::span<ABC> widths) override {
    if (last < first || widths.size() < static_cast<std::size_t>(last - first + 1)) {
      return false;
    }
    for (std::uint32_t code = first; code <= last; ++code) {
      const Box* box = BoxOf(static_cast<std::uint16_t>(code));
      widths[code - first] =
          box != nullptr ? ABC{box->left, static_cast<std::uint32_t>(box->right - box->left),
                               box->advance - box->right}
                         : ABC{0, 4, 0};
    }
    return true;
  }
  std::string GetTextFace() override { return font_.lfFaceName; }
  const LOGFONTA& LogicalFont() const override { return font_; }

 private:
  LOGFONTA font_;
};

// Combining marks take no room and sit over the letter they follow, with
// and without effects that widen every other character's cell.
class MarkPlacementTest : public ::testing::Test {
 protected:
  MarkPlacementTest() {
    InstallGlyphDeviceMaker([](const LOGFONTA& font) -> std::unique_ptr<GlyphDevice> {
      return std::make_unique<MarkedBoxGlyphDevice>(font);
    });
    LOGFONTA request{};
    request.lfHeight = -16;
    request.lfWeight = 400;
    request.lfCharSet = 163;
    std::strcpy(request.lfFaceName, "Marked Box Test");
    font_ = TLFont::Acquire(request, 0, 100, 100);
    plain_ = TLNEffectList::AcquireEmpty();
    widening_ = testing::CellWideningEffects();
  }
  ~MarkPlacementTest() override { InstallGlyphDeviceMaker(nullptr); }

  // A line of `codes` in the box font with `list`, measured.
  std::unique_ptr<TLString> Line(const std::vector<std::uint16_t>& codes, TLNEffectList* list) {
    auto line = std::make_unique<TLString>();
    for (const std::uint16_t code : codes) {
      line->Symbols().InsertAfter(std::make_unique<TLSymbol>(code, font_.get(), list),
                                  line->Symbols().Last());
    }
    line->CalcMetrics(0);
    return line;
  }

  // Where the outline of character `index` of `line` is drawn, in the
  // line's pixels (y downwards from the baseline).
  static Rect DrawnOutline(const TLString& line, int index) {
    std::int64_t cell = 0;
    const TLSymbol* s = line.Symbols().First();
    for (int i = 0; i < index; ++i) {
      cell += s->advance;
      s = s->Next();
    }
    const std::int64_t pen = cell + s->left_extent + s->mark_x;
    return Offset(s->Outline(), pen, s->mark_y);
  }

  FontRef font_;
  EffectListRef plain_;
  EffectListRef widening_;
};

TEST_F(MarkPlacementTest, AMarkTakesNoRoomAndSitsOverItsLetter) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> codes;
    int mark;  // the index of the mark looked at
    int base;
    std::int32_t rise;  // how far above its own place the mark is drawn
  };
  const Case cases[] = {
      {"tilde over a small letter", {'u', 0xDE, 'x'}, 1, 0, 0},
      {"tilde over a capital", {'U', 0xDE, 'x'}, 1, 0, 4},
      {"tilde over a circumflex", {0xEA, 0xDE, 'x'}, 1, 0, 3},
      {"dot below a small letter", {'u', 0xF2, 'x'}, 1, 0, 0},
      {"dot below a tail", {'y', 0xF2, 'x'}, 1, 0, -3},
      {"tilde over a wide letter", {'w', 0xDE}, 1, 0, 0},
      // A second mark above clears the first: the tilde's top (10) was
      // the small letters' top (7) raised by 3.
      {"two tildes", {'u', 0xDE, 0xDE}, 2, 0, 3},
      {"a tilde beside a dot", {'u', 0xF2, 0xDE}, 2, 0, 0},
  };
  for (TLNEffectList* list : {plain_.get(), widening_.get()}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (list == widening_.get() ? ", widened" : ""));
      std::vector<std::uint16_t> without_marks;
      for (const std::uint16_t code : c.codes) {
        if (code != 0xDE && code != 0xF2) {
          without_marks.push_back(code);
        }
      }
      const auto line = Line(c.codes, list);
      const auto bare = Line(without_marks, list);
      EXPECT_EQ(line->width, bare->width) << "the marks take no room";
      const Rect base = DrawnOutline(*line, c.base);
      const Rect mark = DrawnOutline(*line, c.mark);
      EXPECT_EQ(mark.left + mark.right, base.left + base.right) << "centred on the letter";
      const TLSymbol* s = line->Symbols().First();
      for (int i = 0; i < c.mark; ++i) {
        s = s->Next();
      }
      EXPECT_TRUE(s->IsMark());
      EXPECT_EQ(s->advance, 0);
      EXPECT_EQ(-s->mark_y, c.rise);
      // The line's ink holds the mark where it is drawn.
      const Rect ink = Offset(
          s->DrawnInk(),
          DrawnOutline(*line, c.mark).left - s->Outline().left - s->left_extent - s->mark_x, 0);
      EXPECT_EQ(Union(line->ink, ink), line->ink);
    }
  }
  // The widening list does widen every other cell.
  EXPECT_GT(Line({'u'}, widening_.get())->width, Line({'u'}, plain_.get())->width);
}

// A character measured as an equal one was is a mark, with its outline,
// as that one is.
TEST_F(MarkPlacementTest, ACharacterMeasuredLikeAMarkIsAMark) {
  TLSymbol mark(0xDE, font_.get(), plain_.get());
  TLSymbol moved('u', font_.get(), plain_.get());
  moved.SetFontAndCode(font_.get(), 0xDE);  // no new metrics yet
  TLSymbolMeasures measures;
  measures.Measure(mark);
  measures.Measure(moved);
  EXPECT_TRUE(moved.IsMark());
  EXPECT_EQ(moved.MarkClass(), 230);
  EXPECT_EQ(moved.Outline(), mark.Outline());
  EXPECT_EQ(moved.advance, 0);
}

// A mark that starts a line has no letter to sit over: it stays where its
// font draws it, in a cell of no width.
TEST_F(MarkPlacementTest, AMarkAtTheStartOfALineStaysInPlace) {
  const auto line = Line({0xDE, 'u'}, plain_.get());
  const TLSymbol& mark = *line->Symbols().First();
  EXPECT_TRUE(mark.IsMark());
  EXPECT_EQ(mark.advance, 0);
  EXPECT_EQ(mark.mark_x, 0);
  EXPECT_EQ(mark.mark_y, 0);
  EXPECT_EQ(line->width, Line({'u'}, plain_.get())->width);
}

// A line never breaks between a letter and its marks, not even where the
// letter alone is wider than the line.
TEST_F(MarkPlacementTest, AMarkStaysOnTheLineOfItsLetter) {
  TLParagraph paragraph(font_.get(), plain_.get());
  const std::uint16_t codes[] = {'w', 0xDE, 0xF2, 'u'};
  for (std::int32_t i = 0; i < 4; ++i) {
    paragraph.InsertSymbols(codes[i], 1, font_.get(), plain_.get(), i, 1000);
  }
  paragraph.Wrap(10);
  std::vector<std::size_t> counts;
  for (const TLString* line = paragraph.Lines().First(); line != nullptr; line = line->Next()) {
    counts.push_back(line->Symbols().Count());
  }
  EXPECT_EQ(counts, (std::vector<std::size_t>{3, 1}));
}

// A line holds the ink of its marks (the plain list paints 2 px around each
// outline) with a clear row above it: marks over a capital or over another
// mark raise its ascent, a dot below a tail lowers its descent; a line of
// letters alone keeps the font's 12 and 4.
TEST_F(MarkPlacementTest, ALineHoldsTheInkOfItsMarks) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> codes;
    std::int32_t ascent;
    std::int32_t descent;
  };
  const Case cases[] = {
      {"letters alone", {'U', 'y', 0xEA}, 12, 4},
      // The tilde's top is 10 above the baseline.
      {"a tilde over a small letter", {'u', 0xDE}, 13, 4},
      {"a tilde over a capital", {'U', 0xDE, 'x'}, 17, 4},
      {"two tildes over a capital", {'U', 0xDE, 0xDE}, 20, 4},
      // The dot's bottom is 2 below the baseline, 5 under the tail.
      {"a dot below a small letter", {'u', 0xF2}, 12, 4},
      {"a dot below a tail", {'y', 0xF2}, 12, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto line = Line(c.codes, plain_.get());
    EXPECT_EQ(line->ascent, c.ascent);
    EXPECT_EQ(line->descent, c.descent);
  }
}

}  // namespace
}  // namespace captrix
