/*
 * Frames the reading and writing of region and collection files: first the root streams, then a
 * named sub-storage that a caller's callback fills or reads. Both entry points catch a
 * StorageFailure and return its code, while format failures and anything else propagate.
 * ReadDocument delegates to ReadDocumentInScope, which owns the read scope and decides whether the
 * frame is closed, or placed and shown.
 */
#include "document/files/shared/document_steps.h"

#include <memory>

#include "document/files/shared/document_scopes.h"
#include "document/streams/stream_records.h"

namespace captrix {

HResult WriteDocument(Storage* root, const char* storage_name,
                      const std::function<void(UsedResources&)>& collect,
                      const std::function<void(Storage&)>& write) {
  if (root == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  // The scope lives across the whole write, so the indexes set while writing the root streams are
  // still in place when `write` fills the sub-storage. Its destructor resets them on every way
  // out, including a caught StorageFailure.
  const DocumentWriteScope writing;
  try {
    UsedResources used;
    collect(used);
    WriteRootStreams(*root, used);
    std::unique_ptr<Storage> storage;
    CheckStorage(root->CreateStorage(storage_name, storage));
    write(*storage);
  } catch (const StorageFailure& failure) {
    return failure.Code();
  }
  return hr::kOk;
}

HResult ReadDocument(Storage* root, const char* storage_name, FrameHost* host,
                     const std::function<std::optional<Rect>(Storage&)>& read,
                     const std::function<void()>& failed,
                     const std::function<void(FrameHost&, const Rect&)>& place) {
  if (root == nullptr) {
    throw FormatFailure(hr::kPointer);
  }
  try {
    ReadDocumentInScope(
        host,
        [&] {
          // The root streams are read before the sub-storage is opened, in the same order
          // WriteDocument wrote them.
          ReadRootStreams(*root);
          std::unique_ptr<Storage> storage;
          CheckStorage(root->OpenStorage(storage_name, storage));
          return read(*storage);
        },
        failed, place);
  } catch (const StorageFailure& failure) {
    return failure.Code();
  }
  return hr::kOk;
}

void ReadDocumentInScope(FrameHost* host, const std::function<std::optional<Rect>()>& read,
                         const std::function<void()>& failed,
                         const std::function<void(FrameHost&, const Rect&)>& place) {
  std::optional<Rect> frame;
  try {
    // Ends, releasing what was read, before the frame hears of the result.
    const DocumentReadScope reading;
    frame = read();
  } catch (...) {
    failed();
    if (host != nullptr) {
      host->Close();
    }
    // This rethrows the original exception, so a StorageFailure still reaches ReadDocument's catch
    // and becomes its return code.
    throw;
  }
  if (host != nullptr) {
    // Without a stored rectangle the frame keeps the place it was given.
    if (frame.has_value() && !host->IsMaximized()) {
      place(*host, *frame);
    }
    host->Show();
  }
}

}  // namespace captrix
