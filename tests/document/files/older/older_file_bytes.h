#pragma once

// Older chunked region and collection files put together byte by byte from
// their signatures, tags and layouts, to feed the older readers. Shares no
// code with the readers on purpose: every tag and signature is spelt out.

#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "tests/document/files/record_bytes.h"

namespace captrix::testing {

// The signatures as stored: the text, then its zero.
inline constexpr std::string_view kFontListSignature = "Font List (c) Firm Marvont";
inline constexpr std::string_view kEffectListSignature = "Effect List (c) Firm Marvont";
inline constexpr std::string_view kSymbolListSignature = "AISymbol List (c) Firm Marvont";
inline constexpr std::string_view kStyleCollectionSignature = "Style Collection (c) Firm Marvont";
inline constexpr std::string_view kRegionSignature = "Region (c) Firm Marvont";
inline constexpr std::string_view kObjectListSignature = "TGObject List (c) Firm Marvont";

inline RecordBytes Signature(std::string_view text) {
  return RecordBytes().Raw(text).Byte(0);
}

// {tag, 4, float}.
inline RecordBytes FloatRecord(std::uint32_t tag, float value) {
  return RecordBytes().Int(tag, std::bit_cast<std::uint32_t>(value));
}

// A stored logical font (60 bytes): height, weight, character set and
// face, the rest 0.
inline RecordBytes LogFont(std::int32_t height, std::int32_t weight, std::string_view face,
                           std::uint8_t charset = 0) {
  RecordBytes bytes;
  bytes.U32(static_cast<std::uint32_t>(height)).U32(0).U32(0).U32(0);
  bytes.U32(static_cast<std::uint32_t>(weight));
  bytes.Byte(0).Byte(0).Byte(0).Byte(charset).Byte(0).Byte(0).Byte(0).Byte(0);
  bytes.Raw(face);
  for (std::size_t i = face.size(); i < 32; ++i) {
    bytes.Byte(0);
  }
  return bytes;
}

// A font record's payload: the logical font, then `more` (scale, slant,
// width and kerning records as a test wants them).
inline RecordBytes FontItem(std::int32_t height, std::string_view face,
                            const RecordBytes& more = RecordBytes()) {
  return RecordBytes().Block(1002, LogFont(height, 400, face)).Raw(more);
}

// "Font List": container 1000 of 1001 records.
inline RecordBytes FontListBlock(const std::vector<RecordBytes>& fonts) {
  RecordBytes items;
  for (const RecordBytes& font : fonts) {
    items.Block(1001, font);
  }
  return Signature(kFontListSignature).Block(1000, items);
}

// An older effect record's payload (2101): kind, pass, name length, name,
// then the kind's older parameters.
inline RecordBytes OlderEffect(std::uint32_t kind, std::int32_t pass, std::string_view name,
                               const RecordBytes& parameters) {
  return RecordBytes()
      .U32(kind)
      .U32(static_cast<std::uint32_t>(pass))
      .U32(static_cast<std::uint32_t>(name.size()))
      .Raw(name)
      .Raw(parameters);
}

// The older parameters of a fill colour: colour, an unused word, offset,
// shift x and shift y.
inline RecordBytes OlderFillParameters(std::uint32_t color, std::int32_t offset = 0) {
  return RecordBytes().U32(color).U32(0).U32(static_cast<std::uint32_t>(offset)).U32(0).U32(0);
}

// "Effect List" with lists in the older layout: container 2000 of 2001
// records of 2101 records.
inline RecordBytes OlderEffectListBlock(const std::vector<std::vector<RecordBytes>>& lists) {
  RecordBytes container;
  for (const std::vector<RecordBytes>& list : lists) {
    RecordBytes effects;
    for (const RecordBytes& effect : list) {
      effects.Block(2101, effect);
    }
    container.Block(2001, effects);
  }
  return Signature(kEffectListSignature).Block(2000, container);
}

// "Effect List" with lists in the current layout: container 2002 of 2003
// records of 2102 records, each payload as given (kind, size, full record).
inline RecordBytes EffectListBlock(const std::vector<std::vector<RecordBytes>>& lists) {
  RecordBytes container;
  for (const std::vector<RecordBytes>& list : lists) {
    RecordBytes effects;
    for (const RecordBytes& effect : list) {
      effects.Block(2102, effect);
    }
    container.Block(2003, effects);
  }
  return Signature(kEffectListSignature).Block(2002, container);
}

// A node record's payload: {8202, 4, kind} {8203, size of data, data}.
inline RecordBytes NodeItem(std::int32_t kind, const std::vector<float>& data) {
  RecordBytes bytes;
  for (const float value : data) {
    bytes.U32(std::bit_cast<std::uint32_t>(value));
  }
  return RecordBytes().Int(8202, static_cast<std::uint32_t>(kind)).Block(8203, bytes);
}

// A contour record's payload: start, orientation, nodes.
inline RecordBytes ContourItem(float x, float y, std::int32_t orientation,
                               const std::vector<RecordBytes>& nodes) {
  RecordBytes bytes = RecordBytes()
                          .Raw(FloatRecord(8102, x))
                          .Raw(FloatRecord(8103, y))
                          .Int(8104, static_cast<std::uint32_t>(orientation));
  for (const RecordBytes& node : nodes) {
    bytes.Block(8201, node);
  }
  return bytes;
}

// A symbol record's payload: a closed triangle of lines of `size`.
inline RecordBytes TriangleSymbolItem(float size) {
  const RecordBytes contour = ContourItem(
      0, 0, 1, {NodeItem(1, {size, 0}), NodeItem(1, {size, size}), NodeItem(1, {0, 0})});
  return RecordBytes()
      .Raw(FloatRecord(8002, size))
      .Raw(FloatRecord(8003, size))
      .Block(8101, contour);
}

// "AISymbol List": container 8000 of 8001 records.
inline RecordBytes SymbolListBlock(const std::vector<RecordBytes>& symbols) {
  RecordBytes items;
  for (const RecordBytes& symbol : symbols) {
    items.Block(8001, symbol);
  }
  return Signature(kSymbolListSignature).Block(8000, items);
}

// A run of two-byte codes (3403) or of one-byte codes (3402).
inline RecordBytes WideRun(std::uint32_t font, std::uint32_t list, std::u16string_view codes) {
  RecordBytes payload;
  payload.U32(font).U32(list);
  for (const char16_t code : codes) {
    payload.U16(static_cast<std::uint16_t>(code));
  }
  return RecordBytes().Block(3403, payload);
}
inline RecordBytes ByteRun(std::uint32_t font, std::uint32_t list, std::string_view codes) {
  return RecordBytes().Block(3402, RecordBytes().U32(font).U32(list).Raw(codes));
}

// A text box's class record: the caret point, then a page of `page`.
inline RecordBytes TextBoxClass(const RecordBytes& page) {
  return RecordBytes().Ints(5002, {0, 0}).Block(5101, page);
}

// An object record's payload (9101): type, number, rectangle, class.
inline RecordBytes ObjectItem(std::uint32_t type, std::uint32_t number,
                              std::initializer_list<std::uint32_t> rect, std::uint32_t class_tag,
                              const RecordBytes& class_record) {
  return RecordBytes()
      .Int(9102, type)
      .Int(9103, number)
      .Ints(9104, rect)
      .Block(class_tag, class_record);
}

// A shape's class record (9201): its effect list's number.
inline RecordBytes ShapeClass(std::uint32_t list) {
  return RecordBytes().Int(9202, list);
}

// The payload of an object list record (10000): the list of `objects`,
// then the root group's record.
inline RecordBytes ObjectListItem(const std::vector<RecordBytes>& objects,
                                  const RecordBytes& root) {
  RecordBytes list = RecordBytes().Block(9001, Signature(kObjectListSignature));
  for (const RecordBytes& object : objects) {
    list.Block(9101, object);
  }
  return RecordBytes().Block(9000, list).Block(10101, root);
}

// Tree records' payloads.
inline RecordBytes GroupNode(std::string_view name, std::uint32_t flags,
                             const RecordBytes& children) {
  return RecordBytes().Text(10102, name).Int(10103, flags).Raw(children);
}
inline RecordBytes ObjectNode(std::string_view name, std::uint32_t flags, std::uint32_t number) {
  return RecordBytes().Text(10202, name).Int(10203, flags).Int(10204, number);
}

// "Region": container 3001 holding the name, the frame rectangle and the
// region data.
inline RecordBytes RegionBlock(std::string_view name, std::initializer_list<std::uint32_t> frame,
                               const RecordBytes& data) {
  return Signature(kRegionSignature)
      .Block(3001, RecordBytes().Text(3002, name).Ints(3003, frame).Block(3000, data));
}

// "Style Collection": container 7001 holding the caption, the frame
// rectangle and the collection.
inline RecordBytes StyleCollectionBlock(std::string_view caption,
                                        std::initializer_list<std::uint32_t> frame,
                                        const RecordBytes& collection) {
  return Signature(kStyleCollectionSignature)
      .Block(7001, RecordBytes().Text(7002, caption).Ints(7003, frame).Block(7000, collection));
}

// A whole file: the three list blocks, then the region or collection block.
inline RecordBytes OlderFile(const RecordBytes& fonts, const RecordBytes& lists,
                             const RecordBytes& symbols, const RecordBytes& last) {
  return RecordBytes().Raw(fonts).Raw(lists).Raw(symbols).Raw(last);
}

}  // namespace captrix::testing
