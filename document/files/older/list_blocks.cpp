#include "document/files/older/list_blocks.h"

#include <array>
#include <string_view>

#include "document/files/older/block_framing.h"
#include "document/objects/graphic_object.h"
#include "document/streams/effect_list_stream.h"
#include "document/streams/font_stream.h"
#include "document/streams/symbol_stream.h"
#include "engine/core/field_io.h"
#include "engine/effects/effect_kind_registry.h"

namespace captrix {
namespace {

constexpr std::int32_t kOlderRecordHead = 12;
constexpr std::uint32_t kMaxOlderNameLength = 255;
// The most bytes of older parameters a record may hold.
constexpr std::int32_t kMaxOlderParameters = 4096;

constexpr EffectTableLayout kOlderEffectLayout{
    older_list_tags::kOlderList, older_list_tags::kOlderEffect, &ReadOlderEffectRecord};

}  // namespace

void ReadFontListBlock(RecordReader& reader) {
  using namespace older_list_tags;
  const RecordHeader table = ReadBlockStart(reader, older_signatures::kFontList, kFontTable);
  ReadFontTable(reader, table.length);
}

void ReadEffectListBlock(RecordReader& reader) {
  using namespace older_list_tags;
  ReadBlockSignature(reader, older_signatures::kEffectList);
  const RecordHeader table = FindBlockContainer(reader, {kEffectTable, kOlderEffectTable});
  if (table.tag == kEffectTable) {
    ReadEffectListTable(reader, table.length);
  } else {
    ReadEffectListTable(reader, table.length, kOlderEffectLayout);
  }
}

void ReadSymbolListBlock(RecordReader& reader) {
  using namespace older_list_tags;
  const RecordHeader table = ReadBlockStart(reader, older_signatures::kSymbolList, kSymbolTable);
  ReadSymbolTable(reader, table.length);
}

std::unique_ptr<TLBaseEffect> ReadOlderEffectRecord(RecordReader& reader, std::int32_t length) {
  std::array<std::uint8_t, kOlderRecordHead> head{};
  reader.ReadBytes(head);
  FieldReader fields(head);
  const std::uint32_t kind = fields.U32();
  const std::int32_t pass = fields.I32();
  const std::uint32_t name_length = fields.U32();
  // The name must lie within the record, so that what follows it is not
  // taken for a huge parameter block.
  if (name_length < 1 || name_length > kMaxOlderNameLength ||
      name_length > static_cast<std::uint32_t>(length - kOlderRecordHead)) {
    throw FormatFailure(hr::kFail);
  }
  std::array<char, kMaxOlderNameLength + 1> name{};  // always terminated
  reader.ReadBytes(std::span(reinterpret_cast<std::uint8_t*>(name.data()), name_length));
  std::unique_ptr<TLBaseEffect> effect = CreateEffectByKind(kind);
  if (effect == nullptr) {
    throw FormatFailure(hr::kOutOfMemory);
  }
  const std::int32_t size = length - kOlderRecordHead - static_cast<std::int32_t>(name_length);
  // The pass is kept as read, as the current layout keeps it: one outside
  // the drawn ones is never painted, and the rest of the file still reads.
  if (size > kMaxOlderParameters) {
    throw FormatFailure(hr::kFail);
  }
  std::array<std::uint8_t, kMaxOlderParameters> parameters{};
  const auto record = std::span(parameters).first(static_cast<std::size_t>(size));
  reader.ReadBytes(record);
  if (const int code = effect->LoadOldRecord(record); code != 0) {
    throw Errors(code);
  }
  effect->SetPassNumber(pass);
  effect->SetName(std::string_view(name.data()));
  return effect;
}

}  // namespace captrix
