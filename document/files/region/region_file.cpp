#include "document/files/region/region_file.h"

#include <memory>

#include "document/files/region/region_document.h"
#include "document/files/shared/file_errors.h"
#include "document/files/shared/older_file_reader.h"
#include "engine/core/errors.h"

namespace captrix {

FileResult OpenRegionFile(RegionModel& region, FrameHost* host, const std::filesystem::path& path) {
  std::unique_ptr<CompoundFile> file;
  const HResult opened = CompoundFile::Open(path, file);
  if (opened == hr::kDocfileCorrupt) {
    return RefuseDamagedFile(opened, host);
  }
  if (Failed(opened)) {
    return ReadOlderChunkedFile(path, OlderFileTarget{&region, nullptr, host});
  }
  const std::unique_ptr<Storage> root = file->Root();
  return RunDocumentStep(Errors::kReadFailure,
                         [&] { return LoadRegionDocument(region, root.get(), host); });
}

FileResult SaveRegionFile(RegionModel& region, const std::filesystem::path& path) {
  const std::unique_ptr<CompoundFile> file = CompoundFile::Create();
  const std::unique_ptr<Storage> root = file->Root();
  const FileResult written = RunDocumentStep(
      Errors::kWriteFailure, [&] { return SaveRegionDocument(region, root.get(), path.string()); });
  if (!written.Succeeded()) {
    return written;
  }
  if (const HResult saved = file->Save(path); Failed(saved)) {
    return FileResult{SaveFailureError(saved), saved};
  }
  region.SetModified(false);
  return FileResult{};
}

}  // namespace captrix
