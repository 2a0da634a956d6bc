// Text boxes in older files: their page, paragraphs and runs of characters
// in the fonts and effect lists the file numbers.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "document/streams/effect_list_stream.h"
#include "engine/core/errors.h"
#include "tests/document/files/document_test_support.h"
#include "tests/document/files/older/older_fixtures.h"
#include "tests/document/files/older/older_test_support.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

using testing::ByteRun;
using testing::LiveItems;
using testing::RecordBytes;
using testing::WideRun;

// Builds a paragraph payload in this order: the font number record (3202), the effect list number
// record (3203), then the 3401 line block that wraps `line`. The defaults of 1 name a font and a
// list that the text file resolves, as every passing row shows. AParagraphOfFont0 and
// AParagraphOfAListTheFileHasNot pass 0 and 9 to make the load fail.
RecordBytes Paragraph(const RecordBytes& line, std::uint32_t font = 1, std::uint32_t list = 1) {
  return RecordBytes().Int(3202, font).Int(3203, list).Block(3401, line);
}

// Puts one paragraph on a page. A 5102 record of four zero words comes ahead of the 3201 paragraph
// block; MarginsReadLeftTopRightBottom reads those four words as the left, top, right and bottom
// margins.
RecordBytes PageOf(const RecordBytes& paragraph) {
  return RecordBytes().Ints(5102, {0, 0, 0, 0}).Block(3201, paragraph);
}

// A run of font 1 and list 1 holding `count` code bytes 'a', 'b', ...
RecordBytes RunOfBytes(std::uint32_t tag, std::size_t count) {
  // Every run payload starts with two 32-bit words, the font number and then the list number,
  // before any code bytes. This helper fixes both at 1, which the text file resolves.
  RecordBytes payload = RecordBytes().U32(1).U32(1);
  for (std::size_t i = 0; i < count; ++i) {
    // For tag 3403 each odd byte is zero, so every pair of bytes forms one little-endian 16-bit
    // character. The letter steps at every second byte: count 5 gives a,0,b,0,c, and a reader that
    // drops the odd last byte gets "ab". For 3402, i / 2 still halves the index, so each letter is
    // written twice. Past 52 bytes the letters wrap back to 'a'.
    payload.Byte(static_cast<std::uint8_t>(tag == 3403 && i % 2 == 1 ? 0 : 'a' + i / 2 % 26));
  }
  return RecordBytes().Block(tag, payload);
}

// One parameter row holds the case name, the whole region file, the error code the load must
// return and the text expected in the first text box. The text is compared only when the error is
// 0.
struct TextCase {
  const char* name;
  RecordBytes file;
  int error;
  std::u16string text;  // what the box holds when it reads
};

class OlderTextTest : public testing::OlderFileTest,
                      public ::testing::WithParamInterface<TextCase> {};

TEST_P(OlderTextTest, ReadsItsCharactersOrFails) {
  // The live items are counted before the region exists, and they are counted again after the
  // inner scope ends. This shows that a load, whether it passes or fails, leaves nothing alive
  // once the region is destroyed.
  const LiveItems before = LiveItems::Count();
  {
    RegionModel region(640, 480);
    // ASSERT ends the case on a wrong error code, so a text box is never looked for after a load
    // that was meant to fail.
    ASSERT_EQ(testing::LoadRegionBytes(GetParam().file, region), GetParam().error);
    if (GetParam().error == 0) {
      const TPageObject* box = testing::FirstTextBox(region);
      ASSERT_NE(box, nullptr);
      EXPECT_EQ(testing::TextOf(*box), GetParam().text);
    }
  }
  EXPECT_EQ(LiveItems::Count(), before);
}

// Every row except NoPage is built through this helper, so between those rows only the page bytes
// differ.
RecordBytes TextFile(const RecordBytes& page) {
  return testing::RegionFileWithText(page);
}

// The rows pair each malformed page detail with kBadFormat and each accepted one with the text
// read back. The malformed details are: a box object with no page, a code run past 512 bytes, a
// byte run of 257, unknown or zero font and list numbers, a 12-byte margins record, and a run
// header that claims 200 bytes inside a line too short to hold them. The accepted ones include a
// byte 0xE0 read as the unsigned code U+00E0, an empty run ahead of a filled one, repeated font
// and list records, and margins at the extremes of their range.
INSTANTIATE_TEST_SUITE_P(
    Pages, OlderTextTest,
    ::testing::
        Values(TextCase{"TwoParagraphs", TextFile(testing::FixturePage()), 0, u"Hi\u00E0|ok"},
               TextCase{
                   "NoPage",
                   testing::RegionFileWithObjects({testing::ObjectItem(1, 1, {0, 0, 100, 100}, 9301,
                                                                       RecordBytes().Ints(5002,
                                                                                          {0, 0}))},
                                                  {1}),
                   Errors::kBadFormat, u""},
               TextCase{"NineCodeBytesAreFourCharacters",
                        TextFile(PageOf(Paragraph(RecordBytes().Block(
                            3403,
                            RecordBytes()
                                .U32(1)
                                .U32(1)
                                .Raw(std::string_view("a\0b\0c\0d\0e", 9)))))),
                        0, u"abcd"},
               TextCase{"ARunOf512CodeBytes", TextFile(PageOf(Paragraph(RunOfBytes(3403, 512)))), 0,
                        [] {
                          // Builds the expected text for 512 code bytes: 256 two-byte characters
                          // that cycle from 'a' to 'z', just as RunOfBytes writes them.
                          std::u16string text;
                          for (int i = 0; i < 256; ++i) {
                            text += static_cast<char16_t>('a' + i % 26);
                          }
                          return text;
                        }()},
               TextCase{"ARunOf513CodeBytes", TextFile(PageOf(Paragraph(RunOfBytes(3403, 513)))),
                        Errors::kBadFormat, u""},
               TextCase{"AByteRunOf257", TextFile(PageOf(Paragraph(RunOfBytes(3402, 257)))),
                        Errors::kBadFormat, u""},
               TextCase{"AByteIsAnUnsignedCode", TextFile(PageOf(Paragraph(ByteRun(1, 1, "\xE0")))),
                        0, u"\u00E0"},
               TextCase{"ARunWithoutCodes",
                        TextFile(PageOf(Paragraph(
                            RecordBytes().Raw(WideRun(1, 1, u"")).Raw(WideRun(1, 1, u"x"))))),
                        0, u"x"},
               TextCase{"TwiceAFontAndAList",
                        TextFile(PageOf(
                            RecordBytes().Int(3202, 1).Int(3202, 2).Int(3203, 1).Int(3203, 2).Block(
                                3401, WideRun(1, 1, u"x")))),
                        0, u"x"},
               TextCase{"ARunOfAFontTheFileHasNot",
                        TextFile(PageOf(Paragraph(WideRun(3, 1, u"x")))), Errors::kBadFormat, u""},
               TextCase{"ARunOfListNumber0", TextFile(PageOf(Paragraph(WideRun(1, 0, u"x")))),
                        Errors::kBadFormat, u""},
               TextCase{"AParagraphOfAListTheFileHasNot",
                        TextFile(PageOf(Paragraph(WideRun(1, 1, u"x"), 1, 9))), Errors::kBadFormat,
                        u""},
               TextCase{"AParagraphOfFont0", TextFile(PageOf(Paragraph(WideRun(1, 1, u"x"), 0, 1))),
                        Errors::kBadFormat, u""},
               TextCase{"MarginsAtTheEndsOfTheirRange",
                        TextFile(RecordBytes()
                                     .Ints(5102, {0x80000003, 0x80000000, 0x7FFFFFFF, 0x7FFFFFFF})
                                     .Block(3201, Paragraph(WideRun(1, 1, u"x")))),
                        0, u"x"},
               TextCase{"MarginsOf12Bytes",
                        TextFile(RecordBytes()
                                     .Ints(5102, {1, 2, 3})
                                     .Block(3201, Paragraph(WideRun(1, 1, u"x")))),
                        Errors::kBadFormat, u""},
               TextCase{"ARunLongerThanItsLine",
                        TextFile(PageOf(RecordBytes().Int(3202, 1).Block(
                            3401, RecordBytes().Header(3403, 200)))),
                        Errors::kBadFormat, u""}),
    testing::CaseNameField());

// A plain fixture for the single tests that follow; it carries no parameter rows.
class OlderTextBoxTest : public testing::OlderFileTest {};

TEST_F(OlderTextBoxTest, FormatsFontsAndListsComeAsNumbered) {
  // The fonts are acquired before loading. The checks below compare pointers, so they pass only if
  // loading hands out these same font objects for the same face, height and weight.
  const FontRef sans = testing::TestFont("DejaVu Sans", -20, 400);
  const FontRef serif = testing::TestFont("Liberation Serif", -24, 400);
  RegionModel region(640, 480);
  ASSERT_EQ(testing::LoadRegionBytes(TextFile(testing::FixturePage()), region), 0);
  const TPageObject* box = testing::FirstTextBox(region);
  ASSERT_NE(box, nullptr);
  const TLParagraph* first = box->Page().Paragraphs().First();
  // The fixture's first paragraph format is compared whole, field by field, against the values the
  // page records hold.
  EXPECT_EQ(first->format, (ParagraphFormat{text_align::kCentre, 6, 7, 5, 1, 2, 150}));
  EXPECT_EQ(first->Font(), sans.get());
  // The third character carries its own run's font and effect list, and these differ from the
  // paragraph's. This shows that runs set fonts and lists per character, whatever the paragraph
  // record says.
  EXPECT_EQ(first->SymbolAtIndex(2)->Font(), serif.get());
  EXPECT_NE(first->SymbolAtIndex(2)->Effects(), first->Effects());
  // The second paragraph gets its own font from its own records, not from the first paragraph.
  EXPECT_EQ(first->Next()->Font(), serif.get());
}

TEST_F(OlderTextBoxTest, MarginsReadLeftTopRightBottom) {
  RegionModel region(640, 480);
  ASSERT_EQ(
      testing::LoadRegionBytes(
          TextFile(
              RecordBytes().Ints(5102, {4, 8, 12, 16}).Block(3201, Paragraph(WideRun(1, 1, u"x")))),
          region),
      0);
  const TLPage& page = testing::FirstTextBox(region)->Page();
  EXPECT_EQ((std::array{page.left_margin, page.top_margin, page.right_margin, page.bottom_margin}),
            (std::array{4, 8, 12, 16}));
  // When a paragraph has no spacing record, its line spacing is 100.
  EXPECT_EQ(page.Paragraphs().First()->format.line_spacing, 100) << "no spacing record";
}

TEST_F(OlderTextBoxTest, WithoutFontListOrCaretTheTextStillStands) {
  const FontRef serif = testing::TestFont("Liberation Serif", -24, 400);
  // No 5002, a paragraph without 3202 and 3203, and an empty one after it.
  const RecordBytes page = RecordBytes()
                               .Block(3201, RecordBytes().Block(3401, WideRun(2, 2, u"ab")))
                               .Block(3201, RecordBytes().Int(3204, 2));
  RegionModel region(640, 480);
  // The box sits at (20, 30)-(220, 130), and its payload is the 5101 page block alone. The caret
  // check at the end relies on that top-left corner.
  ASSERT_EQ(testing::LoadRegionBytes(testing::RegionFileWithObjects(
                                         {testing::ObjectItem(1, 1, {20, 30, 220, 130}, 9301,
                                                              RecordBytes().Block(5101, page))},
                                         {1}),
                                     region),
            0);
  const TPageObject* box = testing::FirstTextBox(region);
  ASSERT_NE(box, nullptr);
  const TLParagraph* first = box->Page().Paragraphs().First();
  // The paragraph has no font record, so it takes the font of its first character. That
  // character's run names font 2, which resolves to the serif font acquired above. Its effect list
  // comes from that same character.
  EXPECT_EQ(first->Font(), serif.get()) << "the first character's";
  EXPECT_EQ(first->Effects(), first->SymbolAtIndex(0)->Effects());
  const TLParagraph* empty = first->Next();
  // The empty paragraph has no character to borrow from, so it gets the box's own font and an
  // effect list with no effects.
  EXPECT_NE(empty->Font(), nullptr) << "the box's font";
  EXPECT_TRUE(empty->Effects()->Effects().IsEmpty());
  // Without a caret record, the caret is the box's top-left corner snapped onto the page, and the
  // anchor and the end equal it, so nothing is selected.
  EXPECT_EQ(box->caret, box->Page().SnapToCaret(TextPoint{20, 30}));
  EXPECT_EQ(box->anchor, box->caret);
  EXPECT_EQ(box->end, box->caret);
}

}  // namespace
}  // namespace captrix
