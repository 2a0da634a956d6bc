// The text of a text box in its records: runs of characters, paragraphs
// with their formats, the page with its margins.
#include "document/files/records/page_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/document/files/document_test_support.h"
#include "tests/support/case_name.h"

namespace captrix {
namespace {

using testing::BytesStream;
using testing::FormatFailureOf;
using testing::RecordBytes;
using testing::WrittenStream;

// Two fonts and two effect lists, entered as a document reader enters
// them: fonts 1 and 2 in the number map, lists with saved indexes 1 and 2.
// Written, they carry the same numbers.
class PageRecordsTest : public ::testing::Test {
 protected:
  // Registers both fonts in the number map as 1 and 2 and gives fonts and lists their saved
  // indexes, so the writer emits 1 or 2 for them and the reader maps 1 or 2 back to these same
  // objects. ASSERT_TRUE leaves SetUp before any of them is dereferenced if one could not be made.
  void SetUp() override {
    sans_ = testing::TestFont("DejaVu Sans", -20);
    serif_ = testing::TestFont("Liberation Serif", -24);
    fill_ = testing::TestEffects(effect_kind::kFillColor);
    outline_ = testing::TestEffects(effect_kind::kOutline);
    ASSERT_TRUE(sans_ && serif_ && fill_ && outline_);
    TLFont::AddNumberMapEntry(1, sans_.get());
    TLFont::AddNumberMapEntry(2, serif_.get());
    sans_->SetSavedIndex(1);
    serif_->SetSavedIndex(2);
    fill_->SetSavedIndex(1);
    outline_->SetSavedIndex(2);
  }
  // The number map is set through static calls on TLFont, so it outlives this fixture; it is
  // cleared, and saved indexes are reset to 0, so no later test resolves numbers to these objects.
  void TearDown() override {
    TLFont::ClearNumberMap();
    for (TLFont* font : {sans_.get(), serif_.get()}) {
      font->SetSavedIndex(0);
    }
    for (TLNEffectList* list : {fill_.get(), outline_.get()}) {
      list->SetSavedIndex(0);
    }
  }

  // A line of `text`, character i in font and list (i % 2) when
  // `alternate`, else all in the first.
  std::unique_ptr<TLString> Line(const std::string& text, bool alternate) {
    // Each symbol goes after the one before it, with `last` starting at nullptr for the first, so
    // the codes keep the order of `text`.
    auto line = std::make_unique<TLString>();
    TLSymbol* last = nullptr;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const bool second = alternate && i % 2 == 1;
      last = line->Symbols().InsertAfter(
          std::make_unique<TLSymbol>(static_cast<std::uint8_t>(text[i]),
                                     second ? serif_.get() : sans_.get(),
                                     second ? outline_.get() : fill_.get()),
          last);
    }
    return line;
  }

  FontRef sans_;
  FontRef serif_;
  EffectListRef fill_;
  EffectListRef outline_;
};

// Collects the codes of one line in symbol order, for comparing read text against what is
// expected.
std::vector<std::uint16_t> Codes(const TLString& line) {
  std::vector<std::uint16_t> codes;
  for (const TLSymbol* s = line.Symbols().First(); s != nullptr; s = s->Next()) {
    codes.push_back(s->Code());
  }
  return codes;
}

// Joins the codes of all lines, so a check sees only the text's order and not where lines break.
std::vector<std::uint16_t> Codes(const TLParagraph& paragraph) {
  std::vector<std::uint16_t> codes;
  for (const TLString* line = paragraph.Lines().First(); line != nullptr; line = line->Next()) {
    const std::vector<std::uint16_t> more = Codes(*line);
    codes.insert(codes.end(), more.begin(), more.end());
  }
  return codes;
}

// A run record: font number and list number as 32-bit values, then `count` 16-bit codes. With the
// 8 bytes the block adds, its size is 16 + 2 * count; for 256 codes that is 528.
RecordBytes RunRecord(std::uint32_t font, std::uint32_t list, std::uint16_t code, int count) {
  RecordBytes payload;
  payload.U32(font).U32(list);
  for (int i = 0; i < count; ++i) {
    payload.U16(code);
  }
  return RecordBytes().Block(page_tags::kRun, payload);
}

// Characters in one font and list are cut into runs of at most 256. A line of 300 is written as
// 256 and then 44. The size check below is 2 runs * 16 + 300 codes * 2 = 632 bytes.
TEST_F(PageRecordsTest, ALineOf300CharactersIsARunOf256AndOneOf44) {
  WrittenStream out;
  WriteLineRecords(*Line(std::string(300, 'x'), false), out.Writer());
  const RecordBytes expected =
      RecordBytes().Raw(RunRecord(1, 1, 'x', 256)).Raw(RunRecord(1, 1, 'x', 44));
  EXPECT_EQ(out.Bytes(), expected.bytes());
  EXPECT_EQ(expected.size(), 2 * 16 + 2 * 300u);
}

// Each change of font or list starts a new run. In "abc" every character switches, so there are
// three runs of one character, numbered 1, 2, 1 by their saved indexes.
TEST_F(PageRecordsTest, CharactersOfAlternatingFontsAreARunEach) {
  WrittenStream out;
  WriteLineRecords(*Line("abc", true), out.Writer());
  const RecordBytes expected = RecordBytes()
                                   .Raw(RunRecord(1, 1, 'a', 1))
                                   .Raw(RunRecord(2, 2, 'b', 1))
                                   .Raw(RunRecord(1, 1, 'c', 1));
  EXPECT_EQ(out.Bytes(), expected.bytes());
}

// The paragraph's own font and list are written by number before any line. The format's fields are
// written in a different order: the third value, 13, comes first among the indents.
TEST_F(PageRecordsTest, AParagraphWritesItsFormatThenItsLines) {
  TLParagraph paragraph(serif_.get(), outline_.get());
  paragraph.format = ParagraphFormat{text_align::kRight, 11, 12, 13, 14, 15, 150};
  paragraph.Lines().InsertAfter(Line("ab", false), nullptr);
  paragraph.Lines().InsertAfter(std::make_unique<TLString>(), nullptr);  // writes an empty line
  WrittenStream out;
  WriteParagraphRecords(paragraph, out.Writer());
  const RecordBytes fixed = RecordBytes()
                                .Int(page_tags::kFont, 2)
                                .Int(page_tags::kEffects, 2)
                                .Int(page_tags::kAlignment, 2)
                                .Ints(page_tags::kIndents, {13, 11, 12})
                                .Ints(page_tags::kSpacing, {14, 15, 150});
  // Each single-value record is 8 bytes of header plus 4 (3 * 12 = 36), and each three-value
  // record is 8 plus 12 (2 * 20 = 40), giving 76.
  EXPECT_EQ(fixed.size(), 76u);
  RecordBytes run;
  run.U32(1).U32(1).U16('a').U16('b');
  // The "ab" line is a line block holding one run. The empty line is written as a line header with
  // length 0 and no payload.
  const RecordBytes expected =
      RecordBytes()
          .Raw(fixed)
          .Block(page_tags::kLine, RecordBytes().Block(page_tags::kRun, run))
          .Header(page_tags::kLine, 0);
  EXPECT_EQ(out.Bytes(), expected.bytes());
}

// A row of the run-reading table. `failure` defaults to kOk, so a row without it expects the read
// to succeed and yield `codes`.
struct RunCase {
  const char* name;
  RecordBytes line;  // the payload of a line container
  std::vector<std::uint16_t> codes;
  HResult failure = hr::kOk;
};

// gtest prints the parameter through this, so a failing row shows its name and not its bytes.
void PrintTo(const RunCase& run, std::ostream* out) {
  *out << run.name;
}

// A run block with font 1 and list 1 followed by the given bytes as they stand, so a row can hold
// an odd count or a single byte per code.
RecordBytes Payload(std::uint32_t tag, std::initializer_list<std::uint8_t> code_bytes) {
  RecordBytes payload;
  payload.U32(1).U32(1);
  for (const std::uint8_t byte : code_bytes) {
    payload.Byte(byte);
  }
  return RecordBytes().Block(tag, payload);
}

// `byte_count` bytes of 'a' after font 1 and list 1. In a kRun block every two of them form the
// code 0x6161.
RecordBytes RunOfBytes(std::uint32_t tag, int byte_count) {
  RecordBytes payload;
  payload.U32(1).U32(1);
  for (int i = 0; i < byte_count; ++i) {
    payload.Byte('a');
  }
  return RecordBytes().Block(tag, payload);
}

class RunReadingTest : public PageRecordsTest, public ::testing::WithParamInterface<RunCase> {};

// The reader is given the whole line payload as its length. FormatFailureOf returns the HResult of
// a format failure raised inside the call. A null line is compared as no codes, which lets
// "NoCodesNoLine" pass whether the reader returns no line or an empty one.
TEST_P(RunReadingTest, GivesTheCharactersOrFails) {
  const RunCase& run = GetParam();
  BytesStream in(run.line);
  std::unique_ptr<TLString> line;
  const HResult failure = FormatFailureOf([&] {
    line = ReadLineRecords(in.Reader(), static_cast<std::int32_t>(run.line.size()), *sans_);
  });
  EXPECT_EQ(failure, run.failure);
  if (run.failure == hr::kOk) {
    EXPECT_EQ(line != nullptr ? Codes(*line) : std::vector<std::uint16_t>{}, run.codes);
  }
}

// Rows by name. OddByteCount drops the unpaired last byte. DoubleByteCode reads C8 82 low byte
// first, giving 0x82C8. A kByteRun turns each byte into one code, so 0xE9 becomes 0x00E9. A kRun
// may hold 512 code bytes and a kByteRun 256; one byte more fails, even though 513 is odd.
// ShorterThan8 declares 7 bytes, less than the two 32-bit numbers. UnknownTagSkipped puts a record
// of a tag outside page_tags before the run.
INSTANTIATE_TEST_SUITE_P(
    Table, RunReadingTest,
    ::testing::Values(
        RunCase{"OddByteCount", Payload(page_tags::kRun, {'A', 0, 'B', 0, 'C'}), {'A', 'B'}},
        RunCase{"DoubleByteCode", Payload(page_tags::kRun, {0xC8, 0x82}), {0x82C8}},
        RunCase{"ByteRunCode0xE9", Payload(page_tags::kByteRun, {0xE9}), {0x00E9}},
        RunCase{"Run512Bytes", RunOfBytes(page_tags::kRun, 512),
                std::vector<std::uint16_t>(256, 0x6161)},
        RunCase{"Run513Bytes", RunOfBytes(page_tags::kRun, 513), {}, hr::kFail},
        RunCase{"ByteRun256", RunOfBytes(page_tags::kByteRun, 256),
                std::vector<std::uint16_t>(256, 'a')},
        RunCase{"ByteRun257", RunOfBytes(page_tags::kByteRun, 257), {}, hr::kFail},
        RunCase{"ShorterThan8",
                RecordBytes().Header(page_tags::kRun, 7).U32(1).U16(0).Byte(0),
                {},
                hr::kFail},
        RunCase{"NoCodesNoLine", Payload(page_tags::kRun, {}), {}},
        RunCase{"UnknownTagSkipped",
                RecordBytes().Int(9999, 7).Raw(Payload(page_tags::kRun, {'z', 0})),
                {'z'}}),
    testing::CaseNameField());

// The four values of one margins record land in the order left, top, right, bottom.
TEST_F(PageRecordsTest, MarginsAreReadLeftTopRightBottom) {
  const RecordBytes page = RecordBytes().Ints(page_tags::kMargins, {1, 2, 3, 4});
  BytesStream in(page);
  const std::unique_ptr<TLPage> read =
      ReadPageRecords(in.Reader(), static_cast<std::int32_t>(page.size()), *sans_);
  EXPECT_EQ(read->left_margin, 1);
  EXPECT_EQ(read->top_margin, 2);
  EXPECT_EQ(read->right_margin, 3);
  EXPECT_EQ(read->bottom_margin, 4);
}

struct FixedRecordCase {
  const char* name;
  RecordBytes paragraph;  // the payload of a paragraph container
};

void PrintTo(const FixedRecordCase& bad, std::ostream* out) {
  *out << bad.name;
}

// Each row is a paragraph payload holding one fixed-size record of the wrong length, wrapped in a
// paragraph block. Reading the page must fail rather than skip the record.
class WrongLengthTest : public PageRecordsTest,
                        public ::testing::WithParamInterface<FixedRecordCase> {};

TEST_P(WrongLengthTest, FailsThePage) {
  const RecordBytes page = RecordBytes().Block(page_tags::kParagraph, GetParam().paragraph);
  BytesStream in(page);
  EXPECT_EQ(FormatFailureOf([&] {
              ReadPageRecords(in.Reader(), static_cast<std::int32_t>(page.size()), *sans_);
            }),
            hr::kFail);
}

// Font takes 3 bytes where 4 are expected; effects take 8 and alignment 0. Indents carry two
// values and spacing four, where the writer puts three of each. ShortRead declares 4 bytes for a
// font record but none follow, so the read runs past the end.
INSTANTIATE_TEST_SUITE_P(
    Table, WrongLengthTest,
    ::testing::Values(
        FixedRecordCase{"Font3", RecordBytes().Header(page_tags::kFont, 3).U16(1).Byte(0)},
        FixedRecordCase{"Effects8", RecordBytes().Ints(page_tags::kEffects, {1, 1})},
        FixedRecordCase{"Alignment0", RecordBytes().Header(page_tags::kAlignment, 0)},
        FixedRecordCase{"Indents8", RecordBytes().Ints(page_tags::kIndents, {1, 2})},
        FixedRecordCase{"Spacing16", RecordBytes().Ints(page_tags::kSpacing, {1, 2, 3, 4})},
        FixedRecordCase{"ShortRead", RecordBytes().Header(page_tags::kFont, 4)}),
    testing::CaseNameField());

// Three margins, 12 bytes, where the record holds four.
TEST_F(PageRecordsTest, AWrongMarginsRecordFailsThePage) {
  const RecordBytes page = RecordBytes().Ints(page_tags::kMargins, {1, 2, 3});
  BytesStream in(page);
  EXPECT_EQ(FormatFailureOf([&] {
              ReadPageRecords(in.Reader(), static_cast<std::int32_t>(page.size()), *sans_);
            }),
            hr::kFail);
}

// `typing` is the reader's default font. In the first paragraph, font 0 leaves it on `typing` and
// the list 99 leaves it on the empty list. Run 'a' has the unknown font 9 with no paragraph font
// known, so it takes `typing`; its list 0 gives the empty list. Run 'b' resolves font 1 to sans_,
// but list 7 gives the empty list. In the second paragraph the unknown font 5 of run 'c' takes the
// paragraph's font 2, serif_.
TEST_F(PageRecordsTest, UnresolvedNumbersFallBack) {
  const FontRef typing = testing::TestFont("DejaVu Serif", -16);
  RecordBytes runs;
  runs.Raw(RunRecord(9, 0, 'a', 1)).Raw(RunRecord(1, 7, 'b', 1));
  const RecordBytes page =
      RecordBytes()
          // Font 0 and a list no stream gave, then a run of an unknown
          // font before the paragraph's font is known.
          .Block(page_tags::kParagraph, RecordBytes()
                                            .Int(page_tags::kFont, 0)
                                            .Int(page_tags::kEffects, 99)
                                            .Block(page_tags::kLine, runs))
          // The paragraph's font read before its run.
          .Block(page_tags::kParagraph, RecordBytes()
                                            .Int(page_tags::kFont, 2)
                                            .Block(page_tags::kLine, RunRecord(5, 1, 'c', 1)));
  BytesStream in(page);
  const std::unique_ptr<TLPage> read =
      ReadPageRecords(in.Reader(), static_cast<std::int32_t>(page.size()), *typing);
  // Lists are compared by pointer, so every unresolved list is expected to be the very object
  // AcquireEmpty returns.
  const EffectListRef empty = TLNEffectList::AcquireEmpty();

  const TLParagraph* first = read->Paragraphs().First();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Font(), typing.get());
  EXPECT_EQ(first->Effects(), empty.get());
  const TLSymbol* a = first->SymbolAtIndex(0);
  const TLSymbol* b = first->SymbolAtIndex(1);
  EXPECT_EQ(a->Font(), typing.get());
  EXPECT_EQ(a->Effects(), empty.get());
  EXPECT_EQ(b->Font(), sans_.get());
  EXPECT_EQ(b->Effects(), empty.get());

  const TLParagraph* second = first->Next();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Font(), serif_.get());
  // Without a list of its own the paragraph takes its first character's.
  EXPECT_EQ(second->Effects(), fill_.get());
  EXPECT_EQ(second->SymbolAtIndex(0)->Font(), serif_.get());
  EXPECT_EQ(second->SymbolAtIndex(0)->Effects(), fill_.get());
}

// A page with only margins still reads as one empty paragraph in the font passed to the reader.
TEST_F(PageRecordsTest, APageWithoutParagraphsGetsAnEmptyOneAndEmptyLinesGo) {
  const RecordBytes no_paragraph = RecordBytes().Ints(page_tags::kMargins, {0, 0, 0, 0});
  BytesStream in(no_paragraph);
  const std::unique_ptr<TLPage> page =
      ReadPageRecords(in.Reader(), static_cast<std::int32_t>(no_paragraph.size()), *serif_);
  ASSERT_EQ(page->Paragraphs().Count(), 1u);
  EXPECT_TRUE(page->Paragraphs().First()->IsEmpty());
  EXPECT_EQ(page->Paragraphs().First()->Font(), serif_.get());

  // A line with no records, and a line with only an unknown record, give no symbols and are
  // dropped. Only the line of the 'q' run remains.
  const RecordBytes empty_lines = RecordBytes()
                                      .Block(page_tags::kLine, RecordBytes())
                                      .Block(page_tags::kLine, RecordBytes().Int(9999, 0))
                                      .Block(page_tags::kLine, RunRecord(1, 1, 'q', 1));
  BytesStream lines(empty_lines);
  const std::unique_ptr<TLParagraph> paragraph =
      ReadParagraphRecords(lines.Reader(), static_cast<std::int32_t>(empty_lines.size()), *sans_);
  EXPECT_EQ(paragraph->Lines().Count(), 1u);
  EXPECT_EQ(Codes(*paragraph), (std::vector<std::uint16_t>{'q'}));
}

// A round trip. "Hello" alternates fonts and lists character by character. The 600 'w' line is
// written in runs of 256, 256 and 88, and reads back as one joined sequence of codes. The second
// paragraph has no lines but keeps its own font and list through its records, even though sans_ is
// the default passed to the reader.
TEST_F(PageRecordsTest, APageReadsBackAsWritten) {
  TLPage page;
  page.left_margin = 1;
  page.top_margin = 2;
  page.right_margin = 3;
  page.bottom_margin = 4;
  auto first = std::make_unique<TLParagraph>(sans_.get(), fill_.get());
  first->format = ParagraphFormat{text_align::kJustify, 5, 6, 7, 8, 9, 120};
  first->Lines().InsertAfter(Line("Hello", true), nullptr);
  first->Lines().InsertAfter(Line(std::string(600, 'w'), false), nullptr);
  page.Paragraphs().InsertAfter(std::move(first), nullptr);
  page.Paragraphs().InsertAfter(std::make_unique<TLParagraph>(serif_.get(), outline_.get()),
                                nullptr);

  WrittenStream out;
  WritePageRecords(page, out.Writer());
  const std::vector<std::uint8_t> written = out.Bytes();
  // The written bytes are copied byte by byte into a RecordBytes, because BytesStream is built
  // from a RecordBytes.
  RecordBytes copy;
  for (const std::uint8_t byte : written) {
    copy.Byte(byte);
  }
  BytesStream in(copy);
  const std::unique_ptr<TLPage> read =
      ReadPageRecords(in.Reader(), static_cast<std::int32_t>(copy.size()), *sans_);

  EXPECT_EQ(read->left_margin, 1);
  EXPECT_EQ(read->bottom_margin, 4);
  ASSERT_EQ(read->Paragraphs().Count(), 2u);
  const TLParagraph& p = *read->Paragraphs().First();
  EXPECT_EQ(p.format, (ParagraphFormat{text_align::kJustify, 5, 6, 7, 8, 9, 120}));
  EXPECT_EQ(p.Font(), sans_.get());
  EXPECT_EQ(p.Effects(), fill_.get());
  std::vector<std::uint16_t> expected{'H', 'e', 'l', 'l', 'o'};
  expected.insert(expected.end(), 600, 'w');
  EXPECT_EQ(Codes(p), expected);
  // Index 1 is 'e', an odd position in "Hello", so it was made with serif_ and outline_; index 2,
  // 'l', with sans_.
  EXPECT_EQ(p.SymbolAtIndex(1)->Font(), serif_.get());
  EXPECT_EQ(p.SymbolAtIndex(1)->Effects(), outline_.get());
  EXPECT_EQ(p.SymbolAtIndex(2)->Font(), sans_.get());
  const TLParagraph& q = *p.Next();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(q.Font(), serif_.get());
  EXPECT_EQ(q.Effects(), outline_.get());
}

}  // namespace
}  // namespace captrix
