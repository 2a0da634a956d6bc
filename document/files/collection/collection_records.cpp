// "Clip Collection Stream Name": the collection's settings and its styles.
#include <array>
#include <memory>

#include "document/files/collection/collection_document.h"
#include "document/files/records/loaded_text_box.h"
#include "document/files/records/object_records.h"
#include "document/files/shared/storage_streams.h"
#include "document/text/page_object.h"

namespace captrix {

// The stream is one kCollection container holding the view mode, auto-sort as 0 or 1, and then one
// kStyle container per style in collection order. The reader appends the styles back in that same
// order.
void WriteClipCollectionStream(const ClipCollection& collection, Storage& storage) {
  using namespace collection_tags;
  const std::unique_ptr<Stream> stream = CreateNamedStream(storage, kClipCollectionStreamName);
  RecordWriter writer(*stream);
  // The value BeginContainer returns must go back to EndContainer together with the same tag.
  const std::uint64_t start = writer.BeginContainer(kCollection);
  writer.WriteInt(kViewMode, collection.IconType());
  writer.WriteInt(kAutoSort, collection.AutoSort() ? 1 : 0);
  for (std::int32_t i = 0; i < collection.ClipCount(); ++i) {
    const std::uint64_t style = writer.BeginContainer(kStyle);
    WriteClipRecord(*collection.Clip(i), writer);
    writer.EndContainer(kStyle, style);
  }
  writer.EndContainer(kCollection, start);
}

void WriteClipRecord(const ClipStyle& style, RecordWriter& writer) {
  using namespace collection_tags;
  writer.WriteInt(kBackground, static_cast<std::int32_t>(style.BackgroundColor()));
  // The name is cut to 126 characters, which leaves room for its zero within the 127 bytes that
  // ReadClipRecord accepts for a name record.
  writer.WriteString(kName, style.StyleName(), kMaxStyleNameRecord - 1);
  // A style without a sample writes no kSample record. On reading, it gets a plain rectangle
  // instead.
  if (const TGObject* sample = style.Sample(); sample != nullptr) {
    const std::uint64_t start = writer.BeginContainer(kSample);
    sample->WriteStream(writer);
    writer.EndContainer(kSample, start);
  }
}

void ReadClipCollectionStream(ClipCollection& collection, Storage& storage) {
  using namespace collection_tags;
  const std::unique_ptr<Stream> stream = OpenNamedStream(storage, kClipCollectionStreamName);
  RecordReader reader(*stream);
  // The container comes first; headers before it are stepped over one by
  // one.
  RecordHeader container = reader.ReadHeader();
  while (container.tag != kCollection) {
    container = reader.ReadHeader();
  }
  ReadClipCollectionPayload(collection, reader, container.length);
}

void ReadClipCollectionPayload(ClipCollection& collection, RecordReader& reader,
                               std::int32_t length, const StyleRecordHook& extra) {
  using namespace collection_tags;
  // The collection is emptied from the last style to the first, so a read replaces the styles
  // rather than adding to them.
  while (collection.ClipCount() > 0) {
    collection.RemoveClip(collection.ClipCount() - 1);
  }
  // Each case returns true for a record it consumed. Unknown tags return false, so the record is
  // skipped.
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    switch (header.tag) {
      case kStyle:
        reader.ReadNested(header, [&](const RecordHeader& record) {
          auto style = std::make_unique<ClipStyle>();
          ReadClipRecord(*style, reader, record.length, extra);
          // Inserting at ClipCount() appends, which keeps the file's order.
          collection.InsertClip(std::move(style), collection.ClipCount());
        });
        return true;
      case kViewMode:
        collection.SetIconType(reader.ReadInt(header));
        return true;
      case kAutoSort:
        collection.SetAutoSort(reader.ReadInt(header) != 0);
        return true;
      default:
        return false;
    }
  });
  // The inserts and setters above would count as changes, so the freshly read collection is marked
  // unmodified here.
  collection.ClearModified();
}

void ReadClipRecord(ClipStyle& style, RecordReader& reader, std::int32_t length,
                    const StyleRecordHook& extra) {
  using namespace collection_tags;
  // The style is marked modified while it is being filled, and unmodified again at the end.
  style.InvalidatePreview();
  style.SetModified(true);
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    switch (header.tag) {
      case kBackground:
        style.SetBackgroundColor(static_cast<std::uint32_t>(reader.ReadInt(header)));
        return true;
      case kName: {
        // The name record must be 1 to 127 bytes long, counting its zero. An empty or longer
        // record is a format failure.
        if (header.length < 1 || header.length > kMaxStyleNameRecord) {
          throw FormatFailure(hr::kFail);
        }
        style.SetName(reader.ReadString(header));
        return true;
      }
      case kSample:
        reader.ReadNested(header, [&](const RecordHeader& record) {
          // If a style holds several kSample records, each one replaces the previous sample, so
          // the last one wins.
          style.SetSample(ReadObjectRecord(reader, record.length));
        });
        return true;
      default:
        // Without a hook, unknown records return false and are skipped.
        return extra && extra(style, reader, header);
    }
  });
  if (style.Sample() == nullptr) {
    // A style stands for its sample; one that has none gets a plain one.
    style.SetSample(TGObject::Create(object_type::kRectangle, kDefaultObjectRect.left,
                                     kDefaultObjectRect.top, kDefaultObjectRect.right,
                                     kDefaultObjectRect.bottom));
    // TGObject::Create returning null is reported as running out of memory.
    if (style.Sample() == nullptr) {
      throw FormatFailure(hr::kOutOfMemory);
    }
  }
  style.SetModified(false);
  // The sample starts with saved index 0, as the save path expects.
  style.Sample()->SetSavedIndex(0);
  // Page objects get their caret style updated from the loaded content.
  if (style.Sample()->IsA(classes::TPageObject)) {
    static_cast<TPageObject&>(*style.Sample()).UpdateCaretStyle();
  }
}

}  // namespace captrix
