/*
 * Tests the font table. WriteFontStream numbers the fonts of a UsedList and writes each one as a
 * font record holding its encoded LOGFONTA and integer settings. ReadFontStream maps stored
 * numbers back to fonts through TLFont::FindByNumber, taking a reference on each. A stored font
 * equal to one already made is shared, so reading adds references rather than fonts, and
 * ReleaseReadFonts drops those references and clears the number map. The tests check the exact
 * bytes, the range of each setting, defaults for missing records, and the kMaxFontsPerTable bound
 * that both writer and reader keep.
 */
#include "document/streams/font_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/document/streams/stream_test_support.h"
#include "tests/support/fixed_advance_font.h"

namespace captrix {
namespace {

// Builds a LOGFONTA at weight 400. strncpy copies at most 31 bytes, and the zeroed struct keeps
// the last byte as the terminator.
LOGFONTA Face(const char* name, std::int32_t height, std::uint8_t charset = 0) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWeight = 400;
  font.lfCharSet = charset;
  std::strncpy(font.lfFaceName, name, sizeof(font.lfFaceName) - 1);
  return font;
}

class FontStreamTest : public testing::StreamTest {
 protected:
  void SetUp() override {
    StreamTest::SetUp();
    ResetFontIndexes();
  }
  // Releases before resetting, so read fonts are freed and numbers cleared even when a test does
  // not release them itself.
  void TearDown() override {
    ReleaseReadFonts();
    ResetFontIndexes();
  }
};

TEST_F(FontStreamTest, AnEmptyTableIsEightBytes) {
  WriteFontStream(stream_.get(), UsedList<TLFont>());
  // An empty table is only its header: tag 1000 with length 0.
  EXPECT_EQ(Bytes(), testing::LittleEndianWords({1000, 0}));
  ReadFontStream(stream_.get());
  EXPECT_EQ(TLFont::FindByNumber(1), nullptr);
}

TEST_F(FontStreamTest, OneFontIs132BytesAndComesBackThroughTheNumberMap) {
  // The four values after the face are written as int records 1003 to 1006, in argument order.
  const FontRef font = TLFont::AcquireScaled(Face("DejaVu Sans", -20, 204), 0x18000, 12, 90, 110);
  ASSERT_TRUE(font);
  UsedList<TLFont> used;
  used.Add(font.get());
  WriteFontStream(stream_.get(), used);
  EXPECT_EQ(font->SavedIndex(), 1);

  // The lengths nest. The logical font record is 8 + 60 bytes and each int record is 12, so the
  // font record's length is 68 + 48 = 116, the table's is 8 + 116 = 124, and the stream is 8 + 124
  // = 132 bytes.
  std::vector<std::uint8_t> expected = testing::LittleEndianWords({1000, 124, 1001, 116, 1002, 60});
  const LOGFONTA asked = Face("DejaVu Sans", -20, 204);
  const auto logical = EncodeLogFont(asked);
  expected.insert(expected.end(), logical.begin(), logical.end());
  for (const auto& record :
       {testing::LittleEndianWords({1003, 4, 0x18000}), testing::LittleEndianWords({1004, 4, 12}),
        testing::LittleEndianWords({1005, 4, 90}), testing::LittleEndianWords({1006, 4, 110})}) {
    expected.insert(expected.end(), record.begin(), record.end());
  }
  const auto bytes = Bytes();
  ASSERT_EQ(bytes.size(), 132u);
  EXPECT_EQ(bytes, expected);

  // Reading finds the font already made from the same key and adds one reference instead of making
  // another font.
  const std::int32_t count = font->ReferenceCount();
  ReadFontStream(stream_.get());
  EXPECT_EQ(TLFont::FindByNumber(1), font.get()) << "the same key gives the same font";
  EXPECT_EQ(font->ReferenceCount(), count + 1);
  EXPECT_EQ(TLFont::FindByNumber(0), nullptr);
  EXPECT_EQ(TLFont::FindByNumber(2), nullptr);
  ReleaseReadFonts();
  EXPECT_EQ(font->ReferenceCount(), count);
  EXPECT_EQ(TLFont::FindByNumber(1), nullptr);
}

TEST_F(FontStreamTest, FontsAreNumberedInUsedOrder) {
  const FontRef first = TLFont::Acquire(Face("DejaVu Sans", -12), 0, 100, 100);
  const FontRef second = TLFont::Acquire(Face("DejaVu Sans", -24), 0, 100, 100);
  UsedList<TLFont> used;
  used.Add(first.get());
  used.Add(second.get());
  WriteFontStream(stream_.get(), used);
  EXPECT_EQ(second->SavedIndex(), 1) << "the font added last comes first";
  EXPECT_EQ(first->SavedIndex(), 2);
}

// A stream of one font record holding `records`.
void WriteOneFont(Stream& stream, const std::vector<std::vector<std::uint8_t>>& records) {
  RecordWriter writer(stream);
  const auto table = writer.BeginContainer(font_tags::kTable);
  const auto font = writer.BeginContainer(font_tags::kFont);
  for (const auto& record : records) {
    writer.WriteBytes(record);
  }
  writer.EndContainer(font_tags::kFont, font);
  writer.EndContainer(font_tags::kTable, table);
  stream.Seek(0, SeekOrigin::kSet, nullptr);
}

TEST_F(FontStreamTest, ValuesAreReadWithinTheirRanges) {
  struct Case {
    std::uint32_t tag;
    std::int32_t value;
    bool accepted;
  };
  // Accepted ranges: 1003 from 1 to 0xA0000, 1004 from -600 to 600, and 1005 from 1 to 10000; 1006
  // accepts 1 but rejects 0 and 10001. Any value out of range fails the read with kFail.
  const Case cases[] = {
      {1003, 0, false},  {1003, 1, true},      {1003, 0xA0000, true}, {1003, 0xA0001, false},
      {1004, 600, true}, {1004, -600, true},   {1004, 601, false},    {1004, -601, false},
      {1005, 0, false},  {1005, 10000, true},  {1005, 10001, false},  {1006, 1, true},
      {1006, 0, false},  {1006, 10001, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tag << " = " << c.value);
    std::unique_ptr<Stream> stream = NewStream("Case");
    // Each case is a font record holding only this one 12-byte int record.
    WriteOneFont(*stream,
                 {testing::LittleEndianWords({c.tag, 4, static_cast<std::uint32_t>(c.value)})});
    HResult result = hr::kOk;
    try {
      ReadFontStream(stream.get());
    } catch (const FormatFailure& failure) {
      result = failure.Code();
    }
    EXPECT_EQ(result, c.accepted ? hr::kOk : hr::kFail);
    if (c.accepted && c.tag == 1004) {
      // An accepted slant is clamped, so 600 reads back as 60 and -600 as -60.
      EXPECT_EQ(TLFont::FindByNumber(1)->Slant(), c.value > 0 ? 60 : -60) << "clamped";
    }
    // Accepted cases leave font 1 in the map, so it is released to start the next case empty.
    ReleaseReadFonts();
  }
}

TEST_F(FontStreamTest, AFontWithoutItsLogicalFontTakesTheDefaults) {
  // Tag 77 with length 0 is unknown and skipped, which leaves a font record with no settings at
  // all.
  WriteOneFont(*stream_, {testing::LittleEndianWords({77, 0})});
  ReadFontStream(stream_.get());
  TLFont* font = TLFont::FindByNumber(1);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->LogicalFont().lfHeight, 0);
  EXPECT_EQ(font->Scale(), TLFont::kUnitScale);
  EXPECT_EQ(font->WidthScale(), 100);
  EXPECT_EQ(font->KerningScale(), 100);
}

TEST_F(FontStreamTest, TwoRecordsOfOneFontGiveTwoEntriesAndTwoReferences) {
  const FontRef font = TLFont::Acquire(Face("DejaVu Sans", -30), 0, 100, 100);
  UsedList<TLFont> used;
  used.Add(font.get());
  WriteFontStream(stream_.get(), used);
  std::vector<std::uint8_t> record = Bytes();
  // Table header, then the one font record twice.
  std::vector<std::uint8_t> twice(record.begin() + 8, record.end());
  twice.insert(twice.end(), record.begin() + 8, record.end());
  const auto header = testing::LittleEndianWords({1000, static_cast<std::uint32_t>(twice.size())});
  twice.insert(twice.begin(), header.begin(), header.end());
  std::unique_ptr<Stream> stream = NewStream("Twice");
  RecordWriter(*stream).WriteBytes(twice);
  stream->Seek(0, SeekOrigin::kSet, nullptr);

  const std::int32_t count = font->ReferenceCount();
  // Each record reads as its own entry and both resolve to the existing font, so the reference
  // count rises by two; TearDown releases them.
  ReadFontStream(stream.get());
  EXPECT_EQ(TLFont::FindByNumber(1), font.get());
  EXPECT_EQ(TLFont::FindByNumber(2), font.get());
  EXPECT_EQ(font->ReferenceCount(), count + 2);
}

TEST_F(FontStreamTest, TheTableMustComeFirst) {
  RecordWriter writer(*stream_);
  // An int record placed before the table header fails the read with kFail, even though a
  // well-formed table follows.
  writer.WriteInt(1003, 1);
  writer.WriteBytes(testing::LittleEndianWords({1000, 0}));
  Rewind();
  try {
    ReadFontStream(stream_.get());
    ADD_FAILURE();
  } catch (const FormatFailure& failure) {
    EXPECT_EQ(failure.Code(), hr::kFail);
  }
}

// A table of `count` records of the stand-in font, each of its own height
// when `distinct`, else all alike.
std::vector<std::uint8_t> StandInTable(std::uint32_t count, bool distinct) {
  // Each entry is a 1001 header of length 68, then a 1002 header of length 60, then the 60-byte
  // encoded face: 8 + 68 = 76 bytes, so the table length is 76 times count.
  std::vector<std::uint8_t> bytes = testing::LittleEndianWords({1000, (8 + 68) * count});
  for (std::uint32_t i = 0; i < count; ++i) {
    LOGFONTA font = testing::FixedAdvanceFonts::Request();
    // Distinct entries get heights -1, -2 and so on, so each needs a font of its own; alike
    // entries all use -10 and resolve to one font.
    font.lfHeight = distinct ? -static_cast<std::int32_t>(i + 1) : -10;
    const auto header = testing::LittleEndianWords({1001, 68, 1002, 60});
    bytes.insert(bytes.end(), header.begin(), header.end());
    const auto logical = EncodeLogFont(font);
    bytes.insert(bytes.end(), logical.begin(), logical.end());
  }
  return bytes;
}

// Counts every TLFont in the process-wide chain.
int FontCount() {
  int count = 0;
  for (const TLFont* font = TLFont::First(); font != nullptr; font = font->Next()) {
    ++count;
  }
  return count;
}

// However large, a table makes no more than so many fonts: more fail the
// read as fonts that cannot be made. Entries of fonts already made cost
// no further font.
TEST_F(FontStreamTest, ATableMakesABoundedNumberOfFonts) {
  const testing::FixedAdvanceFonts stand_in;
  const int before = FontCount();
  // 20000 alike entries make one font, and every later entry reuses it, so entry 20000 resolves to
  // the same font as entry 1.
  RecordWriter(*stream_).WriteBytes(StandInTable(20000, false));
  Rewind();
  ReadFontStream(stream_.get());
  EXPECT_EQ(FontCount(), before + 1);
  EXPECT_EQ(TLFont::FindByNumber(20000), TLFont::FindByNumber(1));
  ReleaseReadFonts();

  std::unique_ptr<Stream> most = NewStream("Most");
  // Exactly kMaxFontsPerTable distinct entries all succeed, and releasing frees every font made
  // for them.
  RecordWriter(*most).WriteBytes(StandInTable(kMaxFontsPerTable, true));
  most->Seek(0, SeekOrigin::kSet, nullptr);
  ReadFontStream(most.get());
  EXPECT_EQ(FontCount(), before + static_cast<int>(kMaxFontsPerTable));
  ReleaseReadFonts();
  EXPECT_EQ(FontCount(), before);

  std::unique_ptr<Stream> too_many = NewStream("Too Many");
  // One distinct entry over the bound fails with kOutOfMemory, and the release after the failure
  // still brings the count back to where it was.
  RecordWriter(*too_many).WriteBytes(StandInTable(kMaxFontsPerTable + 1, true));
  too_many->Seek(0, SeekOrigin::kSet, nullptr);
  try {
    ReadFontStream(too_many.get());
    ADD_FAILURE() << "read succeeded";
  } catch (const FormatFailure& failure) {
    EXPECT_EQ(failure.Code(), hr::kOutOfMemory);
  }
  ReleaseReadFonts();
  EXPECT_EQ(FontCount(), before);
}

// What is written reads back in a process that has none of its fonts yet:
// a table of more fonts than a reader makes is refused before anything is
// written.
TEST_F(FontStreamTest, TheWriterWritesNoMoreFontsThanTheReaderMakes) {
  const testing::FixedAdvanceFonts stand_in;
  const int before = FontCount();
  // Acquires count distinct fonts, checks that each is new, and writes them. The fonts are owned
  // by the local vector and are freed when the lambda returns or throws.
  const auto write = [before](std::size_t count, Stream& stream) {
    std::vector<FontRef> fonts;
    UsedList<TLFont> used;
    for (std::size_t i = 0; i < count; ++i) {
      LOGFONTA request = testing::FixedAdvanceFonts::Request();
      request.lfHeight = -static_cast<std::int32_t>(i + 1);
      fonts.push_back(TLFont::Acquire(request, 0, 100, 100));
      used.Add(fonts.back().get());
    }
    EXPECT_EQ(FontCount(), before + static_cast<int>(count));
    WriteFontStream(&stream, used);
  };  // the fonts go with `fonts`

  std::unique_ptr<Stream> too_many = NewStream("Too Many");
  try {
    // The writer refuses one font over the bound with kFail.
    write(kMaxFontsPerTable + 1, *too_many);
    ADD_FAILURE() << "written";
  } catch (const FormatFailure& failure) {
    EXPECT_EQ(failure.Code(), hr::kFail);
  }
  // size starts at 1 so the check fails if Seek does not report the end; reading back 0 means the
  // refused write left the stream empty.
  std::uint64_t size = 1;
  too_many->Seek(0, SeekOrigin::kEnd, &size);
  EXPECT_EQ(size, 0u);

  std::unique_ptr<Stream> most = NewStream("Most");
  // At the bound the write succeeds. Its fonts are freed on return, so the read has to make all
  // kMaxFontsPerTable of them anew.
  write(kMaxFontsPerTable, *most);
  EXPECT_EQ(FontCount(), before);
  most->Seek(0, SeekOrigin::kSet, nullptr);
  ReadFontStream(most.get());
  EXPECT_EQ(FontCount(), before + static_cast<int>(kMaxFontsPerTable));
}

TEST(LogFontTest, FaceNamesAreAlwaysTerminated) {
  std::array<std::uint8_t, kLogFontSize> bytes{};
  // The face name takes bytes 28 to 59 of the encoded LOGFONTA; filling all 32 of them with 'A'
  // leaves the input with no terminator.
  std::fill(bytes.begin() + 28, bytes.end(), 'A');
  // Decoding keeps 31 characters and ends the name with a terminator, and encoding writes 0 into
  // the last byte.
  const LOGFONTA font = DecodeLogFont(bytes);
  EXPECT_EQ(std::string(font.lfFaceName), std::string(31, 'A'));
  EXPECT_EQ(EncodeLogFont(font)[59], 0);
}

}  // namespace
}  // namespace captrix
