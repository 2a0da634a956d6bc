#pragma once

// Whole older files for the tests and the fuzz seeds: a region with an
// object list, a region of the oldest layout and a styles collection, each
// with two fonts, two effect lists and a vector symbol.

#include "engine/effects/effect_kind_registry.h"
#include "tests/document/files/older/older_file_bytes.h"

namespace captrix::testing {

inline RecordBytes FixtureFonts() {
  return FontListBlock(
      {FontItem(-20, "DejaVu Sans",
                RecordBytes().Int(1003, 0x10000).Int(1004, 0).Int(1005, 100).Int(1006, 100)),
       FontItem(-24, "Liberation Serif")});
}

// List 1: a red fill; list 2: an outline and a shadow (older layouts).
inline RecordBytes FixtureLists() {
  const RecordBytes outline = RecordBytes().U32(0x000000FF).U32(32).U32(64).U32(0).U32(0);
  return OlderEffectListBlock(
      {{OlderEffect(effect_kind::kFillColor, 0, "Fill", OlderFillParameters(0x00FF0000))},
       {OlderEffect(effect_kind::kOutline, 1, "Edge", outline),
        OlderEffect(4100, 3, "Shadow", OlderFillParameters(0x80000000))}});
}

inline RecordBytes FixtureSymbols() {
  return SymbolListBlock({TriangleSymbolItem(10)});
}

// A page of two paragraphs: "Hi" and 0xE0 in their fonts and lists, then
// "ok".
inline RecordBytes FixturePage() {
  return RecordBytes()
      .Ints(5102, {1, 2, 3, 4})
      .Block(3201,
             RecordBytes()
                 .Int(3202, 1)
                 .Int(3203, 1)
                 .Int(3204, 1)
                 .Ints(3205, {5, 6, 7})
                 .Ints(3206, {1, 2, 150})
                 .Block(3401, RecordBytes().Raw(WideRun(1, 1, u"Hi")).Raw(ByteRun(2, 2, "\xE0"))))
      .Block(3201, RecordBytes().Int(3202, 2).Int(3203, 2).Block(3401, WideRun(2, 2, u"ok")));
}

inline RecordBytes FixtureRegionData(const RecordBytes& objects) {
  return RecordBytes()
      .Int(3004, 0x00112233)
      .Int(3009, 0x22000000)
      .Text(3006, "back.tga")
      .Int(3007, 720)
      .Int(3008, 576)
      .Raw(objects);
}

// A text box, a rectangle that two nodes share and a vector symbol, in a
// tree with a group.
inline RecordBytes FixtureObjectList() {
  const RecordBytes tree =
      GroupNode("Root", 1,
                RecordBytes()
                    .Block(10301, ObjectNode("Text", 1, 1))
                    .Block(10101, GroupNode("G", 9,
                                            RecordBytes()
                                                .Block(10201, ObjectNode("Rect", 3, 2))
                                                .Block(10201, ObjectNode("Rect again", 1, 2))))
                    .Block(10201, ObjectNode("Logo", 5, 3)));
  return ObjectListItem(
      {ObjectItem(1, 1, {20, 30, 220, 130}, 9301, TextBoxClass(FixturePage())),
       ObjectItem(2, 2, {300, 40, 400, 90}, 9201, ShapeClass(2)),
       ObjectItem(10, 3, {50, 300, 150, 400}, 9201, RecordBytes().Int(9202, 1).Int(9203, 1))},
      tree);
}

inline RecordBytes OlderRegionFixture() {
  return OlderFile(FixtureFonts(), FixtureLists(), FixtureSymbols(),
                   RegionBlock("older.rgn", {10, 20, 330, 260},
                               FixtureRegionData(RecordBytes().Block(10000, FixtureObjectList()))));
}

// Four words, as a rectangle is stored.
inline RecordBytes RectWords(std::initializer_list<std::uint32_t> rect) {
  RecordBytes words;
  for (const std::uint32_t value : rect) {
    words.U32(value);
  }
  return words;
}

// An oldest object record's payload (3005 in region data): type, an unused
// word, rectangle, class record.
inline RecordBytes OldestObject(std::uint32_t type, std::initializer_list<std::uint32_t> rect,
                                const RecordBytes& class_record) {
  return RecordBytes().U32(type).U32(0).Raw(RectWords(rect)).Raw(class_record);
}

// A region of the oldest layout: objects one by one, one of them with a
// class record that does not read; an old placement value; no height.
inline RecordBytes OldestRegionFixture() {
  const RecordBytes data =
      RecordBytes()
          .Int(3004, 0x00445566)
          .Int(3009, 2)
          .Text(3006, "old.tga")
          .Int(3007, 0)
          .Block(3005, OldestObject(17, {20, 30, 220, 130}, TextBoxClass(FixturePage())))
          .Block(3005, OldestObject(2, {300, 40, 400, 90}, RecordBytes().Int(6002, 2)))
          .Block(3005, OldestObject(2, {0, 0, 50, 50}, RecordBytes().Int(9999, 2)))
          .Block(3005,
                 OldestObject(10, {50, 300, 150, 400}, RecordBytes().Int(6002, 1).Int(6003, 1)));
  return OlderFile(FixtureFonts(), FixtureLists(), FixtureSymbols(),
                   RegionBlock("oldest.rgn", {0, 0, 640, 480}, data));
}

// An oldest sample object's payload (3005 in a style): type, rectangle,
// class record.
inline RecordBytes OldestSample(std::uint32_t type, std::initializer_list<std::uint32_t> rect,
                                const RecordBytes& class_record) {
  return RecordBytes().U32(type).Raw(RectWords(rect)).Raw(class_record);
}

// Three styles: a rectangle as an object record, a text box and a vector
// symbol in the oldest layout.
inline RecordBytes OlderCollectionFixture() {
  const RecordBytes collection =
      RecordBytes()
          .Int(7004, 3)
          .Int(7005, 1)
          .Block(7006, RecordBytes()
                           .Int(7007, 0x00FFFFFF)
                           .Text(7008, "Red")
                           .Block(9101, ObjectItem(2, 1, {0, 0, 100, 60}, 9201, ShapeClass(1))))
          .Block(7006,
                 RecordBytes()
                     .Int(7007, 0)
                     .Text(7008, "Title")
                     .Block(3005, OldestSample(1, {0, 0, 200, 80}, TextBoxClass(FixturePage()))))
          .Block(7006, RecordBytes()
                           .Text(7008, "Mark")
                           .Block(3005, OldestSample(10, {0, 0, 40, 40},
                                                     RecordBytes().Int(6002, 2).Int(6003, 1))));
  return OlderFile(FixtureFonts(), FixtureLists(), FixtureSymbols(),
                   StyleCollectionBlock("Styles", {5, 6, 205, 306}, collection));
}

}  // namespace captrix::testing
