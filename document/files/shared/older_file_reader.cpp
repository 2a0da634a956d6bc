/*
 * Entry into the older chunked readers. The path form and the in-memory form each wrap their
 * source in a ChunkFile and share one dispatcher. The dispatcher refuses a file that did not open,
 * or a target with neither a region nor a collection, and closes the frame in that case.
 */
#include "document/files/shared/older_file_reader.h"

#include <memory>

#include "document/files/older/chunk_file.h"
#include "document/files/older/older_files.h"
#include "engine/core/errors.h"

namespace captrix {
namespace {

FileResult ReadOlderFile(ChunkFile* file, const OlderFileTarget& target) {
  if (file == nullptr || (target.region == nullptr && target.collection == nullptr)) {
    if (target.host != nullptr) {
      target.host->Close();
    }
    return FileResult{Errors::kCannotOpenFile, hr::kFileNotFound};
  }
  // When both a region and a collection are set, the file is read into the region.
  return target.region != nullptr
             ? LoadLegacyRegionFile(*target.region, *file, target.host)
             : LoadLegacyCollectionFile(*target.collection, *file, target.host);
}

}  // namespace

FileResult ReadOlderChunkedFile(const std::filesystem::path& path, const OlderFileTarget& target) {
  // The ChunkFile is owned here and freed once the read returns. A null result from Open is
  // reported as kCannotOpenFile.
  const std::unique_ptr<ChunkFile> file = ChunkFile::Open(path);
  return ReadOlderFile(file.get(), target);
}

FileResult ReadOlderChunkedBytes(std::span<const std::uint8_t> bytes,
                                 const OlderFileTarget& target) {
  const std::unique_ptr<ChunkFile> file = ChunkFile::OverBytes(bytes);
  return ReadOlderFile(file.get(), target);
}

}  // namespace captrix
