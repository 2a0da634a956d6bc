#include "document/files/older/collection_block.h"

#include <array>

#include "document/files/collection/collection_document.h"
#include "document/files/older/block_framing.h"
#include "engine/core/field_io.h"

namespace captrix {
namespace {

// Type code and rectangle.
constexpr std::int32_t kOldestObjectHead = 20;

bool ReadOldestStyleRecord(ClipStyle& style, RecordReader& reader, const RecordHeader& header) {
  if (header.tag != older_collection_tags::kOldestObject) {
    return false;
  }
  reader.ReadNested(header, [&](const RecordHeader& record) {
    ReadStyleOldObject(style, reader, record.length);
  });
  return true;
}

}  // namespace

std::optional<Rect> ReadStyleCollectionBlock(ClipCollection& collection, RecordReader& reader,
                                             FrameHost* host) {
  const RecordHeader block =
      ReadBlockStart(reader, older_signatures::kStyleCollection, older_collection_tags::kBlock);
  std::optional<Rect> frame;
  reader.ForEachRecord(block.length, [&](const RecordHeader& header) {
    switch (header.tag) {
      case collection_tags::kCollection:
        reader.ReadNested(header, [&](const RecordHeader& record) {
          ReadClipCollectionPayload(collection, reader, record.length, &ReadOldestStyleRecord);
        });
        return true;
      case collection_tags::kCaption:
        collection.SetCaption(reader.ReadString(header));
        if (host != nullptr) {
          host->SetCaption(collection.Caption());
        }
        return true;
      case collection_tags::kFrameRect:
        frame = reader.ReadRect(header);
        return true;
      default:
        return false;
    }
  });
  if (frame.has_value()) {
    collection.SetFrameRect(*frame);
  }
  collection.ClearModified();
  return frame;
}

void ReadStyleOldObject(ClipStyle& style, RecordReader& reader, std::int32_t length) {
  if (length < kOldestObjectHead) {
    throw FormatFailure(hr::kFail);
  }
  std::array<std::uint8_t, kOldestObjectHead> head{};
  reader.ReadBytes(head);
  FieldReader fields(head);
  const std::int32_t type = fields.I32();
  const std::int32_t left = fields.I32();
  const std::int32_t top = fields.I32();
  const std::int32_t right = fields.I32();
  const std::int32_t bottom = fields.I32();
  GObjectRef object = TGObject::Create(type, left, top, right, bottom);
  if (!object) {
    throw FormatFailure(hr::kOutOfMemory);
  }
  object->ReadOldMmio(reader, length - kOldestObjectHead);
  object->Update();
  style.SetSample(std::move(object));
}

}  // namespace captrix
