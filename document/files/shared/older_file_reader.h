#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "document/files/frame_host.h"
#include "document/files/shared/file_result.h"

namespace captrix {

class ClipCollection;
class RegionModel;

// What an older chunked file is read into: a region or a styles
// collection (one of the two), shown in `host` (may be null).
struct OlderFileTarget {
  RegionModel* region = nullptr;
  ClipCollection* collection = nullptr;
  FrameHost* host = nullptr;
};

// The entry point of the older chunked region and collection files, which
// the document files hand every file that is not a compound file (see
// document/files/older/). A file that cannot be opened gives
// Errors::kCannotOpenFile; a failed read Errors::kOutOfMemory,
// Errors::kBadFormat or Errors::kReadFailure. On any failure the frame is
// asked to close.
FileResult ReadOlderChunkedFile(const std::filesystem::path& path, const OlderFileTarget& target);
// The same over a file's bytes in memory.
FileResult ReadOlderChunkedBytes(std::span<const std::uint8_t> bytes,
                                 const OlderFileTarget& target);

}  // namespace captrix
