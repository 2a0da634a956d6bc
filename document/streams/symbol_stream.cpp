/*
 * Writes and reads the table of vector symbols a document uses. Each symbol is a container holding
 * its width, its height and its contour containers; each contour holds its start point, its
 * orientation and its node containers; each node holds its kind and a record of at most
 * FloatNode::kMaxRecordSize bytes. Writing numbers the symbols from 1 in list order, and reading
 * numbers them the same way by their place in the table, so numbers stored by objects find their
 * symbols through saved indexes. While reading, a symbol equal to one already in memory is dropped
 * for that one. Each symbol a read keeps holds one extra reference until ReleaseReadSymbols.
 */
#include "document/streams/symbol_stream.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "document/streams/shared_item_index.h"

namespace captrix {
namespace {

// Assembles four bytes lowest first: {0x01, 0x02, 0x00, 0x00} gives 0x0201, that is 513.
std::uint32_t LittleEndian(std::span<const std::uint8_t, 4> bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The inverse of LittleEndian, lowest byte first.
std::array<std::uint8_t, 4> Bytes(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// A float is stored as its raw bits in a 4-byte struct record, so ReadFloat gets it back bit for
// bit.
void WriteFloat(RecordWriter& writer, std::uint32_t tag, float value) {
  writer.WriteStruct(tag, Bytes(std::bit_cast<std::uint32_t>(value)));
}

float ReadFloat(RecordReader& reader, const RecordHeader& header) {
  std::array<std::uint8_t, 4> bytes{};
  reader.ReadStruct(header, bytes);
  return std::bit_cast<float>(LittleEndian(bytes));
}

void WriteNode(const FloatNode& node, RecordWriter& writer) {
  using namespace symbol_tags;
  writer.WriteInt(kNodeKind, node.kind);
  // The buffer is sized for the largest record any node saves; only the `size` bytes Save reports
  // are written.
  std::array<std::byte, FloatNode::kMaxRecordSize> record{};
  const auto size = static_cast<std::size_t>(node.Save(record));
  writer.WriteStruct(kNodeRecord,
                     std::span(reinterpret_cast<const std::uint8_t*>(record.data()), size));
}

void WriteContour(const FloatContour& contour, RecordWriter& writer) {
  using namespace symbol_tags;
  WriteFloat(writer, kStartX, contour.start_x);
  WriteFloat(writer, kStartY, contour.start_y);
  writer.WriteInt(kOrientation, contour.orientation);
  // Nodes go out from `first` along `next`, and ReadContour appends them at the tail, so the node
  // order survives a round trip.
  for (const FloatNode* node = contour.first.get(); node != nullptr; node = node->next.get()) {
    const std::uint64_t start = writer.BeginContainer(kNode);
    WriteNode(*node, writer);
    writer.EndContainer(kNode, start);
  }
}

void WriteSymbol(const AISymbol& symbol, RecordWriter& writer) {
  using namespace symbol_tags;
  WriteFloat(writer, kWidth, symbol.width);
  WriteFloat(writer, kHeight, symbol.height);
  for (const FloatContour* contour = symbol.contours.get(); contour != nullptr;
       contour = contour->next.get()) {
    // Each contour is its own container, so the reader can give ReadContour the exact length of
    // its payload.
    const std::uint64_t start = writer.BeginContainer(kContour);
    WriteContour(*contour, writer);
    writer.EndContainer(kContour, start);
  }
}

// A node record: 8202 with the kind, then 8203 with the node's own record,
// first and in this order.
std::unique_ptr<FloatNode> ReadNode(RecordReader& reader, std::int32_t length) {
  using namespace symbol_tags;
  // The payload is read raw, not through ForEachRecord: a 12-byte kind record (tag, length,
  // value), then an 8-byte header (tag, length) of the node record.
  if (length < 13) {
    throw FormatFailure(hr::kFail);
  }
  std::array<std::uint8_t, 12> kind_record{};
  reader.ReadBytes(kind_record);
  if (LittleEndian(std::span(kind_record).first<4>()) != kNodeKind) {
    throw FormatFailure(hr::kFail);
  }
  // The kind is the kind record's last 4 bytes; its middle 4 bytes are not checked.
  const auto kind = static_cast<std::int32_t>(LittleEndian(std::span(kind_record).last<4>()));
  std::array<std::uint8_t, 8> record_header{};
  reader.ReadBytes(record_header);
  const auto record_length =
      static_cast<std::int32_t>(LittleEndian(std::span(record_header).last<4>()));
  // The record must fit in what follows the 20 bytes already read and in the 32-byte buffer: a
  // payload of 44 bytes allows a record of up to 24 bytes.
  if (LittleEndian(std::span(record_header).first<4>()) != kNodeRecord || record_length < 0 ||
      record_length > length - 20 || record_length > 32) {
    throw FormatFailure(hr::kFail);
  }
  std::array<std::uint8_t, 32> record{};
  reader.ReadBytes(std::span(record).first(static_cast<std::size_t>(record_length)));
  std::unique_ptr<FloatNode> node;
  try {
    // Any kind other than kLine is read as a bezier.
    if (kind == FloatNode::kLine) {
      node = std::make_unique<FloatVector>();
    } else {
      node = std::make_unique<FloatBezier>();
    }
  } catch (const std::bad_alloc&) {
    throw FormatFailure(hr::kOutOfMemory);
  }
  // A nonzero result from Load rejects the whole stream.
  if (node->Load(std::as_bytes(std::span(record)).first(static_cast<std::size_t>(record_length))) !=
      0) {
    throw FormatFailure(hr::kFail);
  }
  return node;
}

std::unique_ptr<FloatContour> ReadContour(RecordReader& reader, std::int32_t length) {
  using namespace symbol_tags;
  std::int32_t orientation = 0;
  float start_x = 0;
  float start_y = 0;
  std::unique_ptr<FloatNode> first;
  FloatNode* last = nullptr;
  // Records may come in any order; a repeated start point or orientation keeps the last value
  // read, and every node record adds a node.
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    switch (header.tag) {
      case kNode:
        reader.ReadNested(header, [&](const RecordHeader& record) {
          std::unique_ptr<FloatNode> node = ReadNode(reader, record.length);
          FloatNode* added = node.get();
          (last != nullptr ? last->next : first) = std::move(node);
          last = added;
        });
        return true;
      case kStartX:
        start_x = ReadFloat(reader, header);
        return true;
      case kStartY:
        start_y = ReadFloat(reader, header);
        return true;
      case kOrientation:
        orientation = reader.ReadInt(header);
        return true;
      default:
        return false;
    }
  });
  // A contour needs at least one node and a nonzero orientation; a start point of 0 is allowed.
  if (first == nullptr || orientation == 0) {
    throw FormatFailure(hr::kFail);
  }
  auto contour = std::make_unique<FloatContour>(start_x, start_y);
  // Only the sign counts; keeping it as +1 or -1 lets the contour be turned
  // around safely.
  contour->orientation = orientation > 0 ? 1 : -1;
  contour->first = std::move(first);
  return contour;
}

void ReadSymbolBody(AISymbol& symbol, RecordReader& reader, std::int32_t length) {
  using namespace symbol_tags;
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    switch (header.tag) {
      case kContour:
        reader.ReadNested(header, [&](const RecordHeader& record) {
          std::unique_ptr<FloatContour> contour = ReadContour(reader, record.length);
          // Contours go to the head: they come back in reverse order.
          contour->next = std::move(symbol.contours);
          symbol.contours = std::move(contour);
        });
        return true;
      case kWidth:
        symbol.width = ReadFloat(reader, header);
        return true;
      case kHeight:
        symbol.height = ReadFloat(reader, header);
        return true;
      default:
        return false;
    }
  });
  // A width or height of exactly zero, of either sign, or a symbol with no contour rejects the
  // stream.
  if (symbol.contours == nullptr || symbol.width == 0.0f || symbol.height == 0.0f) {
    throw FormatFailure(hr::kFail);
  }
}

bool SameContours(const AISymbol& a, const AISymbol& b) {
  const FloatContour* x = a.contours.get();
  const FloatContour* y = b.contours.get();
  // The two lists are walked in step, so lists of different length compare unequal once one of
  // them ends.
  while (x != nullptr && y != nullptr) {
    if (!x->IsEqual(*y)) {
      return false;
    }
    x = x->next.get();
    y = y->next.get();
  }
  return x == nullptr && y == nullptr;
}

// A float for hashing: both zeros alike, as they compare equal.
std::uint32_t FloatBits(float value) {
  return value == 0.0f ? 0 : std::bit_cast<std::uint32_t>(value);
}

// Finds symbols equal contour by contour. The hash takes everything that
// contour equality compares: orientation, start point and the nodes' kinds
// and points (from their records, which are floats).
struct SymbolTraits {
  static std::size_t Hash(const AISymbol& symbol) {
    std::size_t hash = 0;
    for (const FloatContour* contour = symbol.contours.get(); contour != nullptr;
         contour = contour->next.get()) {
      // A negative orientation mixes in as its two's complement: -1 gives 0xFFFFFFFF.
      MixHash(hash, static_cast<std::uint32_t>(contour->orientation));
      MixHash(hash, FloatBits(contour->start_x));
      MixHash(hash, FloatBits(contour->start_y));
      for (const FloatNode* node = contour->first.get(); node != nullptr; node = node->next.get()) {
        MixHash(hash, static_cast<std::uint32_t>(node->kind));
        std::array<std::byte, FloatNode::kMaxRecordSize> record{};
        const auto size = static_cast<std::size_t>(node->Save(record));
        // The record is read as floats 4 bytes at a time, and trailing bytes short of 4 are left
        // out: a 10-byte record hashes bytes 0–3 and 4–7.
        for (std::size_t at = 0; at + 4 <= size && at + 4 <= record.size(); at += 4) {
          float value = 0;
          std::memcpy(&value, record.data() + at, sizeof(value));
          MixHash(hash, FloatBits(value));
        }
      }
    }
    return hash;
  }
  static bool Equal(const AISymbol& a, const AISymbol& b) { return SameContours(a, b); }
};
using SymbolIndex = SharedItemIndex<AISymbol, SymbolTraits>;

void ReadSymbol(RecordReader& reader, std::int32_t length, std::int32_t number,
                SymbolIndex& in_memory) {
  AISymbolRef symbol;
  try {
    symbol = AISymbol::Create();
  } catch (const std::bad_alloc&) {
    throw FormatFailure(hr::kOutOfMemory);
  }
  // The number is set before the body is read; if reading throws, `symbol` drops its reference.
  symbol->SetSavedIndex(number);
  ReadSymbolBody(*symbol, reader, length);
  // An equal symbol that was in memory before this document takes the
  // place of the new one.
  if (AISymbol* other = in_memory.FindEqual(*symbol)) {
    // The existing symbol takes the reader's reference and this number, so FindSymbolByNumber
    // finds it and ReleaseReadSymbols later lets the reference go.
    other->AddReference();
    other->SetSavedIndex(number);
    return;  // the new symbol goes with `symbol`
  }
  // Its first reference stays for the reader (see ReleaseReadSymbols).
  static_cast<void>(symbol.Detach());
}

}  // namespace

void WriteSymbolStream(Stream* stream, const UsedList<AISymbol>& used) {
  using namespace symbol_tags;
  if (stream == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  RecordWriter writer(*stream);
  // The whole stream is a single table container holding one container per symbol.
  const std::uint64_t table = writer.BeginContainer(kTable);
  std::int32_t number = 0;
  for (AISymbol* symbol : used) {
    const std::uint64_t start = writer.BeginContainer(kSymbol);
    WriteSymbol(*symbol, writer);
    writer.EndContainer(kSymbol, start);
    // The number is set after the symbol's container is written, so the first symbol gets 1, as
    // ReadSymbolTable counts.
    symbol->SetSavedIndex(++number);
  }
  writer.EndContainer(kTable, table);
}

void ReadSymbolStream(Stream* stream) {
  using namespace symbol_tags;
  if (stream == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  RecordReader reader(*stream);
  // The table comes first; headers before it are stepped over one by one.
  RecordHeader table = reader.ReadHeader();
  while (table.tag != kTable) {
    table = reader.ReadHeader();
  }
  ReadSymbolTable(reader, table.length);
}

void ReadSymbolTable(RecordReader& reader, std::int32_t length) {
  using namespace symbol_tags;
  // The index is made from the symbols in memory before any symbol of this table is read, so it is
  // what the read symbols are matched against.
  SymbolIndex in_memory = [] {
    try {
      return SymbolIndex(AISymbol::First());
    } catch (const std::bad_alloc&) {
      throw FormatFailure(hr::kOutOfMemory);
    }
  }();
  std::int32_t number = 0;
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    // Other records are not counted, so the numbers count symbol records alone.
    if (header.tag != kSymbol) {
      return false;
    }
    // The count goes up before the read, so the first symbol gets 1.
    ++number;
    reader.ReadNested(header, [&](const RecordHeader& record) {
      ReadSymbol(reader, record.length, number, in_memory);
    });
    return true;
  });
}

AISymbol* FindSymbolByNumber(std::int32_t number) {
  return AISymbol::FindBySavedIndex(number);
}

void ResetSymbolIndexes() {
  for (AISymbol* symbol = AISymbol::First(); symbol != nullptr; symbol = symbol->Next()) {
    symbol->SetSavedIndex(0);
  }
}

void ReleaseReadSymbols() {
  std::vector<AISymbol*> read;
  for (AISymbol* symbol = AISymbol::First(); symbol != nullptr; symbol = symbol->Next()) {
    // A nonzero saved index marks the symbols the read numbered. They are gathered first because
    // releasing one may destroy it, which would break the walk along Next.
    if (symbol->SavedIndex() != 0) {
      read.push_back(symbol);
    }
  }
  for (AISymbol* symbol : read) {
    // The index is cleared while the symbol still exists, before its reference goes.
    symbol->SetSavedIndex(0);
    symbol->ReleaseReference();
  }
}

}  // namespace captrix
