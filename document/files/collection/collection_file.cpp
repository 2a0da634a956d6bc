#include "document/files/collection/collection_file.h"

#include <memory>

#include "document/files/collection/collection_document.h"
#include "document/files/shared/file_errors.h"
#include "document/files/shared/older_file_reader.h"
#include "engine/core/errors.h"

namespace captrix {

FileResult OpenCollectionFile(ClipCollection& collection, FrameHost* host,
                              const std::filesystem::path& path) {
  std::unique_ptr<CompoundFile> file;
  const HResult opened = CompoundFile::Open(path, file);
  if (opened == hr::kDocfileCorrupt) {
    return RefuseDamagedFile(opened, host);
  }
  if (Failed(opened)) {
    return ReadOlderChunkedFile(path, OlderFileTarget{nullptr, &collection, host});
  }
  const std::unique_ptr<Storage> root = file->Root();
  return RunDocumentStep(Errors::kReadFailure,
                         [&] { return LoadClipCollectionDocument(collection, root.get(), host); });
}

FileResult SaveCollectionFile(ClipCollection& collection, const std::filesystem::path& path) {
  const std::unique_ptr<CompoundFile> file = CompoundFile::Create();
  const std::unique_ptr<Storage> root = file->Root();
  const FileResult written = RunDocumentStep(
      Errors::kWriteFailure, [&] { return SaveClipCollectionDocument(collection, root.get()); });
  if (!written.Succeeded()) {
    return written;
  }
  if (const HResult saved = file->Save(path); Failed(saved)) {
    return FileResult{SaveFailureError(saved), saved};
  }
  collection.ClearModified();
  return FileResult{};
}

}  // namespace captrix
