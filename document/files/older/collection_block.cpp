/*
 * Reads the older "Style Collection" block through the shared block framing, with callbacks that
 * set and show the caption and read the collection. It also reads the oldest sample objects that
 * style records may hold.
 */
#include "document/files/older/collection_block.h"

#include "document/files/collection/collection_document.h"
#include "document/files/older/block_framing.h"
#include "document/files/older/oldest_objects.h"

namespace captrix {
namespace {

// Serves as the collection payload reader's hook for extra record tags: it answers false for any
// other tag, and true once the nested oldest object has been read into the style.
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
  const std::optional<Rect> frame = ReadDocumentBlock(
      reader, older_signatures::kStyleCollection, older_collection_tags::kBlock,
      DocumentBlock{collection_tags::kCaption, collection_tags::kFrameRect,
                    collection_tags::kCollection,
                    [&](const std::string& caption) {
                      collection.SetCaption(caption);
                      if (host != nullptr) {
                        host->SetCaption(collection.Caption());
                      }
                    },
                    [&](std::int32_t length) {
                      ReadClipCollectionPayload(collection, reader, length, &ReadOldestStyleRecord);
                    }});
  if (frame.has_value()) {
    collection.SetFrameRect(*frame);
  }
  // Cleared after reading, so that setting the caption, frame and styles while loading leaves
  // nothing marked modified.
  collection.ClearModified();
  return frame;
}

void ReadStyleOldObject(ClipStyle& style, RecordReader& reader, std::int32_t length) {
  auto [object, class_length] = ReadOldestHead(reader, length, OldestHead::kStyle);
  object->ReadOldMmio(reader, class_length);
  object->Update();
  style.SetSample(std::move(object));
}

}  // namespace captrix
