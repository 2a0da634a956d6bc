// The shape container of shapes and vector symbols: the number of the
// effect list and, for a symbol, the number of its vector symbol.
#include <array>

#include "document/files/records/object_records.h"
#include "document/objects/shape_objects.h"
#include "document/streams/effect_list_stream.h"
#include "document/streams/symbol_stream.h"
#include "engine/core/field_io.h"

namespace captrix {
namespace {

constexpr std::int32_t kIntRecordSize = 12;

// The value of the 12-byte integer record that must come next, with tag
// `tag`; its length field is not looked at.
std::int32_t ReadLeadingInt(RecordReader& reader, std::uint32_t tag) {
  std::array<std::uint8_t, kIntRecordSize> bytes{};
  reader.ReadBytes(bytes);
  FieldReader fields(bytes);
  if (fields.U32() != tag) {
    throw FormatFailure(hr::kFail);
  }
  static_cast<void>(fields.U32());
  return fields.I32();
}

// The leading effect-list record of a shape's class record, with `tag`.
void ReadListRecord(TGraphObject& object, RecordReader& reader, std::int32_t length,
                    std::uint32_t tag) {
  if (length < kIntRecordSize) {
    throw FormatFailure(hr::kFail);
  }
  // A number that resolves to nothing gives the shared empty list.
  object.SetEffectList(FindEffectListByIndex(ReadLeadingInt(reader, tag)));
}

}  // namespace

void TGraphObject::WriteStream(RecordWriter& writer) const {
  using namespace object_tags;
  TGObject::WriteStream(writer);
  const std::uint64_t start = writer.BeginContainer(kShape);
  writer.WriteInt(kEffectList, SavedIndexOf(HeldEffectList()));
  writer.EndContainer(kShape, start);
}

// Only the leading effect-list record is read; what follows it in the
// container is not looked at.
void TGraphObject::ReadStream(RecordReader& reader, std::int32_t length) {
  using namespace object_tags;
  ReadListRecord(*this, reader, length, kEffectList);
}

void TGraphObject::ReadOldMmio(RecordReader& reader, std::int32_t length) {
  using namespace object_tags;
  ReadListRecord(*this, reader, length, kOldEffectList);
}

void TGraphObject::CollectResources(UsedList<TLFont>& /*fonts*/, UsedList<TLNEffectList>& lists,
                                    UsedList<AISymbol>& /*symbols*/) const {
  lists.Add(HeldEffectList());
}

void TFreeObject::WriteStream(RecordWriter& writer) const {
  using namespace object_tags;
  if (!symbol_) {
    throw FormatFailure(hr::kFail);
  }
  TGObject::WriteStream(writer);
  const std::uint64_t start = writer.BeginContainer(kShape);
  writer.WriteInt(kEffectList, SavedIndexOf(HeldEffectList()));
  writer.WriteInt(kSymbol, symbol_->SavedIndex());
  writer.EndContainer(kShape, start);
}

void TFreeObject::ReadStream(RecordReader& reader, std::int32_t length) {
  using namespace object_tags;
  ReadSymbolRecords(reader, length, kEffectList, kSymbol);
}

void TFreeObject::ReadOldMmio(RecordReader& reader, std::int32_t length) {
  using namespace object_tags;
  ReadSymbolRecords(reader, length, kOldEffectList, kOldSymbol);
}

void TFreeObject::ReadSymbolRecords(RecordReader& reader, std::int32_t length,
                                    std::uint32_t list_tag, std::uint32_t symbol_tag) {
  // Both records must lie within the container.
  if (length < 2 * kIntRecordSize) {
    throw FormatFailure(hr::kFail);
  }
  SetEffectList(FindEffectListByIndex(ReadLeadingInt(reader, list_tag)));
  AISymbol* symbol = FindSymbolByNumber(ReadLeadingInt(reader, symbol_tag));
  if (symbol == nullptr) {
    throw FormatFailure(hr::kFail);
  }
  if (symbol != symbol_.get()) {
    symbol_ = AISymbolRef::Share(symbol);
    MaskRecord().FreeMask();  // drawn from the new symbol
  }
}

void TFreeObject::CollectResources(UsedList<TLFont>& fonts, UsedList<TLNEffectList>& lists,
                                   UsedList<AISymbol>& symbols) const {
  TGraphObject::CollectResources(fonts, lists, symbols);
  AddUsedSymbol(symbol_.get(), symbols);
}

}  // namespace captrix
