#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/text/text_reformat.h"
#include "engine/support/scratch_strings.h"
#include "tests/document/text/text_box_test_support.h"

namespace captrix {
namespace {

class TextEditingTest : public testing::TextBoxTest {};

TEST_F(TextEditingTest, DeletingAcrossThreeParagraphsLeavesOneWithTheCaretAtTheStart) {
  GObjectRef object = Box("abcd\nefgh\nijkl");
  TPageObject& box = Text(object);
  box.anchor = PointAt(box, 0, 2);
  box.end = PointAt(box, 2, 2);
  box.caret = box.end;
  const TextPoint start = box.anchor;

  TReformatData data;
  box.BeginReformat(data);
  box.DeleteSelection();
  data.selection = box.GetSelection();
  box.EndReformat(data, 0, false);

  EXPECT_EQ(Content(box), "abkl");
  EXPECT_EQ(box.caret, start);
  EXPECT_EQ(box.anchor, box.end) << "the selection is empty";
  EXPECT_TRUE(ui_.beeps.empty());
}

TEST_F(TextEditingTest, DeletingWithinOneParagraphKeepsItsFormat) {
  GObjectRef object = Box("abcdef\ngh");
  TPageObject& box = Text(object);
  Paragraph(box, 0).format.alignment = text_align::kRight;
  box.anchor = PointAt(box, 0, 1);
  box.end = PointAt(box, 0, 4);
  box.DeleteSelection();
  EXPECT_EQ(Content(box), "aef|gh");
  EXPECT_EQ(Paragraph(box, 0).format.alignment, text_align::kRight);
}

TEST_F(TextEditingTest, DeletingAnEmptySelectionOnlyBeeps) {
  GObjectRef object = Box("abc");
  TPageObject& box = Text(object);
  box.DeleteSelection();
  EXPECT_EQ(Content(box), "abc");
  EXPECT_EQ(ui_.beeps, (std::vector<unsigned>{kBeepExclamation}));
}

TEST_F(TextEditingTest, AnEditThatLosesTheCaretsParagraphBeepsOnceAndPutsTheCaretAtTheEnd) {
  GObjectRef object = Box("ab\ncd\nef");
  TPageObject& box = Text(object);
  box.caret = PointAt(box, 2, 1);
  box.anchor = PointAt(box, 1, 0);
  box.end = box.caret;
  TReformatData data;
  box.BeginReformat(data);
  // The third paragraph joins the second and is gone.
  TextPosition at{&Paragraph(box, 2), 0};
  box.Page().DeletePrev(at);
  box.EndReformat(data, 0, false);

  EXPECT_EQ(Content(box), "ab|cdef");
  EXPECT_EQ(ui_.beeps, (std::vector<unsigned>{kBeepExclamation}));
  EXPECT_EQ(box.caret, PointAt(box, 1, 4)) << "the end of the text";
  EXPECT_EQ(box.anchor, box.end) << "the selection collapsed";
}

TEST_F(TextEditingTest, FittingGrowsTheBoxUpToTheLimitAndNeverShrinksIt) {
  struct Case {
    std::int32_t height;
    std::int32_t limit;
    bool fit;
    std::int32_t bottom;
  };
  // Three paragraphs of 10 px in a box whose top is 30.
  const Case cases[] = {
      {15, 0, true, 60},     // grows to the text
      {15, 50, true, 50},    // but not past the limit
      {100, 0, true, 130},   // never shrinks
      {100, 50, true, 130},  // not even to the limit
      {15, 0, false, 45},    // without fitting the bottom stays
  };
  for (const Case& c : cases) {
    GObjectRef object = Box("ab\ncd\nef", 20, 30, 100, c.height);
    TReformatData data;
    Text(object).BeginReformat(data);
    EXPECT_EQ(Text(object).EndReformat(data, c.limit, c.fit), c.bottom)
        << "height " << c.height << ", limit " << c.limit << ", fit " << c.fit;
  }
}

TEST_F(TextEditingTest, AReflowRepaintsTheChangedLinesOnly) {
  GObjectRef object = Box("ab\ncd\nef");
  TPageObject& box = Text(object);
  box.caret = PointAt(box, 0, 2);
  TReformatData data;
  box.BeginReformat(data);
  const RecordedLines before = data.lines;
  Type(box, "x");
  data.selection = box.GetSelection();
  box.EndReformat(data, 0, false);

  // The first line grew by a letter; the others stayed where they were.
  Rect grown = before[0][0].rect;
  grown.right += 10;
  std::vector<Rect> invalid = data.invalid.Rects();
  const std::vector<Rect> expected = {before[0][0].rect, grown};
  std::sort(invalid.begin(), invalid.end(),
            [](const Rect& a, const Rect& b) { return a.right < b.right; });
  EXPECT_EQ(invalid, expected);
  EXPECT_EQ(box.caret, PointAt(box, 0, 3));
}

TEST_F(TextEditingTest, ASplitParagraphRepaintsItsLinesAndThoseThatMoved) {
  GObjectRef object = Box("abcd\nef");
  TPageObject& box = Text(object);
  box.caret = PointAt(box, 0, 2);
  TReformatData data;
  box.BeginReformat(data);
  Type(box, "\n");
  data.selection = box.GetSelection();
  box.EndReformat(data, 0, false);
  EXPECT_EQ(Content(box), "ab|cd|ef");
  // Old "abcd" and new "ab"; old "ef" and new "cd" in the second place
  // (the same rectangle, other letters); "ef" in the third place.
  EXPECT_EQ(data.invalid.Rects().size(), 5u);
}

TEST_F(TextEditingTest, BeginningWithASelectionRepaintsItsLines) {
  GObjectRef object = Box("ab\ncd\nef\ngh");
  TPageObject& box = Text(object);
  box.anchor = PointAt(box, 1, 1);
  box.end = PointAt(box, 2, 1);
  TReformatData data;
  box.BeginReformat(data);
  EXPECT_EQ(data.invalid.Rects(),
            (std::vector<Rect>{data.lines[1][0].rect, data.lines[2][0].rect}));
}

TEST_F(TextEditingTest, LinesBelowTheBoxAreNotRecorded) {
  GObjectRef object = Box("ab\ncd\nef", 20, 30, 100, 12);
  TReformatData data;
  Text(object).BeginReformat(data);
  // Baselines at 38 and 48 lie within the bottom edge 42 only for the
  // first; the second paragraph's top (40) does, its line does not.
  ASSERT_EQ(data.lines.size(), 2u);
  EXPECT_EQ(data.lines[0].size(), 1u);
  EXPECT_TRUE(data.lines[1].empty());
}

TEST_F(TextEditingTest, InvalidatingFromAnIndexTakesTheLinesFromThereOn) {
  // Ten letters a line: 25 letters make three lines.
  GObjectRef object = Box("abcdefghijabcdefghijabcde");
  TPageObject& box = Text(object);
  TReformatData data;
  box.BeginReformat(data);
  ASSERT_EQ(data.lines[0].size(), 3u);
  box.InvalidateFrom(data, Paragraph(box, 0), 12);
  EXPECT_EQ(data.invalid.Rects(),
            (std::vector<Rect>{data.lines[0][1].rect, data.lines[0][2].rect}));
}

TEST_F(TextEditingTest, SelectingAllAndAParagraph) {
  GObjectRef object = Box("ab\ncde\nf");
  TPageObject& box = Text(object);
  box.SelectAll();
  EXPECT_EQ(box.anchor, PointAt(box, 0, 0));
  EXPECT_EQ(box.end, PointAt(box, 2, 1));
  box.caret = PointAt(box, 1, 1);
  box.SelectParagraph();
  EXPECT_EQ(box.anchor, PointAt(box, 1, 0));
  EXPECT_EQ(box.end, PointAt(box, 1, 3));
}

TEST_F(TextEditingTest, TypingGoesOnInTheStyleOfTheCharacterBeforeTheCaret) {
  GObjectRef object = Box("ab\ncd");
  TPageObject& box = Text(object);
  const FontRef bold = Font("Fixed Advance Test", -10, 700);
  const EffectListRef red = List(effect_kind::kFillColor, 0x00FF0000);
  TLFont* plain = box.CurrentFont();
  TLNEffectList* plain_list = box.CurrentEffectList();
  box.anchor = PointAt(box, 0, 1);
  box.end = PointAt(box, 0, 2);
  box.SetSelectionFont(bold.get());
  box.SetEffectList(red.get());
  box.Page().Layout(100);
  box.anchor = box.end;

  struct Case {
    int paragraph;
    std::int32_t index;
    TLFont* font;
    TLNEffectList* list;
  };
  const Case cases[] = {
      {0, 2, bold.get(), red.get()},  // after "b"
      {0, 1, plain, plain_list},      // after "a"
      {0, 0, plain, plain_list},      // the start of the text: "a"
      {1, 0, bold.get(), red.get()},  // a paragraph's start: its own
  };
  Paragraph(box, 1).SetFont(bold.get());
  Paragraph(box, 1).SetEffects(red.get());
  for (const Case& c : cases) {
    box.caret = PointAt(box, c.paragraph, c.index);
    box.UpdateCaretStyle();
    EXPECT_EQ(box.CurrentFont(), c.font) << c.paragraph << ":" << c.index;
    EXPECT_EQ(box.CurrentEffectList(), c.list) << c.paragraph << ":" << c.index;
  }
}

TEST_F(TextEditingTest, TheSampleTextComesFromTheSelectionOrTheWholeText) {
  GObjectRef empty = Box("");
  EXPECT_STREQ(Text(empty).GetSampleText(), "AaZz\xC0\xE0\xDF\xFF");

  GObjectRef letters = Box("abcdefghij\nklmnopqrst");
  EXPECT_STREQ(Text(letters).GetSampleText(), "abcdefghij klmno");
  TPageObject& box = Text(letters);
  box.anchor = PointAt(box, 0, 8);
  box.end = PointAt(box, 1, 2);
  EXPECT_STREQ(box.GetSampleText(), "ij kl");
}

// The sample of a preview drawn in one font: the letters of the run the
// selection starts in, up to the first letter in another font, with the
// font of that run, whatever the caret's font; a box without text gives
// its typing font and the fixed sample.
TEST_F(TextEditingTest, TheSampleRunIsTheSelectionsFirstRunInItsFont) {
  GObjectRef object = Box("abcd\nef");
  TPageObject& box = Text(object);
  TLFont* plain = box.CurrentFont();
  const FontRef bold = Font("Fixed Advance Test", -10, 700);
  box.anchor = PointAt(box, 0, 2);
  box.end = PointAt(box, 1, 2);
  box.SetSelectionFont(bold.get());  // "cd" and "ef" bold, the caret after "f"
  box.Page().Layout(100);
  ASSERT_EQ(box.CurrentFont(), bold.get());
  struct Case {
    int from_paragraph;
    std::int32_t from;
    int to_paragraph;
    std::int32_t to;
    const char* text;
    TLFont* font;
  };
  const Case cases[] = {
      {0, 0, 1, 2, "ab", plain},          // selected forwards: the plain run only
      {1, 2, 0, 0, "ab", plain},          // backwards
      {0, 1, 0, 3, "b", plain},           // within the selection, up to "c"
      {0, 2, 1, 2, "cd ef", bold.get()},  // a break in one font goes on
      {0, 0, 0, 0, "ab", plain},          // nothing selected: the whole text's first run
  };
  for (const Case& c : cases) {
    box.anchor = PointAt(box, c.from_paragraph, c.from);
    box.end = PointAt(box, c.to_paragraph, c.to);
    const SampleRun run = box.GetSampleRun();
    EXPECT_STREQ(run.text, c.text) << c.text;
    EXPECT_EQ(run.font, c.font) << c.text;
  }

  GObjectRef empty = Box("");
  const SampleRun fallback = Text(empty).GetSampleRun();
  EXPECT_STREQ(fallback.text, "AaZz\xC0\xE0\xDF\xFF");
  EXPECT_EQ(fallback.font, Text(empty).CurrentFont());
}

TEST_F(TextEditingTest, AParagraphBreakInTheSampleShowsAsABlank) {
  const struct {
    const char* text;
    const char* sample;
  } cases[] = {
      {"END CREDITS\nDirector", "END CREDITS Dire"},
      {"ab\n\ncd", "ab  cd"},  // an empty paragraph: two breaks
      {"\nab\n", "ab"},        // none before the first character or after the last
      {"abcdefghijklmno\np", "abcdefghijklmno"},  // no room for the letter after it
      {"abcdefghijklmn\np", "abcdefghijklmn p"},
      {"\n\n", "AaZz\xC0\xE0\xDF\xFF"},  // no characters at all
  };
  for (const auto& c : cases) {
    GObjectRef object = Box(c.text);
    EXPECT_STREQ(Text(object).GetSampleText(), c.sample) << c.text;
  }
}

TEST_F(TextEditingTest, TheSampleTextKeepsDoubleByteCharactersWhole) {
  GObjectRef object = Box("abcdefghijklmno");
  TPageObject& box = Text(object);
  TextInserter inserter(box);  // at the start
  inserter.InsertChar(0x82A0);
  inserter.Finish();
  // 2 + 13 letters fill 15 bytes; the next letter makes 16.
  EXPECT_STREQ(box.GetSampleText(),
               "\x82\xA0"
               "abcdefghijklmn");
}

// The layout of the Part's way of inserting: one character at a time, each
// wrapping its paragraph.
void TypeOneByOne(TPageObject& box, std::string_view text) {
  TLPage& page = box.Page();
  TLParagraph* paragraph = page.Paragraphs().First();
  std::int32_t index = 0;
  for (const char c : text) {
    if (c == '\n') {
      paragraph = page.SplitParagraph(*paragraph, index);
      index = 0;
    } else {
      paragraph->InsertSymbols(static_cast<std::uint8_t>(c), 1, box.CurrentFont(),
                               box.CurrentEffectList(), index++, page.WrapWidth());
    }
  }
  page.Layout(page.layout_width);
}

std::string Layout(const TPageObject& box) {
  std::string layout;
  for (const TLParagraph* p = box.Page().Paragraphs().First(); p != nullptr; p = p->Next()) {
    layout += "p" + std::to_string(p->y) + "/" + std::to_string(p->height) + ":";
    for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
      layout += "[" + std::to_string(line->x) + "," + std::to_string(line->y) + "," +
                std::to_string(line->width) + "," + std::to_string(line->Symbols().Count());
      for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
        layout += " " + std::to_string(s->advance);
      }
      layout += "]";
    }
  }
  return layout;
}

TEST_F(TextEditingTest, InsertingLaysOutAsTypingOneCharacterAtATimeWould) {
  const std::string text =
      "The quick brown fox jumps over the lazy dog\n\nand a verylongwordthatdoesnotfit "
      "the line at all, then more words to wrap";
  for (const std::int32_t alignment : {text_align::kLeft, text_align::kJustify}) {
    GObjectRef typed = Box("");
    GObjectRef inserted = Box("");
    Paragraph(Text(typed), 0).format.alignment = alignment;
    Paragraph(Text(inserted), 0).format.alignment = alignment;
    TypeOneByOne(Text(typed), text);
    Type(Text(inserted), text);
    EXPECT_EQ(Layout(Text(inserted)), Layout(Text(typed))) << "alignment " << alignment;
    EXPECT_EQ(Text(inserted).caret, PointAt(Text(inserted), 2, 73));
  }
}

TEST_F(TextEditingTest, InsertingInTheMiddleKeepsTheRestAfterTheCaret) {
  GObjectRef object = Box("abcd\nef");
  TPageObject& box = Text(object);
  box.caret = PointAt(box, 0, 2);
  Type(box, "12\n34");
  EXPECT_EQ(Content(box), "ab12|34cd|ef");
  EXPECT_EQ(box.caret, PointAt(box, 1, 2));
}

}  // namespace
}  // namespace captrix
