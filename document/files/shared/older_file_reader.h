#pragma once

#include <filesystem>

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
// the document files hand every file that is not a compound file. Their
// reader is not built yet: until it is, every such file fails with
// Errors::kCannotOpenFile and the frame is asked to close.
FileResult ReadOlderChunkedFile(const std::filesystem::path& path, const OlderFileTarget& target);

}  // namespace captrix
