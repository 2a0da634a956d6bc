#pragma once

#include <filesystem>

#include "document/collection/clip_collection.h"
#include "document/files/frame_host.h"
#include "document/files/shared/file_result.h"

namespace captrix {

// The styles collection file as the open and save commands use it; the
// commands show the error a result names.

// Reads the file at `path` into `collection`, shown in `host` (may be
// null). A file that is not a compound file goes to the older chunked
// reader. A failure that ends the read gives Errors::kReadFailure; the
// frame is then asked to close.
FileResult OpenCollectionFile(ClipCollection& collection, FrameHost* host,
                              const std::filesystem::path& path);

// Writes the collection to `path`, replacing the old file only once the new
// one is complete: a file that cannot be created there gives
// Errors::kCannotOpenFile, any other failure Errors::kWriteFailure. The
// collection and its styles are unmodified after a save that succeeded,
// and only then.
FileResult SaveCollectionFile(ClipCollection& collection, const std::filesystem::path& path);

}  // namespace captrix
