/*
 * Tests the record layer that the stream files share. RecordWriter writes each record as an 8-byte
 * header (a 32-bit tag, then a 32-bit length, both little-endian) followed by the payload, and
 * patches a container's length once its contents are written; RecordReader reads records back
 * header by header. ForEachRecord walks the records within a given length and hands each header to
 * a callback, which returns true when it read the record and false to have it skipped. ReadNested
 * runs a sub-reader on one record's payload. A parameterized fixture pins which malformed inputs
 * fail with kFail and which read without failure.
 */
#include "document/streams/stream_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/document/streams/stream_test_support.h"

namespace captrix {
namespace {

class RecordsTest : public testing::StreamTest {
 public:
  // Appends raw bytes to the fixture's stream through a throwaway writer, for building malformed
  // input by hand.
  void Put(std::vector<std::uint8_t> bytes) { RecordWriter(*stream_).WriteBytes(bytes); }
  void PutHeader(std::uint32_t tag, std::int32_t length) {
    std::vector<std::uint8_t> bytes(8);
    for (int i = 0; i < 4; ++i) {
      bytes[i] = static_cast<std::uint8_t>(tag >> (8 * i));
      // Tag then length, low byte first. The length is cast to unsigned, so a negative length is
      // written in two's complement, for example -8 as F8 FF FF FF.
      bytes[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(length) >> (8 * i));
    }
    Put(bytes);
  }
};

TEST_F(RecordsTest, WritesTheRecordShapes) {
  RecordWriter writer(*stream_);
  // Payload lengths: the int takes 4 bytes, the string 9 (its 8 characters plus a terminating
  // zero), the rect 16 (four 32-bit values), and the struct 3 (its raw bytes).
  writer.WriteInt(1003, 0x10000);
  writer.WriteString(3002, "Region 1");
  writer.WriteRect(3003, Rect{-1, 2, 300, 400});
  const std::uint8_t structure[3] = {7, 8, 9};
  writer.WriteStruct(1002, structure);
  EXPECT_EQ(Bytes(), (std::vector<std::uint8_t>{
                         0xEB, 0x03, 0,    0,    4,    0,    0,    0, 0,    0,    1,   0,  // int
                         0xBA, 0x0B, 0,    0,    9,    0,    0,    0, 'R',  'e',  'g', 'i',
                         'o',  'n',  ' ',  '1',  0,    0xBB, 0x0B, 0, 0,    16,   0,   0,
                         0,    0xFF, 0xFF, 0xFF, 0xFF, 2,    0,    0, 0,  // rect
                         0x2C, 0x01, 0,    0,    0x90, 0x01, 0,    0, 0xEA, 0x03, 0,   0,
                         3,    0,    0,    0,    7,    8,    9}));

  RecordReader reader(*stream_);
  EXPECT_EQ(reader.ReadInt(reader.ReadHeader()), 0x10000);
  EXPECT_EQ(reader.ReadString(reader.ReadHeader()), "Region 1");
  EXPECT_EQ(reader.ReadRect(reader.ReadHeader()), (Rect{-1, 2, 300, 400}));
  std::uint8_t read_back[3] = {};
  reader.ReadStruct(reader.ReadHeader(), read_back);
  EXPECT_EQ(read_back[2], 9);
  // After the four records the stream is at its end, so ReadHeaderOrEnd returns no header instead
  // of failing.
  EXPECT_FALSE(reader.ReadHeaderOrEnd().has_value());
}

TEST_F(RecordsTest, ContainersArePatchedUnlessEmpty) {
  RecordWriter writer(*stream_);
  const auto outer = writer.BeginContainer(1000);
  const auto empty = writer.BeginContainer(1001);
  // A container closed with nothing in it keeps length 0.
  writer.EndContainer(1001, empty);
  writer.WriteInt(1003, 5);
  // The outer length is 8 for the empty container's header plus 12 for the int record, 20 in all;
  // the stream is 8 + 20 = 28 bytes.
  writer.EndContainer(1000, outer);
  const auto bytes = Bytes();
  ASSERT_EQ(bytes.size(), 8u + 8 + 12);
  EXPECT_EQ(bytes[4], 20) << "outer length covers both inner records";
  EXPECT_EQ(bytes[12], 0) << "the empty container keeps length 0";

  RecordReader reader(*stream_);
  const RecordHeader container = reader.ReadHeader();
  std::vector<std::uint32_t> seen;
  // The callback reads 1001 through ReadNested and returns true. For 1003 it returns false and the
  // reader skips it, so both tags are seen and nothing fails.
  reader.ForEachRecord(container.length, [&](const RecordHeader& header) {
    seen.push_back(header.tag);
    if (header.tag == 1001) {
      reader.ReadNested(header, [&](const RecordHeader& inner) {
        reader.ForEachRecord(inner.length, [](const RecordHeader&) { return false; });
      });
      return true;
    }
    return false;
  });
  EXPECT_EQ(seen, (std::vector<std::uint32_t>{1001, 1003}));
}

TEST_F(RecordsTest, LongStringsAreCutSoThatTheyReadBack) {
  RecordWriter writer(*stream_);
  // 300 characters are cut to 254, so that with the terminator the record length is 255, the
  // longest a reader accepts.
  writer.WriteString(1, std::string(300, 'a'));
  std::string cyrillic;
  // 130 two-byte UTF-8 characters make 260 bytes; cutting at 254 bytes keeps 127 whole characters.
  for (int i = 0; i < 130; ++i) {
    cyrillic += "ж";
  }
  writer.WriteString(2, cyrillic);
  RecordReader reader(*stream_);
  Rewind();
  EXPECT_EQ(reader.ReadString(reader.ReadHeader()), std::string(254, 'a'));
  const std::string cut = reader.ReadString(reader.ReadHeader());
  EXPECT_EQ(cut.size(), 254u);
  EXPECT_EQ(cut, cyrillic.substr(0, 254));
}

TEST_F(RecordsTest, TellsTheBytesLeftWithoutMoving) {
  Put(testing::LittleEndianWords({1, 12, 7, 8, 9}));
  Rewind();
  RecordReader reader(*stream_);
  // Five words make 20 bytes. After the 8-byte header 12 are left, and asking for them does not
  // move the position.
  EXPECT_EQ(reader.BytesLeft(), 20u);
  reader.ReadHeader();
  EXPECT_EQ(reader.BytesLeft(), 12u);
  EXPECT_EQ(reader.Position(), 8u);
  // Position 40 is past the end of the 20-byte stream, and BytesLeft reports 0 rather than
  // wrapping.
  reader.SeekTo(40);
  EXPECT_EQ(reader.BytesLeft(), 0u) << "past the end nothing is left";
}

// The ways a stream can be malformed, each read as the readers do.
struct MalformedCase {
  const char* name;
  // Fills the fixture's stream with the case's input.
  std::function<void(RecordsTest&)> write;
  // Reads that input the way a stream reader would.
  std::function<void(RecordReader&)> read;
  HResult expected;  // hr::kOk: reads without a failure
};

// Gives googletest the case name to use in messages about a parameter.
void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << c.name;
}

class MalformedRecordsTest : public RecordsTest,
                             public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedRecordsTest, ReadAsTheRulesSay) {
  const MalformedCase& c = GetParam();
  c.write(*this);
  Rewind();
  RecordReader reader(*stream_);
  HResult result = hr::kOk;
  // Only FormatFailure is caught and its code compared; any other exception fails the test.
  try {
    c.read(reader);
  } catch (const FormatFailure& failure) {
    result = failure.Code();
  }
  EXPECT_EQ(result, c.expected);
}

void ReadOneString(RecordReader& reader) {
  reader.ReadString(reader.ReadHeader());
}

// Reads a container's records, reading strings and integers it knows.
void ReadContainer(RecordReader& reader) {
  // Tag 1 is read as a string, tag 2 as an int that must be 42 so that a wrong skip shows up, and
  // tag 3 through a sub-reader. Any other tag returns false and is skipped.
  const RecordHeader container = reader.ReadHeader();
  reader.ForEachRecord(container.length, [&](const RecordHeader& header) {
    if (header.tag == 1) {
      reader.ReadString(header);
      return true;
    }
    if (header.tag == 2) {
      EXPECT_EQ(reader.ReadInt(header), 42) << "the record after a skipped one reads right";
      return true;
    }
    if (header.tag == 3) {
      // A sub-reader that takes less than its record.
      reader.ReadNested(header, [&](const RecordHeader&) { reader.ReadHeader(); });
      return true;
    }
    return false;
  });
}

// Nests containers `depth` deep and reads them all.
void NestedContainers(RecordsTest& test, int depth) {
  for (int i = 0; i < depth; ++i) {
    // Header i claims the 8 bytes of every header below it: for depth 3 the lengths are 16, 8 and
    // 0, the innermost one empty.
    test.PutHeader(3, 8 * (depth - i - 1));
  }
}
void ReadNestedAll(RecordReader& reader) {
  // Reads each level through ReadNested, calling the same std::function again, so the nesting
  // depth grows by one per header.
  std::function<void(const RecordHeader&)> walk = [&](const RecordHeader& header) {
    reader.ForEachRecord(header.length, [&](const RecordHeader& inner) {
      reader.ReadNested(inner, walk);
      return true;
    });
  };
  const RecordHeader top = reader.ReadHeader();
  reader.ReadNested(top, walk);
}

// kMaxRecordNesting levels read without failure, and one level more fails with kFail.
INSTANTIATE_TEST_SUITE_P(
    Streams, MalformedRecordsTest,
    ::testing::Values(
        MalformedCase{"EmptyContainer", [](RecordsTest& test) { test.PutHeader(1000, 0); },
                      ReadContainer, hr::kOk},
        MalformedCase{"StringLength0", [](RecordsTest& test) { test.PutHeader(1, 0); },
                      ReadOneString, hr::kFail},
        MalformedCase{"StringLength1",
                      [](RecordsTest& test) {
                        // A length of 1 holds only the terminator, an empty string; length 0 has
                        // no room for it and fails.
                        test.PutHeader(1, 1);
                        test.Put({0});
                      },
                      ReadOneString, hr::kOk},
        MalformedCase{"StringLength255",
                      [](RecordsTest& test) {
                        // 255 bytes is the longest string accepted, and 256 fails.
                        test.PutHeader(1, 255);
                        test.Put(std::vector<std::uint8_t>(255, 'x'));
                      },
                      ReadOneString, hr::kOk},
        MalformedCase{"StringLength256",
                      [](RecordsTest& test) {
                        test.PutHeader(1, 256);
                        test.Put(std::vector<std::uint8_t>(256, 'x'));
                      },
                      ReadOneString, hr::kFail},
        MalformedCase{"StringShorterThanItsLength",
                      [](RecordsTest& test) {
                        // The length claims 10 bytes, but the stream ends after 2.
                        test.PutHeader(1, 10);
                        test.Put({'a', 'b'});
                      },
                      ReadOneString, hr::kFail},
        MalformedCase{"UnknownTagsSkipped",
                      [](RecordsTest& test) {
                        // The container length of 33 is 8 + 5 for record 77, 8 + 0 for tag
                        // 0xFFFFFFFF, and 12 for the int. Both unknown records are skipped, and
                        // the int still reads 42.
                        test.PutHeader(1000, 8 + 5 + 8 + 0 + 12);
                        test.PutHeader(77, 5);
                        test.Put({1, 2, 3, 4, 5});
                        test.PutHeader(0xFFFFFFFF, 0);
                        test.PutHeader(2, 4);
                        test.Put({42, 0, 0, 0});
                      },
                      ReadContainer, hr::kOk},
        MalformedCase{"SubReaderReadsLessThanItsRecord",
                      [](RecordsTest& test) {
                        // Record 3 holds two empty headers, 16 bytes, but its sub-reader reads
                        // only one. The reader must still move to the end of record 3 for the int
                        // 42 to read right; the container length of 36 is 8 + 16 + 12.
                        test.PutHeader(1000, 8 + 16 + 12);
                        test.PutHeader(3, 16);
                        test.PutHeader(9, 0);
                        test.PutHeader(9, 0);
                        test.PutHeader(2, 4);
                        test.Put({42, 0, 0, 0});
                      },
                      ReadContainer, hr::kOk},
        MalformedCase{"NegativeLength", [](RecordsTest& test) { test.PutHeader(1000, -8); },
                      ReadContainer, hr::kFail},
        MalformedCase{"IntegerOfWrongLength",
                      [](RecordsTest& test) {
                        // An int record must be exactly 4 bytes long, so 5 fails even though the
                        // container, 8 + 5 = 13, covers it.
                        test.PutHeader(1000, 13);
                        test.PutHeader(2, 5);
                        test.Put({42, 0, 0, 0, 0});
                      },
                      ReadContainer, hr::kFail},
        MalformedCase{"ContainerEndsInsideAHeader",
                      [](RecordsTest& test) {
                        // A container length of 11 covers the 8-byte header of record 77 and 3
                        // more bytes. The reader starts another header there, and the stream ends
                        // inside it.
                        test.PutHeader(1000, 11);
                        test.PutHeader(77, 0);
                        test.Put({1, 2, 3});
                      },
                      ReadContainer, hr::kFail},
        MalformedCase{"RunOvershootingItsContainerEndsQuietly",
                      [](RecordsTest& test) {
                        // A container length of 4 is shorter than the one header, yet the stream
                        // holds that header whole. The run stops without failure, unlike the case
                        // above where the stream itself runs out.
                        test.PutHeader(1000, 4);
                        test.PutHeader(77, 0);
                      },
                      ReadContainer, hr::kOk},
        MalformedCase{"StreamEndsInsideAHeader",
                      [](RecordsTest& test) {
                        // An int record of 42 followed by 3 stray bytes, too few to make a header.
                        test.PutHeader(2, 4);
                        test.Put({42, 0, 0, 0, 9, 9, 9});
                      },
                      [](RecordReader& reader) {
                        // At the top level a partial header counts as the end: ReadHeaderOrEnd
                        // returns nothing, and the loop stops without failure.
                        while (const auto header = reader.ReadHeaderOrEnd()) {
                          reader.ReadInt(*header);
                        }
                      },
                      hr::kOk},
        MalformedCase{"NestingWithinTheLimit",
                      [](RecordsTest& test) { NestedContainers(test, kMaxRecordNesting); },
                      ReadNestedAll, hr::kOk},
        MalformedCase{"NestingBeyondTheLimit",
                      [](RecordsTest& test) { NestedContainers(test, kMaxRecordNesting + 1); },
                      ReadNestedAll, hr::kFail}));

}  // namespace
}  // namespace captrix
