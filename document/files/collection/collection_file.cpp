/*
 * Opens and saves styles collection files by passing the collection's document reader and writer
 * to the shared file routines. An OlderFileTarget naming the collection and host lets the open
 * routine handle files in the older form.
 */
#include "document/files/collection/collection_file.h"

#include "document/files/collection/collection_document.h"
#include "document/files/shared/document_file.h"

namespace captrix {

FileResult OpenCollectionFile(ClipCollection& collection, FrameHost* host,
                              const std::filesystem::path& path) {
  return OpenDocumentFile(
      path, host, OlderFileTarget{nullptr, &collection, host},
      [&](Storage* root) { return LoadClipCollectionDocument(collection, root, host); });
}

FileResult SaveCollectionFile(ClipCollection& collection, const std::filesystem::path& path) {
  const FileResult saved = SaveDocumentFile(
      path, [&](Storage* root) { return SaveClipCollectionDocument(collection, root); });
  // Only a successful save clears the modified state, so a failed save still leaves the collection
  // marked as changed.
  if (saved.Succeeded()) {
    collection.ClearModified();
  }
  return saved;
}

}  // namespace captrix
