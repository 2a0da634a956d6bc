#include "document/files/records/object_records.h"

#include <algorithm>
#include <array>
#include <vector>

#include "document/objects/shape_objects.h"
#include "engine/core/field_io.h"

namespace captrix {
namespace {

// The stored rectangle held within the item limits, each side at least
// kMinItemSide, as MoveTo and SetSize give it.
Rect WithinLimitsAndAtLeastMinimumSize(const Rect& stored) {
  Rect rect = WithinItemLimits(stored);
  if (std::int64_t{rect.right} - rect.left < kMinItemSide) {
    rect.right = SaturateToInt32(std::int64_t{rect.left} + kMinItemSide);
  }
  if (std::int64_t{rect.bottom} - rect.top < kMinItemSide) {
    rect.bottom = SaturateToInt32(std::int64_t{rect.top} + kMinItemSide);
  }
  return rect;
}

struct Container {
  std::uint64_t position;  // of its payload
  RecordHeader header;
};

}  // namespace

void TGObject::WriteStream(RecordWriter& writer) const {
  using namespace object_tags;
  writer.WriteInt(kTypeCode, type_code_);
  writer.WriteInt(kSavedIndex, saved_index_);
  writer.WriteRect(kRectangle, rect_);
}

GObjectRef ReadObjectRecord(RecordReader& reader, std::int32_t length) {
  using namespace object_tags;
  if (length < 12) {
    throw FormatFailure(hr::kFail);
  }
  std::array<std::uint8_t, 12> type_record{};
  reader.ReadBytes(type_record);
  FieldReader fields(type_record);
  const std::uint32_t tag = fields.U32();
  const std::int32_t type_length = fields.I32();
  const std::int32_t type = fields.I32();
  if (tag != kTypeCode || type_length < 0) {
    throw FormatFailure(hr::kFail);
  }
  // The rectangle is known before the object is made, so that a shape is
  // made at its size and builds no mask until it is drawn; the containers
  // are read afterwards, in their order.
  Rect rect = kDefaultObjectRect;
  std::int32_t saved_index = 0;
  std::vector<Container> containers;
  reader.ForEachRecord(length - 12, [&](const RecordHeader& header) {
    switch (header.tag) {
      case kSavedIndex:
        saved_index = reader.ReadInt(header);
        return true;
      case kRectangle:
        rect = reader.ReadRect(header);
        return true;
      case kShape:
      case kTextBox:
        containers.push_back(Container{reader.Position(), header});
        return false;
      default:
        return false;
    }
  });
  if (containers.empty() && reader.IsOlderChunked()) {
    throw FormatFailure(hr::kFail);
  }
  rect = WithinLimitsAndAtLeastMinimumSize(rect);
  GObjectRef object = TGObject::Create(type, rect.left, rect.top, rect.right, rect.bottom);
  if (!object) {
    throw FormatFailure(hr::kOutOfMemory);
  }
  object->SetSavedIndex(saved_index);
  for (const Container& container : containers) {
    reader.SeekTo(container.position);
    reader.ReadNested(container.header, [&](const RecordHeader& header) {
      object->ReadStream(reader, header.length);
    });
  }
  // A vector symbol stands for its symbol: without one it could be neither
  // drawn nor written again, so that the region could never be saved.
  if (object->IsA(classes::TFreeObject) &&
      static_cast<const TFreeObject&>(*object).Symbol() == nullptr) {
    throw FormatFailure(hr::kFail);
  }
  object->Update();
  return object;
}

}  // namespace captrix
