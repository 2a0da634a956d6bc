/*
 * Saves and loads a styles collection document through the shared WriteDocument and ReadDocument
 * steps. This file supplies only the collection's own parts as callbacks. Those parts are the
 * shared resources its style samples use, the contents of "Clip Storage", clearing the modified
 * state, and moving the frame. "Clip Storage" holds a window stream (caption and frame rectangle),
 * followed by the collection stream that WriteClipCollectionStream and ReadClipCollectionStream
 * handle. ReadClipStorage returns the stored frame rectangle so that ReadDocument's frame callback
 * can place the frame.
 */
#include "document/files/collection/collection_document.h"

#include <memory>

#include "document/files/shared/document_steps.h"
#include "document/files/shared/storage_streams.h"

namespace captrix {

HResult SaveClipCollectionDocument(const ClipCollection& collection, Storage* root) {
  return WriteDocument(
      root, kClipStorageName,
      [&](UsedResources& used) {
        // A style without a sample adds no resources.
        for (std::int32_t i = 0; i < collection.ClipCount(); ++i) {
          if (const TGObject* sample = collection.Clip(i)->Sample(); sample != nullptr) {
            sample->CollectResources(used.fonts, used.lists, used.symbols);
          }
        }
      },
      [&](Storage& storage) { WriteClipStorage(collection, storage); });
}

void WriteClipStorage(const ClipCollection& collection, Storage& storage) {
  {
    // The inner scope ends the writer and the window stream before the collection stream is
    // created in the same storage.
    const std::unique_ptr<Stream> stream = CreateNamedStream(storage, kClipWindowStreamName);
    RecordWriter writer(*stream);
    writer.WriteString(collection_tags::kCaption, collection.Caption());
    writer.WriteRect(collection_tags::kFrameRect, collection.FrameRect());
  }
  WriteClipCollectionStream(collection, storage);
}

HResult LoadClipCollectionDocument(ClipCollection& collection, Storage* root, FrameHost* host) {
  return ReadDocument(
      root, kClipStorageName, host,
      [&](Storage& storage) { return ReadClipStorage(collection, storage, host); },
      [&] { collection.ClearModified(); },
      [](FrameHost& frame_host, const Rect& rect) { frame_host.MoveFrame(rect); });
}

std::optional<Rect> ReadClipStorage(ClipCollection& collection, Storage& storage, FrameHost* host) {
  std::optional<Rect> frame;
  {
    const std::unique_ptr<Stream> stream = OpenNamedStream(storage, kClipWindowStreamName);
    RecordReader reader(*stream);
    // The loop runs until the end of the stream. Tags it does not know are skipped, so extra
    // records do not stop the read.
    while (const std::optional<RecordHeader> header = reader.ReadHeaderOrEnd()) {
      switch (header->tag) {
        case collection_tags::kCaption:
          collection.SetCaption(reader.ReadString(*header));
          // The frame host may be null, for example when nothing is shown. The caption is still
          // stored in the collection.
          if (host != nullptr) {
            host->SetCaption(collection.Caption());
          }
          break;
        case collection_tags::kFrameRect:
          frame = reader.ReadRect(*header);
          break;
        default:
          reader.Skip(*header);
      }
    }
  }
  // The styles are read only after the window stream is closed. The frame rectangle is applied
  // only when the file held one; otherwise the collection keeps its current rectangle.
  ReadClipCollectionStream(collection, storage);
  if (frame.has_value()) {
    collection.SetFrameRect(*frame);
  }
  return frame;
}

}  // namespace captrix
