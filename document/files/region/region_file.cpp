/*
 * Opens and saves region files by wrapping the region document reader and writer in the shared
 * compound-file open and save steps. A successful save also resets the modified state.
 */
#include "document/files/region/region_file.h"

#include "document/files/region/region_document.h"
#include "document/files/shared/document_file.h"
#include "document/undo/undo_store.h"

namespace captrix {

FileResult OpenRegionFile(RegionModel& region, FrameHost* host, const std::filesystem::path& path) {
  return OpenDocumentFile(path, host, OlderFileTarget{&region, nullptr, host},
                          [&](Storage* root) { return LoadRegionDocument(region, root, host); });
}

FileResult SaveRegionFile(RegionModel& region, const std::filesystem::path& path) {
  const FileResult saved = SaveDocumentFile(
      path, [&](Storage* root) { return SaveRegionDocument(region, root, path.string()); });
  if (saved.Succeeded()) {
    region.SetModified(false);
    // Every kept state differs from the file now: undoing to one modifies.
    if (TUndo* undo = region.Objects().UndoStore(); undo != nullptr) {
      undo->MarkAllModified();
    }
  }
  return saved;
}

}  // namespace captrix
