/*
 * Builds a region file as a map from stream path to bytes, one record at a time: a font stream
 * with one stored logical font, an effect list stream with one empty list, an empty symbol stream,
 * window and region streams, an object stream with two objects, and a tree stream. A test takes
 * HandMadeRegionStreams, replaces entries or sets them to nullopt, and passes the map to
 * MakeFixture. MakeFixture writes only the streams that hold a value.
 */
#pragma once

// A region file of the stored layout put together byte by byte: one font,
// one empty effect list, no symbols, and a tree of a text box and a
// rectangle in a group. Tests change single streams of it.

#include <map>
#include <optional>
#include <string>

#include "tests/document/files/record_bytes.h"

namespace captrix::testing {

// A stored logical font: height, weight and face, the rest 0.
inline RecordBytes LogFontBytes(std::int32_t height, std::int32_t weight, std::string_view face) {
  // Layout: height, three zero 32-bit words, weight, 8 zero bytes, then the face padded with zeros
  // to 32 bytes. That is 60 bytes whenever the face has at most 32 characters; "DejaVu Sans" gets
  // 21 zero bytes. A longer face is written whole and not padded.
  RecordBytes bytes;
  bytes.U32(static_cast<std::uint32_t>(height)).U32(0).U32(0).U32(0);
  bytes.U32(static_cast<std::uint32_t>(weight));
  for (int i = 0; i < 8; ++i) {
    bytes.Byte(0);
  }
  bytes.Raw(face);
  for (std::size_t i = face.size(); i < 32; ++i) {
    bytes.Byte(0);
  }
  return bytes;
}

inline RecordBytes ObjectListSignature() {
  // A block holding a text with its terminating zero byte written out by Byte(0).
  return RecordBytes().Block(9001, RecordBytes().Raw("Object List (c) Firm Marvont").Byte(0));
}

// The streams of the region, by path; a stream set to nothing is left out.
using StreamSet = std::map<std::string, std::optional<RecordBytes>>;

inline StreamSet HandMadeRegionStreams() {
  // A run like RunRecord's: the numbers 1 and 1 as 32-bit values, then the two 16-bit codes of
  // "Hi".
  RecordBytes run;
  run.U32(1).U32(1).U16('H').U16('i');
  const RecordBytes page = RecordBytes()
                               .Ints(5102, {0, 0, 0, 0})
                               .Block(3201, RecordBytes().Int(3202, 1).Int(3203, 1).Block(
                                                3401, RecordBytes().Block(3403, run)));
  const RecordBytes text_box = RecordBytes()
                                   .Int(9102, 1)
                                   .Int(9103, 1)
                                   .Ints(9104, {20, 30, 220, 130})
                                   .Block(9301, RecordBytes().Ints(5002, {0, 0}).Block(5101, page));
  const RecordBytes rectangle = RecordBytes()
                                    .Int(9102, 2)
                                    .Int(9103, 2)
                                    .Ints(9104, {300, 40, 400, 90})
                                    .Block(9201, RecordBytes().Int(9202, 1));
  const RecordBytes tree =
      RecordBytes()
          .Text(10102, "Root")
          .Int(10103, 1)
          .Block(10301, RecordBytes().Text(10202, "Text").Int(10203, 1).Int(10204, 1))
          .Block(10101,
                 RecordBytes()
                     .Text(10102, "G")
                     .Int(10103, 9)
                     .Block(10201, RecordBytes().Text(10202, "Rect").Int(10203, 3).Int(10204, 2)));
  // Because this is a std::map, entries are kept in path order, and that is the order MakeFixture
  // writes them in.
  return StreamSet{
      {"Font Stream",
       RecordBytes().Block(
           1000, RecordBytes().Block(
                     1001, RecordBytes().Block(1002, LogFontBytes(-20, 400, "DejaVu Sans"))))},
      {"Effect List Stream", RecordBytes().Block(2002, RecordBytes().Header(2003, 0))},
      {"AI Symbol Stream", RecordBytes().Header(8000, 0)},
      {"Region Storage/Region Window Stream",
       RecordBytes().Text(3002, "Hand Made").Ints(3003, {10, 20, 330, 260})},
      {"Region Storage/Region Stream", RecordBytes()
                                           .Int(3004, 0x00112233)
                                           .Int(3005, 7)
                                           .Int(3009, 0x22000000)
                                           .Text(3006, "back.tga")
                                           .Int(3007, 720)
                                           .Int(3008, 576)
                                           .Int(9999, 1)},
      {"Region Storage/Manager Object Stream",
       RecordBytes().Block(
           9000,
           RecordBytes().Raw(ObjectListSignature()).Block(9101, text_box).Block(9101, rectangle))},
      {"Region Storage/Manager Tree Stream", RecordBytes().Block(10101, tree)},
  };
}

// Streams whose value is nullopt are skipped, which is how a test leaves a stream out of the file.
inline FixtureFile MakeFixture(const StreamSet& streams) {
  FixtureFile file;
  for (const auto& [path, bytes] : streams) {
    if (bytes.has_value()) {
      file.Put(path, *bytes);
    }
  }
  return file;
}

}  // namespace captrix::testing
