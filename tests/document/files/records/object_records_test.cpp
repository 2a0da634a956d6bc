// Graphic objects in their object records.
#include "document/files/records/object_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "document/files/records/page_records.h"
#include "document/objects/shape_objects.h"
#include "document/streams/used_list.h"
#include "document/text/page_object.h"
#include "tests/document/files/document_test_support.h"
#include "tests/support/case_name.h"
#include "tests/support/fixed_advance_font.h"

namespace captrix {
namespace {

using testing::BytesStream;
using testing::FormatFailureOf;
using testing::LiveItems;
using testing::RecordBytes;
using testing::WrittenStream;

// Text in the fixed-advance font (letters 10 px wide, lines 10 px high),
// numbered as a reader finds them: the font as 1, the list with saved
// index 5, the symbol with saved index 4.
class ObjectRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saves and replaces the default font, fixes the numbering below, and stops the test before
    // any of that numbering is set if a resource could not be made. TearDown undoes each step
    // because the number map, the saved indexes and the default font outlive a single test.
    saved_defaults_ = DefaultTextFontSettings();
    DefaultTextFontSettings().font = testing::FixedAdvanceFonts::Request();
    font_ = TLFont::Acquire(testing::FixedAdvanceFonts::Request(), 0, 100, 100);
    list_ = testing::TestEffects(effect_kind::kShadow);
    symbol_ = testing::TestSymbol(8);
    ASSERT_TRUE(font_ && list_ && symbol_);
    // Readers resolve font number 1 through this map entry. The saved indexes are the numbers the
    // writers put in the records, as the expected bytes below show: font 1, list 5 and symbol 4.
    TLFont::AddNumberMapEntry(1, font_.get());
    font_->SetSavedIndex(1);
    list_->SetSavedIndex(5);
    symbol_->SetSavedIndex(4);
  }
  void TearDown() override {
    // Clears the map and sets the indexes back to 0, so that a later test never finds these
    // numbers on shared items.
    TLFont::ClearNumberMap();
    font_->SetSavedIndex(0);
    list_->SetSavedIndex(0);
    symbol_->SetSavedIndex(0);
    DefaultTextFontSettings() = saved_defaults_;
  }

  // The object record of `object` as the object list holds it.
  static RecordBytes Written(const TGObject& object) {
    WrittenStream out;
    // WriteStream runs between BeginContainer and EndContainer, and EndContainer is handed the
    // start that BeginContainer returned. The bytes are then copied one by one, including the 9101
    // header.
    const std::uint64_t start = out.Writer().BeginContainer(9101);
    object.WriteStream(out.Writer());
    out.Writer().EndContainer(9101, start);
    RecordBytes bytes;
    for (const std::uint8_t byte : out.Bytes()) {
      bytes.Byte(byte);
    }
    return bytes;
  }

  // Reads an object record (its payload; no 9101 header).
  static GObjectRef Read(const RecordBytes& record) {
    // The length is the whole size of `record`, so ReadObjectRecord reads exactly the given bytes
    // and treats nothing after them as part of the record.
    BytesStream in(record);
    return ReadObjectRecord(in.Reader(), static_cast<std::int32_t>(record.size()));
  }

  // A text box at (20, 30)-(120, 90) holding `text`.
  GObjectRef TextBox(const std::string& text) {
    // Letters go in one at a time at increasing indexes, all in font_ and list_. The paragraph
    // then takes that same font and list, and the page is laid out at 100 px, which is the box's
    // width of 120 - 20.
    GObjectRef object = TGObject::Create(object_type::kTextBox, 20, 30, 120, 90);
    auto& box = static_cast<TPageObject&>(*object);
    TLParagraph* paragraph = box.Page().Paragraphs().First();
    for (std::size_t i = 0; i < text.size(); ++i) {
      paragraph->InsertSymbols(static_cast<std::uint8_t>(text[i]), 1, font_.get(), list_.get(),
                               static_cast<std::int32_t>(i), box.Page().WrapWidth());
    }
    paragraph->SetFont(font_.get());
    paragraph->SetEffects(list_.get());
    box.Page().Layout(100);
    return object;
  }

  testing::FixedAdvanceFonts fonts_;
  DefaultTextFont saved_defaults_;
  FontRef font_;
  EffectListRef list_;
  AISymbolRef symbol_;
};

TEST_F(ObjectRecordsTest, AShapeRecordIs76BytesWithA12ByteContainer) {
  using namespace object_tags;
  GObjectRef shape = TGObject::Create(object_type::kRectangle, 1, 2, 30, 40);
  shape->SetEffectList(list_.get());
  shape->SetSavedIndex(3);
  const RecordBytes container = RecordBytes().Int(kEffectList, 5);
  // 76 bytes: the 8-byte 9101 header, 12 for the type, 12 for the saved index, 24 for the
  // rectangle, and 8 for the shape header plus the 12-byte container. The list is written by its
  // saved index, 5.
  const RecordBytes expected = RecordBytes().Block(9101, RecordBytes()
                                                             .Int(kTypeCode, 2)
                                                             .Int(kSavedIndex, 3)
                                                             .Ints(kRectangle, {1, 2, 30, 40})
                                                             .Block(kShape, container));
  EXPECT_EQ(Written(*shape).bytes(), expected.bytes());
  EXPECT_EQ(expected.size(), 76u);
  EXPECT_EQ(container.size(), 12u);
}

TEST_F(ObjectRecordsTest, AVectorSymbolsContainerIs24Bytes) {
  using namespace object_tags;
  GObjectRef free_object =
      TGObject::Create(object_type::kVectorSymbol, 0, 0, 50, 50, symbol_.get());
  // No effect list was set on this object, and its list record holds 0. The symbol is written by
  // its saved index, 4, giving two 12-byte records.
  const RecordBytes container = RecordBytes().Int(kEffectList, 0).Int(kSymbol, 4);
  const RecordBytes expected = RecordBytes().Block(9101, RecordBytes()
                                                             .Int(kTypeCode, 10)
                                                             .Int(kSavedIndex, 0)
                                                             .Ints(kRectangle, {0, 0, 50, 50})
                                                             .Block(kShape, container));
  EXPECT_EQ(Written(*free_object).bytes(), expected.bytes());
  EXPECT_EQ(container.size(), 24u);
}

TEST_F(ObjectRecordsTest, ATextBoxWritesItsCaretThenItsPage) {
  using namespace object_tags;
  GObjectRef box = TextBox("ab");
  static_cast<TPageObject&>(*box).caret = TextPoint{31, 38};
  // The caret record comes before the page. Each paragraph writes its font 1 and list 5, then its
  // alignment, three indent words and three spacing words ending in 100, then its line with one
  // run of font 1 and list 5 and the two 16-bit codes.
  RecordBytes page;
  page.Ints(page_tags::kMargins, {0, 0, 0, 0})
      .Block(page_tags::kParagraph,
             RecordBytes()
                 .Int(page_tags::kFont, 1)
                 .Int(page_tags::kEffects, 5)
                 .Int(page_tags::kAlignment, 0)
                 .Ints(page_tags::kIndents, {0, 0, 0})
                 .Ints(page_tags::kSpacing, {0, 0, 100})
                 .Block(page_tags::kLine,
                        RecordBytes().Block(page_tags::kRun,
                                            RecordBytes().U32(1).U32(5).U16('a').U16('b'))));
  const RecordBytes expected = RecordBytes().Block(
      9101, RecordBytes()
                .Int(kTypeCode, 1)
                .Int(kSavedIndex, 0)
                .Ints(kRectangle, {20, 30, 120, 90})
                .Block(kTextBox, RecordBytes().Ints(kCaret, {31, 38}).Block(kPage, page)));
  EXPECT_EQ(Written(*box).bytes(), expected.bytes());
}

TEST_F(ObjectRecordsTest, ARecordOfOnlyItsTypeIsADefaultObject) {
  using namespace object_tags;
  // A record holding only its type gives an object at (10, 10)-(110, 110) with saved index 0, one
  // reference and the shared empty effect list.
  const GObjectRef shape = Read(RecordBytes().Int(kTypeCode, 6));
  EXPECT_EQ(shape->TypeCode(), object_type::kOval);
  EXPECT_EQ(shape->Rectangle(), (Rect{10, 10, 110, 110}));
  EXPECT_EQ(shape->SavedIndex(), 0);
  EXPECT_EQ(shape->ReferenceCount(), 1);
  EXPECT_EQ(shape->GetEffectList(), TLNEffectList::AcquireEmpty().get());

  // A text box read from its type alone still gets a page with one empty paragraph.
  const GObjectRef box = Read(RecordBytes().Int(kTypeCode, 1));
  const TLPage& page = static_cast<TPageObject&>(*box).Page();
  ASSERT_EQ(page.Paragraphs().Count(), 1u);
  EXPECT_TRUE(page.Paragraphs().First()->IsEmpty());
}

TEST_F(ObjectRecordsTest, OlderTypeCodesReadAsTheShapesTheyAreAndAreWrittenSo) {
  using namespace object_tags;
  // Stored types 4, 5 and 7 read as 2, 3 and 6 and are written back with the newer code. Byte 16
  // is the type value, after the 9101 header and the type record's header.
  for (const auto& [stored, type] : {std::pair{4, 2}, std::pair{5, 3}, std::pair{7, 6}}) {
    const GObjectRef shape = Read(RecordBytes().Int(kTypeCode, static_cast<std::uint32_t>(stored)));
    EXPECT_EQ(shape->TypeCode(), type) << stored;
    const std::vector<std::uint8_t> written = Written(*shape).bytes();
    EXPECT_EQ(written[16], type) << stored;  // the type record's value
  }
}

TEST_F(ObjectRecordsTest, AStoredRectangleTakesItsPlaceAtLeast4WideAndHighWithoutAMask) {
  using namespace object_tags;
  // After the leading type, the other records may come in any order. A width of 1 grows to 4 by
  // moving the right edge from 51 to 54, while the height of 240 is kept.
  const GObjectRef shape = Read(RecordBytes()
                                    .Int(kTypeCode, 2)
                                    .Block(kShape, RecordBytes().Int(kEffectList, 5))
                                    .Ints(kRectangle, {50, 60, 51, 300})
                                    .Int(kSavedIndex, 9));
  EXPECT_EQ(shape->Rectangle(), (Rect{50, 60, 54, 300}));
  EXPECT_EQ(shape->SavedIndex(), 9);
  EXPECT_EQ(shape->GetEffectList(), list_.get());
  // The mask is built when the shape is first drawn.
  EXPECT_FALSE(static_cast<const TGraphObject&>(*shape).Mask().HasMask());
}

TEST_F(ObjectRecordsTest, AStoredRectangleIsHeldWithinTheItemLimits) {
  using namespace object_tags;
  struct Case {
    std::vector<std::uint32_t> stored;  // left, top, right, bottom
    Rect read;
  };
  // As these cases show, edges are read as signed 32-bit values, the left and top edges are held
  // to the range -8192 to 16384, and each extent is held to between 4 and 8192 from them. For
  // example, 100 to 100000 becomes 100 to 8292, and a bottom below its top of 10 becomes 14.
  const Case cases[] = {
      {{0x80000000u, 0x80000000u, 0x7FFFFFFFu, 0x7FFFFFFFu}, Rect{-8192, -8192, 0, 0}},
      {{0x7FFFFFF0u, 10, 0x7FFFFFFFu, 0x80000000u}, Rect{16384, 10, 16399, 14}},
      {{100, 200, 100000, 300}, Rect{100, 200, 8292, 300}},
  };
  for (const Case& c : cases) {
    const GObjectRef shape =
        Read(RecordBytes()
                 .Int(kTypeCode, 2)
                 .Block(kShape, RecordBytes().Int(kEffectList, 5))
                 .Ints(kRectangle, {c.stored[0], c.stored[1], c.stored[2], c.stored[3]}));
    EXPECT_EQ(shape->Rectangle(), c.read) << c.stored[0];
  }
}

TEST_F(ObjectRecordsTest, ListNumberZeroOrUnknownGivesTheEmptyList) {
  using namespace object_tags;
  const EffectListRef empty = TLNEffectList::AcquireEmpty();
  // List number 0 and the unknown number 77 both give the shared empty list instead of failing the
  // read.
  for (const std::uint32_t number : {0u, 77u}) {
    const GObjectRef shape =
        Read(RecordBytes().Int(kTypeCode, 3).Block(kShape, RecordBytes().Int(kEffectList, number)));
    EXPECT_EQ(shape->GetEffectList(), empty.get()) << number;
  }
}

TEST_F(ObjectRecordsTest, OnlyTheLeadingRecordsOfAShapeContainerAreRead) {
  using namespace object_tags;
  // Only the list and symbol records at the front of the container are used. The trailing "junk"
  // bytes and the unknown 12345 record after the container are skipped.
  const GObjectRef free_object =
      Read(RecordBytes()
               .Int(kTypeCode, 10)
               .Block(kShape, RecordBytes().Int(kEffectList, 5).Int(kSymbol, 4).Raw("junk"))
               .Int(12345, 1));
  EXPECT_EQ(static_cast<TFreeObject&>(*free_object).Symbol(), symbol_.get());
  EXPECT_EQ(free_object->GetEffectList(), list_.get());
}

struct BadRecordCase {
  const char* name;
  RecordBytes record;
  // The HResult that the read must raise for this record.
  HResult failure;
};

// Lets gtest print a row by its name instead of its bytes.
void PrintTo(const BadRecordCase& bad, std::ostream* out) {
  *out << bad.name;
}

class BadObjectRecordTest : public ObjectRecordsTest,
                            public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(BadObjectRecordTest, FailsAndLeavesNothingBehind) {
  // Every bad record must raise its own failure and free whatever the read built before it failed.
  const LiveItems before = LiveItems::Count();
  EXPECT_EQ(FormatFailureOf([&] { Read(GetParam().record); }), GetParam().failure);
  EXPECT_EQ(LiveItems::Count(), before);
}

RecordBytes TextBoxWith(const RecordBytes& container) {
  using namespace object_tags;
  // A type-1 text-box record whose text-box container is `container`.
  return RecordBytes().Int(kTypeCode, 1).Block(kTextBox, container);
}

std::vector<BadRecordCase> BadObjectRecords() {
  using namespace object_tags;
  // The rows cover failures of size, order and count: a record too short for its type, a type that
  // is not first, a negative type length, an unknown type, and index, rectangle, shape container
  // and caret records of the wrong size. They also cover a missing list or symbol record or
  // container, the unknown symbol number 3, a text box without a page, and a page whose margins
  // record has only one word.
  return {
      BadRecordCase{"ShorterThan12", RecordBytes().Header(kTypeCode, 4), hr::kFail},
      BadRecordCase{"FirstNotTheType", RecordBytes().Int(kSavedIndex, 1).Int(kTypeCode, 2),
                    hr::kFail},
      BadRecordCase{"NegativeTypeLength", RecordBytes().Header(kTypeCode, 0xFFFFFFFF).U32(2),
                    hr::kFail},
      BadRecordCase{"UnknownType", RecordBytes().Int(kTypeCode, 11), hr::kOutOfMemory},
      BadRecordCase{"SavedIndexOf8", RecordBytes().Int(kTypeCode, 2).Ints(kSavedIndex, {1, 2}),
                    hr::kFail},
      BadRecordCase{"RectangleOf12", RecordBytes().Int(kTypeCode, 2).Ints(kRectangle, {1, 2, 3}),
                    hr::kFail},
      BadRecordCase{"ShapeContainerOf8",
                    RecordBytes().Int(kTypeCode, 2).Block(kShape, RecordBytes().U32(1).U32(2)),
                    hr::kFail},
      BadRecordCase{"ShapeWithoutListRecord",
                    RecordBytes().Int(kTypeCode, 2).Block(kShape, RecordBytes().Int(kSymbol, 4)),
                    hr::kFail},
      BadRecordCase{
          "SymbolWithoutSymbolRecord",
          RecordBytes().Int(kTypeCode, 10).Block(kShape, RecordBytes().Int(kEffectList, 5)),
          hr::kFail},
      // A symbol is drawn from, and written with, its vector symbol.
      BadRecordCase{"SymbolWithoutItsContainer", RecordBytes().Int(kTypeCode, 10), hr::kFail},
      BadRecordCase{"SymbolNumberedNone",
                    RecordBytes()
                        .Int(kTypeCode, 10)
                        .Block(kShape, RecordBytes().Int(kEffectList, 5).Int(kSymbol, 3)),
                    hr::kFail},
      BadRecordCase{"TextBoxWithoutPage", TextBoxWith(RecordBytes().Ints(kCaret, {1, 2})),
                    hr::kFail},
      BadRecordCase{"CaretOf4", TextBoxWith(RecordBytes().Int(kCaret, 1).Block(kPage, {})),
                    hr::kFail},
      BadRecordCase{
          "BadPage",
          TextBoxWith(RecordBytes().Block(kPage, RecordBytes().Ints(page_tags::kMargins, {1}))),
          hr::kFail}};
}

INSTANTIATE_TEST_SUITE_P(Table, BadObjectRecordTest, ::testing::ValuesIn(BadObjectRecords()),
                         testing::CaseNameField());

TEST_F(ObjectRecordsTest, ATextBoxKeepsItsPageUntilANewOneIsReadWhole) {
  using namespace object_tags;
  GObjectRef object = TextBox("old");
  auto& box = static_cast<TPageObject&>(*object);
  const TLPage* page = &box.Page();
  // The page fails because its paragraph has a font record of 2 bytes, which comes after the page
  // reading has already begun.
  const RecordBytes bad = RecordBytes().Block(
      kPage, RecordBytes().Block(page_tags::kParagraph, RecordBytes().Header(page_tags::kFont, 2)));
  BytesStream in(bad);
  EXPECT_EQ(
      FormatFailureOf([&] { box.ReadStream(in.Reader(), static_cast<std::int32_t>(bad.size())); }),
      hr::kFail);
  // The box keeps the same page object, still holding its three letters, so a new page replaces
  // the old one only once it has been read whole.
  EXPECT_EQ(&box.Page(), page);
  EXPECT_EQ(box.Page().Paragraphs().First()->SymbolCount(), 3);
}

RecordBytes PageOf(std::uint16_t code, int count) {
  // One paragraph, one line and one run of font 1 and list 5 holding `count` copies of a 16-bit
  // code. There is no margins record.
  RecordBytes run;
  run.U32(1).U32(5);
  for (int i = 0; i < count; ++i) {
    run.U16(code);
  }
  return RecordBytes().Block(
      page_tags::kParagraph,
      RecordBytes().Block(page_tags::kLine, RecordBytes().Block(page_tags::kRun, run)));
}

TEST_F(ObjectRecordsTest, OfTwoPagesTheFirstIsTheText) {
  using namespace object_tags;
  // Both pages are complete, but the first one wins: the paragraph holds the two 'a' characters,
  // not the three 'b' characters.
  const GObjectRef object =
      Read(TextBoxWith(RecordBytes().Block(kPage, PageOf('a', 2)).Block(kPage, PageOf('b', 3))));
  const TLParagraph* paragraph = static_cast<TPageObject&>(*object).Page().Paragraphs().First();
  EXPECT_EQ(paragraph->SymbolCount(), 2);
  EXPECT_EQ(paragraph->SymbolAtIndex(0)->Code(), 'a');
}

TEST_F(ObjectRecordsTest, ATextBoxIsLaidOutAtItsWidthWithTheCaretSnapped) {
  using namespace object_tags;
  // 25 letters of 10 px wrap at the box's 100 px into lines of 10 and the
  // caret stored near the second line's fourth letter snaps there.
  const GObjectRef object = Read(RecordBytes()
                                     .Int(kTypeCode, 1)
                                     .Ints(kRectangle, {200, 100, 300, 200})
                                     .Block(kTextBox, RecordBytes()
                                                          .Int(5555, 0)  // unknown: skipped
                                                          .Ints(kCaret, {233, 119})
                                                          .Block(kPage, PageOf('w', 25))));
  const auto& box = static_cast<TPageObject&>(*object);
  const TLParagraph* paragraph = box.Page().Paragraphs().First();
  EXPECT_EQ(paragraph->Lines().Count(), 3u);
  // The page's x follows the box's left edge at 200, as read from the rectangle record.
  EXPECT_EQ(box.Page().x, 200);
  EXPECT_EQ(box.caret, (TextPoint{230, 118}));
  EXPECT_EQ(box.anchor, box.caret);
  EXPECT_EQ(box.end, box.caret);
}

TEST_F(ObjectRecordsTest, EveryKindReadsBackAsWritten) {
  std::vector<GObjectRef> objects;
  for (const std::int32_t type : {2, 3, 6, 8, 9}) {
    objects.push_back(TGObject::Create(type, -5, 7, 95, 57));
  }
  objects.push_back(TGObject::Create(object_type::kVectorSymbol, 3, 4, 40, 44, symbol_.get()));
  objects.push_back(TextBox("Text"));
  // Each object gets list_ and its own saved index from 1 upward, so the read object must match in
  // both.
  std::int32_t index = 1;
  for (const GObjectRef& object : objects) {
    object->SetEffectList(list_.get());
    object->SetSavedIndex(index++);
  }
  for (const GObjectRef& object : objects) {
    const RecordBytes record = Written(*object);
    BytesStream in(record);
    // The 9101 header is read first and its length is handed on, as a reader of the object list
    // would do.
    const RecordHeader header = in.Reader().ReadHeader();
    const GObjectRef read = ReadObjectRecord(in.Reader(), header.length);
    EXPECT_EQ(read->TypeCode(), object->TypeCode());
    EXPECT_EQ(read->SavedIndex(), object->SavedIndex());
    EXPECT_EQ(read->Rectangle(), object->Rectangle());
    // A text box keeps its list on its characters, so the check is made there instead of on the
    // object.
    if (read->IsA(classes::TPageObject)) {
      const TLParagraph* p = static_cast<TPageObject&>(*read).Page().Paragraphs().First();
      ASSERT_EQ(p->SymbolCount(), 4);
      EXPECT_EQ(p->SymbolAtIndex(0)->Code(), 'T');
      EXPECT_EQ(p->SymbolAtIndex(0)->Effects(), list_.get());
      EXPECT_EQ(p->SymbolAtIndex(0)->Font(), font_.get());
    } else {
      EXPECT_EQ(read->GetEffectList(), list_.get());
    }
    if (read->IsA(classes::TFreeObject)) {
      EXPECT_EQ(static_cast<TFreeObject&>(*read).Symbol(), symbol_.get());
    }
  }
}

TEST_F(ObjectRecordsTest, ResourcesAreCollectedOncePerItem) {
  const FontRef other = TLFont::Acquire(testing::FixedAdvanceFonts::Request(), 10, 100, 100);
  GObjectRef box = TextBox("xy");
  // The second letter now uses another font. Each font, list and symbol is expected once, in the
  // order given, even though the characters, the paragraph and the free object share them.
  static_cast<TPageObject&>(*box).Page().Paragraphs().First()->SymbolAtIndex(1)->SetFont(
      other.get());
  GObjectRef free_object = TGObject::Create(object_type::kVectorSymbol, 0, 0, 9, 9, symbol_.get());
  UsedList<TLFont> fonts;
  UsedList<TLNEffectList> lists;
  UsedList<AISymbol> symbols;
  box->CollectResources(fonts, lists, symbols);
  free_object->CollectResources(fonts, lists, symbols);
  EXPECT_EQ(std::vector<TLFont*>(fonts.begin(), fonts.end()),
            (std::vector<TLFont*>{other.get(), font_.get()}));
  EXPECT_EQ(std::vector<TLNEffectList*>(lists.begin(), lists.end()),
            (std::vector<TLNEffectList*>{TLNEffectList::AcquireEmpty().get(), list_.get()}));
  EXPECT_EQ(std::vector<AISymbol*>(symbols.begin(), symbols.end()),
            (std::vector<AISymbol*>{symbol_.get()}));
}

TEST_F(ObjectRecordsTest, AVectorSymbolWithoutASymbolIsNeverWritten) {
  GObjectRef free_object = TGObject::Create(object_type::kVectorSymbol, 0, 0, 9, 9);
  WrittenStream out;
  // Writing a vector symbol without a symbol fails with kFail before any byte reaches the stream.
  EXPECT_EQ(FormatFailureOf([&] { free_object->WriteStream(out.Writer()); }), hr::kFail);
  EXPECT_TRUE(out.Bytes().empty());
}

}  // namespace
}  // namespace captrix
