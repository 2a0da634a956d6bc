#include "document/files/collection/collection_document.h"

#include <memory>

#include "document/files/shared/document_scopes.h"
#include "document/files/shared/root_streams.h"

namespace captrix {
namespace {

std::unique_ptr<Stream> CreateStream(Storage& storage, const char* name) {
  std::unique_ptr<Stream> stream;
  CheckStorage(storage.CreateStream(name, stream));
  return stream;
}

std::unique_ptr<Stream> OpenStream(Storage& storage, const char* name) {
  std::unique_ptr<Stream> stream;
  CheckStorage(storage.OpenStream(name, stream));
  return stream;
}

}  // namespace

HResult SaveClipCollectionDocument(const ClipCollection& collection, Storage* root) {
  if (root == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  const DocumentWriteScope writing;
  try {
    UsedResources used;
    for (std::int32_t i = 0; i < collection.ClipCount(); ++i) {
      if (const TGObject* sample = collection.Clip(i)->Sample(); sample != nullptr) {
        sample->CollectResources(used.fonts, used.lists, used.symbols);
      }
    }
    WriteRootStreams(*root, used);
    std::unique_ptr<Storage> storage;
    CheckStorage(root->CreateStorage(kClipStorageName, storage));
    WriteClipStorage(collection, *storage);
  } catch (const StorageFailure& failure) {
    return failure.Code();
  }
  return hr::kOk;
}

void WriteClipStorage(const ClipCollection& collection, Storage& storage) {
  {
    const std::unique_ptr<Stream> stream = CreateStream(storage, kClipWindowStreamName);
    RecordWriter writer(*stream);
    writer.WriteString(collection_tags::kCaption, collection.Caption());
    writer.WriteRect(collection_tags::kFrameRect, collection.FrameRect());
  }
  WriteClipCollectionStream(collection, storage);
}

HResult LoadClipCollectionDocument(ClipCollection& collection, Storage* root, FrameHost* host) {
  if (root == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  HResult result = hr::kOk;
  std::optional<Rect> frame;
  try {
    const DocumentReadScope reading;
    ReadRootStreams(*root);
    std::unique_ptr<Storage> storage;
    CheckStorage(root->OpenStorage(kClipStorageName, storage));
    frame = ReadClipStorage(collection, *storage, host);
  } catch (const StorageFailure& failure) {
    result = failure.Code();
  } catch (...) {
    collection.ClearModified();
    if (host != nullptr) {
      host->Close();
    }
    throw;
  }
  if (Failed(result)) {
    collection.ClearModified();
    if (host != nullptr) {
      host->Close();
    }
    return result;
  }
  if (host != nullptr) {
    // Without a stored rectangle the frame keeps the place it was given.
    if (frame.has_value() && !host->IsMaximized()) {
      host->MoveFrame(*frame);
    }
    host->Show();
  }
  return result;
}

std::optional<Rect> ReadClipStorage(ClipCollection& collection, Storage& storage, FrameHost* host) {
  std::optional<Rect> frame;
  {
    const std::unique_ptr<Stream> stream = OpenStream(storage, kClipWindowStreamName);
    RecordReader reader(*stream);
    while (const std::optional<RecordHeader> header = reader.ReadHeaderOrEnd()) {
      switch (header->tag) {
        case collection_tags::kCaption:
          collection.SetCaption(reader.ReadString(*header));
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
  ReadClipCollectionStream(collection, storage);
  if (frame.has_value()) {
    collection.SetFrameRect(*frame);
  }
  return frame;
}

}  // namespace captrix
